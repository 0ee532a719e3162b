#include "evaluation_window.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "browser_box.h"
#include "dialogs.h"
#include "gbk_qt.h"
#include "online/server_address.h"
#include "platform/file_io.h"
#include "server_root.h"
#include "teardown.h"
#include "views/dictionary_index.h"
#include "views/evaluation_report.h"

namespace velandor::app {
namespace {

const QString kEvaluationCaption = QStringLiteral("公司名称测算");

// The row of the three boxes; the input hint opens below it.
constexpr int kBoxTop = 98;
constexpr int kBoxHeight = 26;
constexpr int kHintTop = 128;
constexpr int kPrefixLeft = 16;
constexpr int kPrefixWidth = 232;
constexpr int kBodyLeft = 256;
constexpr int kBodyWidth = 88;
constexpr int kGeneralBodyWidth = 350;
constexpr int kSuffixLeft = 352;
constexpr int kSuffixWidth = 170;
constexpr int kTabsTop = 140;
constexpr int kMargin = 8;

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The evaluation counts the strokes of Chinese characters; a text without one leaves nothing to
// count.
bool HasHanzi(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han) {
            return true;
        }
    }
    return false;
}

}  // namespace

EvaluationWindow::EvaluationWindow(const QString& region_prefix, const QString& body,
                                   const QString& industry_suffix,
                                   std::filesystem::path data_directory,
                                   std::function<bool()> generator_data_loaded, Dialogs& dialogs,
                                   QWidget* parent, RecommendInputs recommend_inputs)
    : QWidget(parent, Qt::Window),
      data_directory_(std::move(data_directory)),
      generator_data_loaded_(std::move(generator_data_loaded)),
      recommend_inputs_(std::move(recommend_inputs)),
      dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kEvaluationCaption);
    setWindowIcon(QIcon(QStringLiteral(":/tool-analyze.svg")));
    setMinimumSize(700, 420);
    resize(960, 680);
    setWindowState(Qt::WindowMaximized);

    auto* intro = new QLabel(
        QStringLiteral("按《康熙字典》笔画测算名称的数理吉凶：选择名称的类别，输入名称后点击"
                       "“立刻测算”。"),
        this);
    intro->setObjectName(QStringLiteral("标签1"));
    intro->setGeometry(kPrefixLeft, 18, 660, 24);

    company_kind_ = new QRadioButton(QStringLiteral("公司、店铺、工厂等名称"), this);
    company_kind_->setObjectName(QStringLiteral("单选框1"));
    company_kind_->setGeometry(kPrefixLeft, 60, 220, 24);
    general_kind_ =
        new QRadioButton(QStringLiteral("一般名称（如商标、产品名称等，无前后缀）"), this);
    general_kind_->setObjectName(QStringLiteral("单选框2"));
    general_kind_->setGeometry(kBodyLeft, 60, 400, 24);

    prefix_ = new QLineEdit(region_prefix, this);
    prefix_->setObjectName(QStringLiteral("编辑框1"));
    prefix_->setGeometry(kPrefixLeft, kBoxTop, kPrefixWidth, kBoxHeight);
    body_ = new QLineEdit(body, this);
    body_->setObjectName(QStringLiteral("编辑框2"));
    suffix_ = new QLineEdit(industry_suffix, this);
    suffix_->setObjectName(QStringLiteral("编辑框3"));
    suffix_->setGeometry(kSuffixLeft, kBoxTop, kSuffixWidth, kBoxHeight);

    evaluate_ = new QPushButton(QStringLiteral("立刻测算 >>"), this);
    evaluate_->setObjectName(QStringLiteral("按钮1"));
    evaluate_->setGeometry(kSuffixLeft + kSuffixWidth + 12, kBoxTop - 2, 120, kBoxHeight + 4);
    evaluate_->setDefault(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    auto* report_page = new QWidget;
    auto* report_layout = new QVBoxLayout(report_page);
    report_layout->setContentsMargins(0, 0, 0, 0);
    report_ = new BrowserBox(report_page);
    report_->setObjectName(QStringLiteral("超文本浏览框1"));
    report_layout->addWidget(report_);
    tabs_->addTab(report_page, kEvaluationCaption);

    // The dictionary box lies over the pages of every tab but the first; it follows the page
    // area's size.
    tab_pages_ = tabs_->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    dictionary_ = new BrowserBox(tab_pages_ != nullptr ? static_cast<QWidget*>(tab_pages_) : tabs_);
    dictionary_->setObjectName(QStringLiteral("超文本浏览框被复制"));
    dictionary_->hide();
    if (tab_pages_ != nullptr) {
        tab_pages_->installEventFilter(this);
    }

    // Drawn above the tabs, so created last.
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("图片框1"));
    hint_->resize(210, 100);
    hint_->hide();
    hint_->installEventFilter(this);

    for (QLineEdit* box : {prefix_, body_, suffix_}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, &EvaluationWindow::EvaluateClicked);
    }
    connect(company_kind_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            SelectKind(true);
        }
    });
    connect(general_kind_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            SelectKind(false);
        }
    });
    connect(evaluate_, &QPushButton::clicked, this, &EvaluationWindow::EvaluateClicked);
    connect(tabs_, &QTabWidget::currentChanged, this, &EvaluationWindow::OnTabChanged);

    company_kind_->setChecked(true);
    SelectKind(true);
    tabs_->setCurrentIndex(0);
    if (!body.isEmpty()) {
        StartEvaluation();
    } else {
        body_->setFocus();
    }
}

