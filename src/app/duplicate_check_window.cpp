#include "duplicate_check_window.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "dialogs.h"
#include "form_placement.h"
#include "gbk_qt.h"
#include "online/duplicate_query.h"
#include "registration/registered_comparison.h"
#include "server_root.h"

namespace velandor::app {
namespace {

const QString kDuplicateCheckCaption = QStringLiteral("公司重名查询");
// A 字号 as the query box takes it: hanzi only, since digits, letters and ASCII punctuation are
// cleaned away before the query.
const QString kExample = QStringLiteral("水天");
constexpr int kThrottleMilliseconds = 3000;

// Workers that have not yet returned, in every window.
std::atomic<int> g_queries_in_flight{0};

const QString kHints = QStringLiteral(
    "相关提示:\n"
    "\n"
    "（1）在全国范围内有重名也不一定不可以使用，公司注册时的，核名是以省市为范围，在此范围内同行业"
    "才不得重名。\n"
    "\n"
    "（2）对于知名企业，在全国范围内都有保护，不得使用与其相同的名称。\n"
    "\n"
    "（3）可用于人取名字的常用字大概在3000个左右，而可用于公司取名的字仅有几百个，两个字的名称组合"
    "在一起也就几十万个左右，比较容易重名，建议使用3字名称作为公司名。");

// The header "标签1": what is known of the registry's size, then the rule it serves.
QString HeaderText(const QString& size) {
    return size + QStringLiteral(" (公司法规定同一省市内同行业不得重名)");
}

void SetTextColour(QPlainTextEdit* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

}  // namespace

// The window's side of a query in flight. The worker posts under the mutex while `alive`; the
// window clears `alive` under the same mutex before it goes, and Qt drops an answer posted to it
// but not yet delivered.
struct DuplicateCheckWindow::Delivery {
    std::mutex mutex;
    bool alive = true;
};

DuplicateCheckWindow::DuplicateCheckWindow(const QString& preset_body, Dialogs& dialogs,
                                           QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), delivery_(std::make_shared<Delivery>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDuplicateCheckCaption);
    setWindowIcon(QIcon(QStringLiteral(":/tool-duplicate.svg")));
    resize(760, 560);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* intro_frame = Named(new QFrame(central), "外形框1");
    intro_frame->setFrameShape(QFrame::StyledPanel);
    auto* intro_layout = new QHBoxLayout(intro_frame);
    auto* picture = Named(new QLabel(intro_frame), "图片框1");
    picture->setPixmap(QIcon(QStringLiteral(":/tool-duplicate.svg")).pixmap(QSize(56, 56)));
    picture->setFixedSize(64, 64);
    picture->setAlignment(Qt::AlignCenter);
    intro_layout->addWidget(picture);
    header_ =
        Named(new QLabel(HeaderText(QStringLiteral("正在查询重名查询库的大小...")), intro_frame),
              "标签1");
    header_->setWordWrap(true);
    intro_layout->addWidget(header_, 1);
    layout->addWidget(intro_frame);

    auto* query_row = new QHBoxLayout;
    query_row->addWidget(Named(new QLabel(QStringLiteral("请输入要查询的公司主体名称 (比如“") +
                                              kExample + QStringLiteral("”)"),
                                          central),
                               "标签2"));
    query_ = Named(new QLineEdit(central), "编辑框1");
    query_->setPlaceholderText(QStringLiteral("比如：") + kExample);
    query_row->addWidget(query_, 1);
    look_up_ = Named(new QPushButton(QStringLiteral("查询"), central), "按钮1");
    look_up_->setDefault(true);
    query_row->addWidget(look_up_);
    layout->addLayout(query_row);

    auto* answer_frame = Named(new QFrame(central), "外形框2");
    answer_frame->setFrameShape(QFrame::StyledPanel);
    auto* answer_layout = new QVBoxLayout(answer_frame);
    answer_ = Named(new QPlainTextEdit(answer_frame), "编辑框2");
    answer_->setReadOnly(true);
    answer_->setPlainText(kHints);
    SetTextColour(answer_, QColor(0, 0, 128));  // the hints in dark blue, answers in black
    answer_layout->addWidget(answer_);
    layout->addWidget(answer_frame, 1);

    progress_ = Named(new QProgressBar(central), "进度条1");
    progress_->setTextVisible(false);
    progress_->setFixedHeight(6);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    layout->addWidget(progress_);
    setCentralWidget(central);

    setStatusBar(Named(new QStatusBar(this), "状态条1"));

    throttle_ = Named(new QTimer(this), "时钟1");
    throttle_->setInterval(kThrottleMilliseconds);
    connect(throttle_, &QTimer::timeout, this, [this] {
        throttle_->stop();
        recently_queried_ = false;
    });

