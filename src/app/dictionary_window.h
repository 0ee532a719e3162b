// The window "在线字典": the online dictionary's pages of the product's web server in a browser
// box, with indexes by pinyin and by radical and a search for one character.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace velandor::app {

class BrowserBox;
class Dialogs;

class DictionaryWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Opens at the page of `pending_word` (GBK), one character; a word the dictionary lacks is
    // named in the caption and nothing is shown; without a word the pinyin index is shown. The
    // window deletes itself when closed; the opener shows it maximised.
    DictionaryWindow(std::string pending_word, Dialogs& dialogs, QWidget* parent = nullptr);

    // What "汉字检索" asks the character with: the typed text, or nothing when cancelled. By
    // default an input box saying "请输入要查找的汉字".
    void SetCharacterPrompt(std::function<std::optional<QString>()> prompt);

    // The toolbar's "按拼音查字", "按部首查字" and "汉字检索".
    void ShowPinyinIndex();
    void ShowRadicalIndex();
    void SearchCharacter();

  private:
    Dialogs& dialogs_;
    BrowserBox* browser_ = nullptr;  // 超文本浏览框1
    std::function<std::optional<QString>()> prompt_;
};

}  // namespace velandor::app
