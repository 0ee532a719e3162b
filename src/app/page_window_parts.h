// The parts the windows that show one server page share: a toolbar of text buttons and the browser
// box filling the window above a status bar the program does not write to.
#pragma once

#include <QString>
#include <functional>

class QMainWindow;
class QToolBar;

namespace velandor::app {

class BrowserBox;

// The toolbar "工具条1" with one text button a name, each action named by its text; "-" stands for
// a separator.
struct ToolButton {
    QString text;
    std::function<void()> action;
};
QToolBar* AddTextToolBar(QMainWindow& window, std::initializer_list<ToolButton> buttons);

// The browser box "超文本浏览框1" as the central widget, and the status bar "状态条1".
BrowserBox* AddCentralBrowser(QMainWindow& window);

}  // namespace velandor::app
