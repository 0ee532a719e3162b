// The check box "隐藏不通过" under the results table: one click hides the rows whose registration
// verdict is 不通过, another shows them again. It works on whatever model the table shows (the
// results or a sorted view of them) through the results' verdict role, and keeps new and moved
// rows in step while it is checked. How many rows it hides is reported after every change; when
// it hides every row, a notice over the empty table says why the table looks empty.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QTableView;

namespace velandor::app {

class RefusedRowsToggle : public QObject {
  public:
    RefusedRowsToggle(QTableView& table, QCheckBox& box, QObject* parent = nullptr);

    // `report` hears the number of hidden rows whenever it may have changed (0 when none are).
    void SetHiddenCountReport(std::function<void(int hidden)> report);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Apply(int first, int last);
    void ApplyAll();
    void Report();

    QTableView& table_;
    // Kept apart from the table: the viewport's last events arrive while the table is being
    // destroyed, when it may no longer be asked for its viewport.
    QWidget* viewport_;
    QCheckBox& box_;
    QLabel* all_hidden_notice_;  // over the table's viewport
    std::function<void(int)> report_;
    int hidden_ = 0;
};

// The status bar's text for `hidden` rows that the check box hides; empty for none.
QString HiddenRowsText(int hidden);

}  // namespace velandor::app