    query_->installEventFilter(this);
    connect(look_up_, &QPushButton::clicked, this, &DuplicateCheckWindow::QueryClicked);
    connect(query_, &QLineEdit::returnPressed, this, &DuplicateCheckWindow::QueryClicked);

    if (!preset_body.isEmpty()) {
        query_->setText(preset_body);
    }
    query_->setFocus();

    InBackground([this, address = RegistrySizeAddress(ToGbk(ServerBaseAddress()))] {
        const QString size = FromGbk(RegistrySizeText(WebGet(address)));
        return std::function<void()>([this, size] {
            header_->setText(HeaderText(size));
            emit RegistrySizeShown();
        });
    });
}

DuplicateCheckWindow::~DuplicateCheckWindow() {
    {
        std::lock_guard lock(delivery_->mutex);
        delivery_->alive = false;
    }
    query_->removeEventFilter(this);
}

bool DuplicateCheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == query_ && event->type() == QEvent::MouseButtonDblClick) {
        query_->clear();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void DuplicateCheckWindow::QueryClicked() {
    if (querying_) {
        return;  // the button is disabled; Enter in the query box comes here too
    }
    if (recently_queried_) {
        dialogs_.Explain(this, QStringLiteral("提示"),
                         QStringLiteral("两次查询间隔不能少于3秒钟,请稍后重试"));
        return;
    }
    const std::string key = DuplicateQueryKey(ToGbk(query_->text()));
    if (key.empty()) {
        // Nothing is left to send, so nothing is throttled either: the typed text stays, and
        // the answer box says why.
        if (!query_->text().trimmed().isEmpty()) {
            SetTextColour(answer_, Qt::black);
            answer_->setPlainText(QStringLiteral("“") + query_->text() +
                                  QStringLiteral("”中没有可以查询的字：数字、字母和符号不参与查询，"
                                                 "请输入汉字字号，比如“") +
                                  kExample + QStringLiteral("”。"));
        }
        return;
    }
    recently_queried_ = true;
    throttle_->start();
    look_up_->setEnabled(false);
    setWindowTitle(QStringLiteral("查询中,请稍等..."));
    query_->setText(FromGbk(key));
    querying_ = true;
    SetBusy(true);
    const std::string base = ToGbk(ServerBaseAddress());
    std::string address = DuplicateQueryAddress(base, key);
    // A full name is also compared with the registered names as the registration office would.
    std::string comparison_address =
        IsFullCompanyName(key) ? ComparisonAddress(base, key) : std::string();
    InBackground(
        [this, address = std::move(address), comparison_address = std::move(comparison_address)] {
            WebGetResult answer = WebGet(address);
            std::string comparison;
            if (!comparison_address.empty()) {
                const WebGetResult compared = WebGet(comparison_address);
                comparison = compared.Ok() ? ComparisonReport(compared.Body())
                                           : DuplicateQueryFailureText(compared.Error());
            }
            return std::function<void()>(
                [this, answer = std::move(answer), comparison = std::move(comparison)] {
                    ShowAnswer(answer, comparison);
                });
        });
}

void DuplicateCheckWindow::InBackground(std::function<std::function<void()>()> work) {
    ++g_queries_in_flight;
    std::thread([this, delivery = delivery_, work = std::move(work)] {
        std::function<void()> show = work();
        {
            std::lock_guard lock(delivery->mutex);
            if (delivery->alive) {
                QMetaObject::invokeMethod(this, std::move(show), Qt::QueuedConnection);
            }
        }
        --g_queries_in_flight;
    }).detach();
}

int DuplicateCheckWindow::QueriesInFlight() {
    return g_queries_in_flight.load();
}

void DuplicateCheckWindow::ShowAnswer(const WebGetResult& answer,
                                      const std::string& gbk_comparison) {
    SetTextColour(answer_, Qt::black);
    QString text;
    if (!answer.Ok()) {
        text = FromGbk(DuplicateQueryFailureText(answer.Error()));
    } else {
        text = FromGbk(DuplicateAnswerText(answer.Body()))
                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The server searched and found nothing; an answer of a bare line break says the same.
        if (text.trimmed().isEmpty()) {
            text = QStringLiteral("未查到重名");
        }
    }
    if (!gbk_comparison.empty()) {
        text += QStringLiteral("\n\n") + FromGbk(gbk_comparison).remove(QLatin1Char('\r'));
    }
    answer_->setPlainText(text);
    SetBusy(false);
    querying_ = false;
    look_up_->setEnabled(true);
    setWindowTitle(kDuplicateCheckCaption);
    emit AnswerShown();
}

void DuplicateCheckWindow::SetBusy(bool busy) {
    progress_->setRange(0, busy ? 0 : 1);  // a moving bar while the server is asked
    progress_->setValue(0);
}

}  // namespace velandor::app
