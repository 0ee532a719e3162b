// The check box "隐藏不通过" under the results table: one click hides the rows whose registration
// verdict is 不通过, another shows them again. It works on whatever model the table shows (the
// results or a sorted view of them) through the results' verdict role, and keeps new and moved
// rows in step while it is checked.
#pragma once

#include <QObject>

class QCheckBox;
class QTableView;

namespace velandor::app {

class RefusedRowsToggle : public QObject {
  public:
    RefusedRowsToggle(QTableView& table, QCheckBox& box, QObject* parent = nullptr);

  private:
    void Apply(int first, int last);
    void ApplyAll();

    QTableView& table_;
    QCheckBox& box_;
};

}  // namespace velandor::app
