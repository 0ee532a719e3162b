#include "shortlist_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include "browser_box.h"
#include "dialog_questions.h"
#include "dialogs.h"
#include "exported_file.h"
#include "gbk_qt.h"
#include "name_page_files.h"
#include "platform/file_io.h"
#include "shortlist_print.h"
#include "views/name_pages.h"
#include "views/own_list.h"
#include "views/own_list_export.h"
#include "write_failure.h"

namespace velandor::app {

ShortlistPanel::ShortlistPanel(std::filesystem::path list_file,
                               std::filesystem::path product_directory, Dialogs& dialogs,
                               QWidget* parent)
    : QWidget(parent),
      list_file_(std::move(list_file)),
      product_directory_(std::move(product_directory)),
      dialogs_(dialogs),
      open_file_(ShowExportedFile) {
    browser_ = new BrowserBox(this);
    browser_->setObjectName(QStringLiteral("超文本浏览框2"));
    browser_->SetBeforeNavigate([this](const QString& address) { return BeforeNavigate(address); });
    auto* hint = new QLabel(QStringLiteral("建议使用横向打印方式"), this);
    auto* print = new QPushButton(QStringLiteral("打印(&P)"), this);
    print->setObjectName(QStringLiteral("按钮1"));
    auto* clear = new QPushButton(QStringLiteral("清空"), this);
    clear->setObjectName(QStringLiteral("按钮5"));
    auto* export_button = new QPushButton(QStringLiteral("导出"), this);
    export_button->setObjectName(QStringLiteral("按钮2"));

    // The box stretches with the window; the buttons keep to the bottom right.
    auto* layout = new QGridLayout(this);
    layout->addWidget(browser_, 0, 0, 1, 5);
    layout->setColumnStretch(0, 1);
    layout->addWidget(hint, 1, 1);
    layout->addWidget(print, 1, 2);
    layout->addWidget(clear, 1, 3);
    layout->addWidget(export_button, 1, 4);

    connect(print, &QPushButton::clicked, this, &ShortlistPanel::PreviewPrint);
    connect(clear, &QPushButton::clicked, this, [this] {
        DialogQuestions questions(dialogs_, this);
        const OwnListChange change = OwnListClear(list_file_, questions);
        if (!InformWriteFailure(dialogs_, this, list_file_, change.error) && change.changed) {
            Rebuild();
        }
    });
    connect(export_button, &QPushButton::clicked, this, [this] {
        const bool with_attributes = dialogs_.Ask(
            this, QStringLiteral("询问"), QStringLiteral("是否同时导出拼音、笔画、五行等属性？"));
        const auto file = OwnListExportPath(product_directory_);
        const WriteResult written =
            WriteOwnListExport(product_directory_, OwnListEntries(list_file_), with_attributes);
        if (!InformWriteFailure(dialogs_, this, file, written.error)) {
            PresentExport(open_file_, dialogs_, this, file);
        }
    });
}

void ShortlistPanel::SetFileOpener(FileOpener open) {
    open_file_ = std::move(open);
}

void ShortlistPanel::SetDictionaryOpener(std::function<void(const std::string&)> open) {
    open_dictionary_ = std::move(open);
}

void ShortlistPanel::PreviewPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { Print(*target); });
    preview.exec();
}

void ShortlistPanel::Print(QPrinter& printer) {
    PrintShortlist(OwnListEntries(list_file_), printer);
}

std::size_t ShortlistPanel::Rebuild() {
    const std::vector<std::string> entries = OwnListEntries(list_file_);
    const auto page = product_directory_ / "namelist2.htm";
    const WriteResult written =
        WriteFileAtomically(page, NamePage(entries, NamePageKind::Shortlist));
    browser_->SetAddress(QString::fromStdU16String(page.u16string()));
    InformWriteFailure(dialogs_, this, page, written.error);
    emit Rebuilt(entries.size());
    return entries.size();
}

// A remove link takes the entry off and shows the list again.
bool ShortlistPanel::BeforeNavigate(const QString& address) {
    return FollowNamePageLink(
        address,
        [this](const std::string& body) {
            const OwnListChange change = OwnListRemove(list_file_, body);
            if (!InformWriteFailure(dialogs_, this, list_file_, change.error)) {
                Rebuild();
            }
        },
        open_dictionary_);
}

}  // namespace velandor::app
