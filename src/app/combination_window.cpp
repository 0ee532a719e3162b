#include "combination_window.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs.h"
#include "gbk_qt.h"
#include "naming/combination.h"
#include "write_failure.h"

namespace velandor::app {

CombinationWindow::CombinationWindow(std::filesystem::path product_directory, Dialogs& dialogs,
                                     QWidget* parent)
    : QDialog(parent), product_directory_(std::move(product_directory)), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("组合模式 (将您自行输入的字进行组合产生名字)"));
    setModal(true);
    setFixedSize(545, 280);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("图片框1"));
    icon->setPixmap(QIcon(QStringLiteral(":/combination-icon.svg")).pixmap(32, 32));
    icon->setGeometry(14, 10, 32, 32);
    auto* hint =
        new QLabel(QStringLiteral("请输入要用于取名的汉字。格式随意，软件会智能提取汉字。"), this);
    hint->setObjectName(QStringLiteral("透明标签1"));
    hint->setGeometry(54, 16, 460, 22);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("外形框1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(12, 48, 521, 185);
    text_ = new QPlainTextEdit(frame);
    text_->setObjectName(QStringLiteral("编辑框1"));
    text_->setGeometry(5, 5, 511, 175);
    auto* confirm = new QPushButton(QStringLiteral("确定(&O)"), this);
    confirm->setObjectName(QStringLiteral("按钮1"));
    confirm->setGeometry(330, 242, 94, 28);
    confirm->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&E)"), this);
    cancel->setObjectName(QStringLiteral("按钮2"));
    cancel->setGeometry(436, 242, 94, 28);
    connect(confirm, &QPushButton::clicked, this, &CombinationWindow::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const std::string archived = LoadCombinationArchive(product_directory_);
    text_->setPlainText(FromGbk(archived.empty() ? CombinationDefaultText() : archived));
    text_->setFocus();
}

void CombinationWindow::Confirm() {
    // The extraction removes the CR LF pairs that the form's edit box holds between lines.
    const CombinationExtraction extraction =
        ExtractCombinationCharacters(ToGbkLines(text_->toPlainText()));
    text_->setPlainText(FromGbk(extraction.cleaned_text));
    // The run goes ahead without the archive; the user learns that the characters were not kept.
    InformWriteFailure(dialogs_, this, CombinationArchivePath(product_directory_),
                       SaveCombinationArchive(product_directory_, extraction.joined).error);
    if (extraction.characters.size() > kCombinationLimit) {
        dialogs_.Inform(this, QStringLiteral("提示"),
                        FromGbk(CombinationLimitMessage(extraction.characters.size())));
        return;
    }
    emit Confirmed(extraction.characters);
    QApplication::processEvents();
    accept();
}

}  // namespace velandor::app
