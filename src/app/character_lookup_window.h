// The window "汉字属性查询": the five element, simplified strokes, Kangxi strokes with the
// traditional form, or pinyin of up to 100 typed characters, one tab each.
#pragma once

#include <QWidget>
#include <array>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace velandor::app {

class Dialogs;

class CharacterLookupWindow : public QWidget {
    Q_OBJECT

  public:
    // The tabs: 0 "五行属性查询", 1 "简体笔画查询", 2 "康熙笔画查询", 3 "拼音查询".
    enum Tab { Elements, SimplifiedStrokes, KangxiStrokes, Pinyin };

    CharacterLookupWindow(int tab, Dialogs& dialogs, QWidget* parent);

    // "查询" of a tab: every character of its input box followed by its attribute in brackets,
    // blanks kept, into its result box; an empty input or one of more than 99 characters is
    // refused with a message.
    void LookUp(int tab);

  private:
    struct TabControls {
        QPlainTextEdit* input = nullptr;
        QPlainTextEdit* result = nullptr;
        QPushButton* look_up = nullptr;
    };

    Dialogs& dialogs_;
    QTabWidget* tabs_ = nullptr;  // 选择夹1
    std::array<TabControls, 4> controls_;
};

}  // namespace velandor::app