EvaluationWindow::~EvaluationWindow() {
    // The worker writes nothing once asked to stop, and what it posted dies with this object.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    // QWidget deletes the children after this class is gone; none of their signals or events may
    // reach it then.
    for (QObject* watched : std::initializer_list<QObject*>{prefix_, body_, suffix_, hint_}) {
        watched->removeEventFilter(this);
    }
    if (tab_pages_ != nullptr) {
        tab_pages_->removeEventFilter(this);
    }
    DisconnectChildren(*this);
}

void EvaluationWindow::EvaluateClicked() {
    if (evaluating_) {
        return;
    }
    if (company_kind_->isChecked()) {
        if (prefix_->text().isEmpty()) {
            FocusMissing(prefix_, QStringLiteral("请输入公司前缀"));
            return;
        }
        if (body_->text().isEmpty()) {
            FocusMissing(body_, QStringLiteral("请输入公司主体名称"));
            return;
        }
        if (suffix_->text().isEmpty()) {
            FocusMissing(suffix_, QStringLiteral("请输入公司后缀"));
            return;
        }
    } else if (body_->text().isEmpty()) {
        FocusMissing(body_, QStringLiteral("请输入公司主体名称、商标、产品名等内容"));
        return;
    }
    if (!HasHanzi(body_->text())) {
        FocusMissing(
            body_,
            QStringLiteral("“%1”里没有汉字，无法测算笔画。请输入汉字名称。").arg(body_->text()));
        return;
    }
    if (generator_data_loaded_ && !generator_data_loaded_()) {
        dialogs_.Inform(this, QStringLiteral("提示 ErrorCode=1"),
                        QStringLiteral("初始化网络数据失败,请检查您的网络是否通畅,"
                                       "或稍后重打开软件再试一下!"));
        return;
    }
    StartEvaluation();
}

