#include "page_window_parts.h"

#include <QAction>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include "browser_box.h"

namespace velandor::app {

QToolBar* AddTextToolBar(QMainWindow& window, std::initializer_list<ToolButton> buttons) {
    auto* tools = new QToolBar(&window);
    tools->setObjectName(QStringLiteral("工具条1"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    window.addToolBar(tools);
    for (const ToolButton& button : buttons) {
        if (button.text == QStringLiteral("-")) {
            tools->addSeparator();
            continue;
        }
        QAction* action = tools->addAction(button.text, &window, button.action);
        action->setObjectName(button.text);
    }
    return tools;
}

BrowserBox* AddCentralBrowser(QMainWindow& window) {
    auto* browser = new BrowserBox(&window);
    browser->setObjectName(QStringLiteral("超文本浏览框1"));
    window.setCentralWidget(browser);
    auto* status = new QStatusBar(&window);
    status->setObjectName(QStringLiteral("状态条1"));
    window.setStatusBar(status);
    return browser;
}

}  // namespace velandor::app
