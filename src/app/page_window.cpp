#include "page_window.h"

#include <QIcon>
#include <QStatusBar>
#include <QToolBar>

#include "browser_box.h"

namespace velandor::app {

PageWindow::PageWindow(const QString& caption, const QString& address, QWidget* parent)
    : QMainWindow(parent), home_(address) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("历史上的今天") : caption);
    setWindowIcon(QIcon(QStringLiteral(":/tool-calendar.svg")));
    resize(900, 640);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("工具条1"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(tools);
    const auto add = [&](const QString& text, auto slot) {
        QAction* action = tools->addAction(text, this, slot);
        action->setObjectName(text);
    };
    add(QStringLiteral("返回首页"), [this] { ShowHomePage(); });
    add(QStringLiteral("后退"), [this] { browser_->Back(); });
    add(QStringLiteral("前进"), [this] { browser_->Forward(); });
    add(QStringLiteral("打印本页"), [this] { browser_->Print(); });
    tools->addSeparator();
    add(QStringLiteral("关闭"), [this] { close(); });

    browser_ = new BrowserBox(this);
    browser_->setObjectName(QStringLiteral("超文本浏览框1"));
    setCentralWidget(browser_);
    setStatusBar(new QStatusBar(this));
    statusBar()->setObjectName(QStringLiteral("状态条1"));

    ShowHomePage();
}

void PageWindow::ShowHomePage() {
    browser_->SetAddress(home_);
}

}  // namespace velandor::app
