#include "refused_rows_toggle.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QTableView>

#include "registration/registration_check.h"
#include "results_model.h"

namespace velandor::app {

RefusedRowsToggle::RefusedRowsToggle(QTableView& table, QCheckBox& box, QObject* parent)
    : QObject(parent), table_(table), box_(box) {
    connect(&box_, &QCheckBox::toggled, this, &RefusedRowsToggle::ApplyAll);
    QAbstractItemModel* model = table_.model();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Apply(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, &RefusedRowsToggle::ApplyAll);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RefusedRowsToggle::ApplyAll);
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
        }
    }
}

void RefusedRowsToggle::ApplyAll() {
    if (!box_.isChecked()) {
        // Showing every row needs no verdict: nothing is checked for it.
        for (int row = 0; row < table_.model()->rowCount(); ++row) {
            if (table_.isRowHidden(row)) {
                table_.setRowHidden(row, false);
            }
        }
        return;
    }
    Apply(0, table_.model()->rowCount() - 1);
}

}  // namespace velandor::app
