#include "documents_window.h"

#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "browser_box.h"
#include "server_root.h"

namespace velandor::app {
namespace {

const QString kDocumentsCaption = QStringLiteral("公司常用文档下载");

// The banner "图片框1": a band as wide as the window with the documents picture and the title.
class Banner : public QLabel {
  public:
    explicit Banner(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("图片框1"));
        setFixedHeight(72);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(kDocumentsCaption);  // read by screen readers; drawn below
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient band(rect().topLeft(), rect().topRight());
        band.setColorAt(0, QColor(0xd6, 0xe9, 0xf0));
        band.setColorAt(1, Qt::white);
        painter.fillRect(rect(), band);
        painter.setPen(QColor(0x1f, 0x6f, 0x8b));
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
        const int side = height() - 16;
        QIcon(QStringLiteral(":/tool-documents.svg")).paint(&painter, QRect(16, 8, side, side));
        QFont title = font();
        title.setPointSize(18);
        title.setBold(true);
        painter.setFont(title);
        painter.drawText(rect().adjusted(side + 32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         kDocumentsCaption);
    }
};

}  // namespace

DocumentsWindow::DocumentsWindow(QWidget* parent) : QMainWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDocumentsCaption);
    setWindowIcon(QIcon(QStringLiteral(":/tool-documents.svg")));
    resize(900, 640);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Banner(central));
    browser_ = new BrowserBox(central);
    browser_->setObjectName(QStringLiteral("超文本浏览框1"));
    layout->addWidget(browser_, 1);
    setCentralWidget(central);
    setStatusBar(new QStatusBar(this));
    statusBar()->setObjectName(QStringLiteral("状态条1"));

    browser_->SetAddress(ServerBaseAddress() + QStringLiteral("/doc/list.asp"));
}

}  // namespace velandor::app
