#include "results_model.h"

#include <QApplication>
#include <QStyle>

#include "gbk_qt.h"
#include "naming/row_judge.h"

namespace velandor::app {

ResultsModel::ResultsModel(QObject* parent)
    : QAbstractTableModel(parent),
      row_icon_(QStringLiteral(":/row-icon.svg")),
      notice_icon_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)),
      refused_icon_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical)) {}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (index.column() == Recommendation) {
        return RecommendationData(index.row(), role);
    }
    const CandidateName& row = Row(index.row());
    if (role == Qt::DecorationRole && index.column() == Number) {
        return row_icon_;
    }
    if (role == kSortRole) {
        switch (index.column()) {
            case Number:
                return row.number;
            case SimplifiedStrokes:
                return row.simplified_strokes;
            case KangxiStrokes:
                return row.kangxi_strokes;
            case Score:
                return row.score;
            default:
                return data(index, Qt::DisplayRole);
        }
    }
    if (role == kVerdictRole) {
        return static_cast<int>(row.verdict);
    }
    if (role == Qt::DecorationRole && index.column() == FullName) {
        switch (row.verdict) {
            case RegistrationVerdict::Notice:
                return notice_icon_;
            case RegistrationVerdict::Refused:
                return refused_icon_;
            case RegistrationVerdict::Pass:
                return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        if (row.verdict == RegistrationVerdict::Pass) {
            return {};
        }
        const RegistrationResult result = RegistrationOf(row);
        QStringList lines{QStringLiteral("登记规则检查：") + FromGbk(VerdictText(result.verdict))};
        for (const RegistrationFinding& finding : result.findings) {
            lines << FromGbk(FindingLine(finding));
        }
        return lines.join(QLatin1Char('\n'));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Number:
            return QString::number(row.number);
        case FullName:
            return FromGbk(row.full_name);
        case SimplifiedStrokes:
            return QString::number(row.simplified_strokes);
        case Traditional:
            return FromGbk(row.traditional_name);
        case KangxiStrokes:
            return QString::number(row.kangxi_strokes);
        case Elements:
            return FromGbk(row.elements);
        case Score:
            return QString::number(row.score);
        case Body:
            return FromGbk(row.body);
        default:
            return {};
    }
}

// The number, as a number for sorting (Qt::UserRole); the reasons as the tooltip, worked out when
// the pointer rests on the cell.
QVariant ResultsModel::RecommendationData(int row, int role) const {
    const CandidateName& name = Row(row);
    const int rank = name.recommendation;
    switch (role) {
        case Qt::DisplayRole:
            return QString::number(rank);
        case Qt::UserRole:
            return rank;
        case Qt::ToolTipRole: {
            const velandor::Recommendation recommendation = RecommendationOf(name);
            QString reasons = FromGbk(ReasonLines(recommendation));
            QString tip = QStringLiteral("推荐度 %1\n").arg(rank) +
                          reasons.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (!recommendation.meaning.empty()) {
                tip += QStringLiteral("\n寓意：") + FromGbk(recommendation.meaning);
            }
            if (!recommendation.source.empty()) {
                tip += QStringLiteral("\n出处：") + FromGbk(recommendation.source);
            }
            return tip;
        }
        default:
            return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList headings{
        QStringLiteral("编号"),   QStringLiteral("公司名"),   QStringLiteral("简体笔画"),
        QStringLiteral("繁体字"), QStringLiteral("康熙笔画"), QStringLiteral("五行属性"),
        QStringLiteral("评分"),   QStringLiteral("主体"),     QStringLiteral("推荐度")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return headings[section];
    }
    // A first click on 推荐度 puts the best names on top.
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole &&
        section == Recommendation) {
        return static_cast<int>(Qt::DescendingOrder);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ResultsModel::Clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    endResetModel();
}

void ResultsModel::Append(std::span<const CandidateName> rows) {
    if (rows.empty()) {
        return;
    }
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    endInsertRows();
}

}  // namespace velandor::app
