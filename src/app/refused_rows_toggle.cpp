#include "refused_rows_toggle.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QTableView>

#include "registration/registration_check.h"
#include "results_model.h"

namespace velandor::app {

QString HiddenRowsText(int hidden) {
    return hidden > 0 ? QStringLiteral("已隐藏 %1 个不通过的名称").arg(hidden) : QString();
}

RefusedRowsToggle::RefusedRowsToggle(QTableView& table, QCheckBox& box, QObject* parent)
    : QObject(parent),
      table_(table),
      viewport_(table.viewport()),
      box_(box),
      all_hidden_notice_(new QLabel(viewport_)) {
    all_hidden_notice_->setObjectName(QStringLiteral("全部隐藏提示"));
    all_hidden_notice_->setAlignment(Qt::AlignCenter);
    all_hidden_notice_->setWordWrap(true);
    all_hidden_notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    all_hidden_notice_->setGeometry(viewport_->rect());
    all_hidden_notice_->hide();
    viewport_->installEventFilter(this);

    connect(&box_, &QCheckBox::toggled, this, &RefusedRowsToggle::ApplyAll);
    QAbstractItemModel* model = table_.model();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Apply(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, &RefusedRowsToggle::ApplyAll);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RefusedRowsToggle::ApplyAll);
}

void RefusedRowsToggle::SetHiddenCountReport(std::function<void(int hidden)> report) {
    report_ = std::move(report);
    Report();
}

bool RefusedRowsToggle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        all_hidden_notice_->setGeometry(viewport_->rect());
    }
    return QObject::eventFilter(watched, event);
}

void RefusedRowsToggle::Apply(int first, int last) {
    const QAbstractItemModel* model = table_.model();
    const bool hide = box_.isChecked();
    for (int row = first; row <= last; ++row) {
        const bool refused =
            hide && model->index(row, 0).data(ResultsModel::kVerdictRole).toInt() ==
                        static_cast<int>(RegistrationVerdict::Refused);
        if (table_.isRowHidden(row) != refused) {
            table_.setRowHidden(row, refused);
            hidden_ += refused ? 1 : -1;
        }
    }
    Report();
}

void RefusedRowsToggle::ApplyAll() {
    // A reset or a new order leaves no count to build on.
    hidden_ = 0;
    if (!box_.isChecked()) {
        // Showing every row needs no verdict: nothing is checked for it.
        for (int row = 0; row < table_.model()->rowCount(); ++row) {
            if (table_.isRowHidden(row)) {
                table_.setRowHidden(row, false);
            }
        }
        Report();
        return;
    }
    for (int row = 0; row < table_.model()->rowCount(); ++row) {
        hidden_ += table_.isRowHidden(row) ? 1 : 0;
    }
    Apply(0, table_.model()->rowCount() - 1);
}

void RefusedRowsToggle::Report() {
    const int rows = table_.model()->rowCount();
    if (rows > 0 && hidden_ == rows) {
        all_hidden_notice_->setText(
            QStringLiteral("这 %1 个名称都没有通过登记规则检查，已全部隐藏。\n"
                           "去掉右下角“隐藏不通过”的勾选，就能重新看到它们。")
                .arg(rows));
        all_hidden_notice_->show();
    } else {
        all_hidden_notice_->hide();
    }
    if (report_) {
        report_(hidden_);
    }
}

}  // namespace velandor::app
