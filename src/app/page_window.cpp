#include "page_window.h"

#include <QIcon>

#include "browser_box.h"
#include "page_window_parts.h"

namespace velandor::app {

PageWindow::PageWindow(const QString& caption, const QString& address, QWidget* parent)
    : QMainWindow(parent), home_(address) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("历史上的今天") : caption);
    setWindowIcon(QIcon(QStringLiteral(":/tool-calendar.svg")));
    resize(900, 640);

    browser_ = AddCentralBrowser(*this);
    AddTextToolBar(*this, {{QStringLiteral("返回首页"), [this] { ShowHomePage(); }},
                           {QStringLiteral("后退"), [this] { browser_->Back(); }},
                           {QStringLiteral("前进"), [this] { browser_->Forward(); }},
                           {QStringLiteral("打印本页"), [this] { browser_->Print(); }},
                           {QStringLiteral("-"), {}},
                           {QStringLiteral("关闭"), [this] { close(); }}});

    ShowHomePage();
}

void PageWindow::ShowHomePage() {
    browser_->SetAddress(home_);
}

}  // namespace velandor::app
