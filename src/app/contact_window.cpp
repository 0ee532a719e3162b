#include "contact_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "product_version.h"
#include "server_root.h"

namespace velandor::app {
namespace {

QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    return label;
}

}  // namespace

ContactWindow::ContactWindow(QWidget* parent) : QMainWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("联系我们"));
    setWindowIcon(QIcon(QStringLiteral(":/app-icon.svg")));
    resize(560, 340);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(24);

    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("图片框1"));
    picture->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(QSize(80, 79)));
    layout->addWidget(picture, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    QLabel* name = NamedLabel(QStringLiteral("Velandor ") + QString::fromUtf8(kProductVersion),
                              "标签1", central);
    QFont large = name->font();
    large.setPointSize(large.pointSize() + 6);
    large.setBold(true);
    name->setFont(large);
    texts->addWidget(name);
    texts->addWidget(NamedLabel(
        QStringLiteral("为在中国大陆注册的公司取名并测评名称：按地区前缀、行业后缀和字数生成公司"
                       "名称，以康熙笔画数理（81数吉凶、五格）、五行、拼音和繁体字形评判名称，"
                       "并提供重名查询、在线字典和取名知识。"),
        "标签2", central));
    texts->addWidget(NamedLabel(QStringLiteral("Velandor 开发团队"), "标签3", central));

    const QString home = ServerRootAddress();
    QLabel* link = NamedLabel(QStringLiteral("软件主页：<a href=\"%1\">%2</a>")
                                  .arg(home.toHtmlEscaped(), home.toHtmlEscaped()),
                              "标签4", central);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this,
            [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); });
    texts->addWidget(link);
    texts->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close_button = new QPushButton(QStringLiteral("关闭"), central);
    close_button->setObjectName(QStringLiteral("按钮1"));
    close_button->setDefault(true);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close_button);
    texts->addLayout(buttons);
    layout->addLayout(texts, 1);

    setCentralWidget(central);
    setStatusBar(new QStatusBar(this));
    statusBar()->setObjectName(QStringLiteral("状态条1"));
}

}  // namespace velandor::app
