// The window "公司五行平衡取名法": the company owner's name and birth moment, and the report of
// the five elements a company name should bring in or leave out.
#pragma once

#include <QWidget>

#include "shell/settings_store.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velandor::app {

class Dialogs;

class BirthChartWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows the name and birth moment stored in `settings` (the main window's birthday group).
    BirthChartWindow(const SettingsStore& settings, Dialogs& dialogs, QWidget* parent);

    // "测算": the report of the controls' name and moment into "八字编辑框"; questions about the
    // surname go through the dialogs, and a cleaned surname is written back.
    void Calculate();

  protected:
    // Stores the lists' selections and the name.
    void closeEvent(QCloseEvent* event) override;

  private:
    SettingsStore settings_;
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
