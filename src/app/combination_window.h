// The combination window "组合模式 (将您自行输入的字进行组合产生名字)": the user's own characters,
// kept in the combination archive between runs.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace velandor::app {

class Dialogs;

class CombinationWindow : public QDialog {
    Q_OBJECT

  public:
    // Shows the archived characters, or the form's default text when there are none.
    CombinationWindow(std::filesystem::path product_directory, Dialogs& dialogs, QWidget* parent);

    // "确定(&O)": extracts the characters, shows the cleaned text, saves the archive; more than 50
    // characters keep the window open with the limit message, otherwise the run starts and the
    // window closes.
    void Confirm();

  signals:
    void Confirmed(const std::vector<std::string>& characters);

  private:
    std::filesystem::path product_directory_;
    Dialogs& dialogs_;
    QPlainTextEdit* text_ = nullptr;  // 编辑框1
};

}  // namespace velandor::app
