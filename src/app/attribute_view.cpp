#include "attribute_view.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "browser_box.h"
#include "dialogs.h"
#include "gbk_qt.h"
#include "name_page_files.h"
#include "platform/file_io.h"
#include "shortlist_panel.h"
#include "text/lines.h"
#include "views/name_pages.h"
#include "views/own_list.h"
#include "write_failure.h"

namespace velandor::app {

// What a rendering hands back to the window.
struct AttributeView::Rendered {
    int page = 0;
    AttributePaging paging;
    std::error_code write_error;  // why the page file could not be written
};

AttributeView::AttributeView(std::function<std::string()> generated_bodies,
                             std::filesystem::path list_file,
                             std::filesystem::path product_directory, Dialogs& dialogs,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      generated_bodies_(std::move(generated_bodies)),
      list_file_(std::move(list_file)),
      product_directory_(std::move(product_directory)),
      dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("查看各名字属性"));
    resize(1000, 640);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("选择夹1"));
    auto* names = new QWidget;
    browser_ = new BrowserBox(names);
    browser_->setObjectName(QStringLiteral("超文本浏览框1"));
    browser_->SetBeforeNavigate([this](const QString& address) { return BeforeNavigate(address); });
    previous_ = new QPushButton(QStringLiteral("上一页"), names);
    previous_->setObjectName(QStringLiteral("按钮3"));
    next_ = new QPushButton(QStringLiteral("下一页"), names);
    next_->setObjectName(QStringLiteral("按钮4"));
    page_list_ = new QComboBox(names);
    page_list_->setObjectName(QStringLiteral("组合框1"));
    page_list_->setMinimumWidth(64);
    notice_frame_ = new QFrame(names);
    notice_frame_->setObjectName(QStringLiteral("外形框1"));
    notice_frame_->setFrameShape(QFrame::StyledPanel);
    notice_ = new QLabel(notice_frame_);
    notice_->setObjectName(QStringLiteral("透明标签5"));
    auto* notice_layout = new QGridLayout(notice_frame_);
    notice_layout->addWidget(notice_);
    notice_frame_->hide();
    notice_->hide();
    notice_timer_ = new QTimer(this);
    notice_timer_->setObjectName(QStringLiteral("时钟2"));

    auto* layout = new QGridLayout(names);
    layout->addWidget(browser_, 0, 0, 1, 7);
    layout->setColumnStretch(1, 1);
    layout->addWidget(notice_frame_, 1, 0);
    layout->addWidget(previous_, 1, 2);
    layout->addWidget(next_, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("跳转到"), names), 1, 4);
    layout->addWidget(page_list_, 1, 5);
    layout->addWidget(new QLabel(QStringLiteral("页"), names), 1, 6);
    tabs_->addTab(names, QStringLiteral("查看各名字属性"));
    shortlist_ = new ShortlistPanel(list_file_, product_directory_, dialogs, nullptr);
    tabs_->addTab(shortlist_, QStringLiteral("自选列表"));
    auto* window_layout = new QGridLayout(this);
    window_layout->addWidget(tabs_);

    connect(previous_, &QPushButton::clicked, this, [this] {
        if (current_page_ > 1) {
            RenderPage(current_page_ - 1);
        }
    });
    connect(next_, &QPushButton::clicked, this, [this] { RenderPage(current_page_ + 1); });
    connect(page_list_, &QComboBox::activated, this, [this](int index) {
        RenderPage(page_list_->itemText(index).toInt());
        next_->setFocus();
    });
    connect(notice_timer_, &QTimer::timeout, this, [this] {
        notice_timer_->stop();
        notice_->hide();
        notice_frame_->hide();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0) {
            setWindowTitle(page_caption_);
        } else {
            setWindowTitle(QStringLiteral("自选列表"));
            shortlist_->Rebuild();
        }
    });
    connect(shortlist_, &ShortlistPanel::Rebuilt, this, [this](std::size_t count) {
        if (tabs_->currentIndex() == 1) {
            setWindowTitle(FromGbk(ShortlistCaption(count, false)));
        }
    });

    WriteNamePageFiles(product_directory_);
    RenderPage(1);
}

AttributeView::~AttributeView() {
    if (renderer_.joinable()) {
        renderer_.join();
    }
}

void AttributeView::SetDictionaryOpener(std::function<void(const std::string&)> open) {
    open_dictionary_ = open;
    shortlist_->SetDictionaryOpener(std::move(open));
}

void AttributeView::RenderPage(int page) {
    if (rendering_) {
        waiting_page_ = page;
        return;
    }
    StartRendering(page);
}

void AttributeView::StartRendering(int page) {
    previous_->setEnabled(false);
    next_->setEnabled(false);
    if (renderer_.joinable()) {
        renderer_.join();
    }
    rendering_ = true;
    // The bodies are read here, on the window's thread; the worker builds and writes the page.
    std::string bodies = generated_bodies_();
    renderer_ = std::jthread(
        [this, page, bodies = std::move(bodies), file = product_directory_ / "namelist.htm"] {
            // Only the page's 25 bodies are copied out of the run's text.
            const std::vector<std::string_view> all = CrLfLines(bodies);
            Rendered rendered{page, PageAttributes(all.size(), page), {}};
            const std::vector<std::string> shown(
                all.begin() + static_cast<std::ptrdiff_t>(rendered.paging.first),
                all.begin() + static_cast<std::ptrdiff_t>(rendered.paging.last));
            rendered.write_error =
                WriteFileAtomically(file, NamePage(shown, NamePageKind::Attribute)).error;
            QMetaObject::invokeMethod(
                this, [this, rendered] { ShowRendered(rendered); }, Qt::QueuedConnection);
        });
}

void AttributeView::ShowRendered(const Rendered& rendered) {
    const AttributePaging& paging = rendered.paging;
    if (!page_list_filled_) {
        page_list_->clear();
        for (int page = 1; page <= paging.page_count; ++page) {
            page_list_->addItem(QString::number(page));
        }
        page_list_filled_ = true;
    }
    page_list_->setCurrentIndex(paging.selected_item < page_list_->count() ? paging.selected_item
                                                                           : -1);
    previous_->setEnabled(paging.previous_enabled);
    next_->setEnabled(paging.next_enabled);
    page_caption_ = FromGbk(paging.caption);
    current_page_ = rendered.page;
    if (tabs_->currentIndex() == 0) {
        setWindowTitle(page_caption_);
    }
    const auto page_file = product_directory_ / "namelist.htm";
    browser_->SetAddress(QString::fromStdU16String(page_file.u16string()));
    rendering_ = false;
    InformWriteFailure(dialogs_, this, page_file, rendered.write_error);
    emit PageShown(rendered.page);
    if (waiting_page_ != 0) {
        const int page = std::exchange(waiting_page_, 0);
        RenderPage(page);
    }
}

// An add link puts the body on the shortlist and says so for a second.
bool AttributeView::BeforeNavigate(const QString& address) {
    return FollowNamePageLink(
        address,
        [this](const std::string& body) {
            const OwnListChange change = OwnListAdd(list_file_, body);
            if (InformWriteFailure(dialogs_, this, list_file_, change.error)) {
                return;
            }
            ShowNotice(QStringLiteral("提示：") + FromGbk(body) +
                       (change.changed ? QStringLiteral(" 成功加入到自选列表")
                                       : QStringLiteral(" 已存在于自选列表中！")));
        },
        open_dictionary_);
}

void AttributeView::ShowNotice(const QString& text) {
    notice_frame_->show();
    notice_->setText(text);
    notice_->show();
    notice_timer_->start(1000);
}

}  // namespace velandor::app
