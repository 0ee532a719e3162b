#include "dictionary_window.h"

#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <utility>

#include "browser_box.h"
#include "dialogs.h"
#include "gbk_qt.h"
#include "online/server_address.h"
#include "page_window_parts.h"
#include "server_root.h"
#include "views/dictionary_index.h"

namespace velandor::app {
namespace {

const QString kDictionaryCaption = QStringLiteral("在线字典(收录20998个汉字,已包含全部常用字)");

// The dictionary page of one character (GBK), or "" when the dictionary has none.
QString PageAddressOf(const std::string& character) {
    const std::string page = DictionaryPageOf(character);
    return page.empty() ? QString()
                        : FromGbk(DictionaryPageAddress(ToGbk(ServerBaseAddress()), page));
}

}  // namespace

DictionaryWindow::DictionaryWindow(std::string pending_word, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDictionaryCaption);
    setWindowIcon(QIcon(QStringLiteral(":/tool-dictionary.svg")));
    resize(900, 640);

    prompt_ = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, QStringLiteral("汉字检索"),
                                  QStringLiteral("请输入要查找的汉字"), QLineEdit::Normal, {}, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };

    browser_ = AddCentralBrowser(*this);
    AddTextToolBar(*this, {{QStringLiteral("按拼音查字"), [this] { ShowPinyinIndex(); }},
                           {QStringLiteral("按部首查字"), [this] { ShowRadicalIndex(); }},
                           {QStringLiteral("汉字检索"), [this] { SearchCharacter(); }},
                           {QStringLiteral("-"), {}},
                           {QStringLiteral("后退"), [this] { browser_->Back(); }},
                           {QStringLiteral("前进"), [this] { browser_->Forward(); }},
                           {QStringLiteral("打印"), [this] { browser_->Print(); }},
                           {QStringLiteral("-"), {}},
                           {QStringLiteral("关闭"), [this] { close(); }}});

    if (pending_word.empty()) {
        ShowPinyinIndex();
        return;
    }
    const QString address = PageAddressOf(pending_word);
    if (address.isEmpty()) {
        setWindowTitle(QStringLiteral("对不起,未找到此字 -- ") + FromGbk(pending_word));
    } else {
        browser_->SetAddress(address);
    }
}

void DictionaryWindow::SetCharacterPrompt(std::function<std::optional<QString>()> prompt) {
    prompt_ = std::move(prompt);
}

void DictionaryWindow::ShowPinyinIndex() {
    browser_->SetAddress(ServerBaseAddress() + QStringLiteral("/html2/"));
}

void DictionaryWindow::ShowRadicalIndex() {
    browser_->SetAddress(ServerBaseAddress() + QStringLiteral("/html/"));
}

void DictionaryWindow::SearchCharacter() {
    const std::optional<QString> answer = prompt_ ? prompt_() : std::nullopt;
    // Blanks around the character are no part of it.
    const QString character = answer ? answer->trimmed() : QString();
    if (character.isEmpty()) {
        return;
    }
    const QString address = PageAddressOf(ToGbk(character));
    if (address.isEmpty()) {
        dialogs_.Inform(this, QStringLiteral("提示"), QStringLiteral("对不起,未找到此字"));
        return;
    }
    browser_->SetAddress(address);
}

}  // namespace velandor::app