bool EvaluationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tab_pages_ && event->type() == QEvent::Resize) {
        dictionary_->setGeometry(tab_pages_->rect());
    } else if (watched == hint_ && event->type() == QEvent::MouseButtonPress) {
        hint_->hide();
        return true;
    } else if (watched == prefix_ || watched == body_ || watched == suffix_) {
        if (event->type() == QEvent::FocusIn) {
            ShowHint(static_cast<QLineEdit*>(watched));
        } else if (event->type() == QEvent::FocusOut) {
            hint_->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EvaluationWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tabs_->setGeometry(kMargin, kTabsTop, std::max(0, width() - 2 * kMargin),
                       std::max(0, height() - kTabsTop - kMargin));
}

void EvaluationWindow::SelectKind(bool company) {
    prefix_->setVisible(company);
    suffix_->setVisible(company);
    if (company) {
        body_->setGeometry(kBodyLeft, kBoxTop, kBodyWidth, kBoxHeight);
    } else {
        body_->setGeometry(prefix_->x(), kBoxTop, kGeneralBodyWidth, kBoxHeight);
        hint_->hide();
    }
}

void EvaluationWindow::ShowHint(QLineEdit* box) {
    if (!company_kind_->isChecked()) {
        return;
    }
    const QString picture = box == prefix_ ? QStringLiteral(":/hint-prefix.svg")
                            : box == body_ ? QStringLiteral(":/hint-body.svg")
                                           : QStringLiteral(":/hint-suffix.svg");
    hint_->setPixmap(QIcon(picture).pixmap(hint_->size()));
    hint_->setProperty("picture", picture);
    hint_->move(box->x(), kHintTop);
    hint_->show();
    hint_->raise();
}

void EvaluationWindow::FocusMissing(QLineEdit* box, const QString& message) {
    dialogs_.Inform(this, QStringLiteral("提示"), message);
    box->setFocus();
}

void EvaluationWindow::StartEvaluation() {
    if (evaluating_) {
        return;
    }
    if (worker_.joinable()) {
        worker_.join();  // the previous evaluation has posted its result already
    }
    evaluating_ = true;
    const bool company = company_kind_->isChecked();
    const NameKind kind = company ? NameKind::Company : NameKind::General;
    const QString shown =
        company ? prefix_->text() + body_->text() + suffix_->text() : body_->text();
    setWindowTitle(QStringLiteral("正在测算 ") + shown + QStringLiteral(" ,请稍等..."));
    evaluate_->setEnabled(false);

    worker_ = std::jthread([this, kind, prefix = TypedNameToGbk(prefix_->text()),
                            body = TypedNameToGbk(body_->text()),
                            suffix = TypedNameToGbk(suffix_->text()),
                            page_file = data_directory_ / "temp.htm"](std::stop_token stop) {
        // recommend_inputs_ never changes after construction.
        Evaluation evaluation = EvaluateName(kind, prefix, body, suffix, recommend_inputs_);
        std::vector<std::string> titles = DictionaryTabTitles(kind, prefix, body, suffix);
        if (stop.stop_requested()) {
            return;
        }
        const bool written = static_cast<bool>(WriteFileAtomically(page_file, evaluation.page));
        if (stop.stop_requested()) {
            return;
        }
        // The window is the context: a result still queued when it is destroyed is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, evaluation = std::move(evaluation), titles = std::move(titles), written] {
                ShowEvaluation(evaluation, titles, written);
            },
            Qt::QueuedConnection);
    });
}

void EvaluationWindow::ShowEvaluation(const Evaluation& evaluation,
                                      const std::vector<std::string>& titles, bool page_written) {
    prefix_->setText(FromGbk(evaluation.region_prefix));
    body_->setText(FromGbk(evaluation.body));
    suffix_->setText(FromGbk(evaluation.industry_suffix));
    if (page_written) {
        report_->SetAddress(PathText(data_directory_ / "temp.htm"));
    } else {
        report_->setHtml(FromGbk(evaluation.page));  // an unwritable data directory
    }
    RebuildDictionaryTabs(titles);
    evaluate_->setEnabled(true);
    setWindowTitle(kEvaluationCaption);
    evaluating_ = false;
    emit EvaluationShown();
}

void EvaluationWindow::RebuildDictionaryTabs(const std::vector<std::string>& titles) {
    tabs_->setCurrentIndex(0);
    for (int i = tabs_->count() - 1; i >= 1; --i) {
        QWidget* page = tabs_->widget(i);
        tabs_->removeTab(i);
        delete page;
    }
    for (const std::string& title : titles) {
        tabs_->addTab(new QWidget, FromGbk(title));
    }
}

void EvaluationWindow::OnTabChanged(int index) {
    if (index <= 0) {
        setWindowTitle(kEvaluationCaption);
        dictionary_->hide();
        return;
    }
    const QString title = tabs_->tabText(index);
    setWindowTitle(QStringLiteral("『") + title + QStringLiteral("』的字典解释"));
    if (tab_pages_ != nullptr) {
        dictionary_->setGeometry(tab_pages_->rect());
    }
    dictionary_->show();
    dictionary_->raise();
    const std::string base = ToGbk(ServerBaseAddress());
    const std::string page = DictionaryPageOf(ToGbk(title));
    dictionary_->SetAddress(
        FromGbk(page.empty() ? DictionaryStartAddress(base) : DictionaryPageAddress(base, page)));
}

}  // namespace velandor::app
