#include "results_model.h"

#include "gbk_qt.h"

namespace velandor::app {

ResultsModel::ResultsModel(QObject* parent)
    : QAbstractTableModel(parent), row_icon_(QStringLiteral(":/row-icon.svg")) {}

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

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList headings{QStringLiteral("编号"),     QStringLiteral("公司名"),
                                      QStringLiteral("简体笔画"), QStringLiteral("繁体字"),
                                      QStringLiteral("康熙笔画"), QStringLiteral("五行属性"),
                                      QStringLiteral("评分"),     QStringLiteral("主体")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return headings[section];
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
