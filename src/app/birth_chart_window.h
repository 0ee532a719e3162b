// The window "公司五行平衡取名法": the company owner's name and birth moment, and the report of
// the five elements a company name should bring in or leave out.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velandor::app {

class BossDetailsModel;
class Dialogs;

class BirthChartWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows and edits the boss's name and birth moment in `boss`, which the main window shares and
    // which must outlive the window.
    BirthChartWindow(BossDetailsModel& boss, Dialogs& dialogs, QWidget* parent);
    ~BirthChartWindow() override;

    // "测算": the report of the controls' name and moment into "八字编辑框"; questions about the
    // surname go through the dialogs, and a cleaned surname is written back.
    void Calculate();

  protected:
    // Saves the boss's details.
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowBoss();

    BossDetailsModel& boss_;
    Dialogs& dialogs_;
    QLineEdit* surname_ = nullptr;      // 编辑框1
    QLineEdit* given_name_ = nullptr;   // 编辑框2
    QComboBox* year_ = nullptr;         // 组合框18
    QComboBox* month_ = nullptr;        // 组合框21
    QComboBox* day_ = nullptr;          // 组合框22
    QComboBox* hour_ = nullptr;         // 组合框23
    QPushButton* calculate_ = nullptr;  // 按钮1
    QPlainTextEdit* report_ = nullptr;  // 八字编辑框
};

}  // namespace velandor::app
