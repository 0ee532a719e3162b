// The window "公司重名查询": looks a company name's body up among the company names the product's
// web server knows, at most once every 3 seconds, under a header that tells how many names that
// is.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "online/web_get.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velandor::app {

class Dialogs;

class DuplicateCheckWindow : public QMainWindow {
    Q_OBJECT

  public:
    // A non-empty `preset_body` goes into the query box. The window deletes itself when closed;
    // the opener shows it maximised.
    DuplicateCheckWindow(const QString& preset_body, Dialogs& dialogs, QWidget* parent = nullptr);
    ~DuplicateCheckWindow() override;

    // "查询" (and Enter in the query box): refused with a message within 3 seconds of the
    // previous query; otherwise the query box is cleaned of digits, ASCII letters and punctuation
    // and what is left is looked up on the server while the button is disabled. Typed text with
    // nothing left after cleaning stays in the box, sends nothing and is explained in the answer
    // box. Does nothing while a query is in flight.
    void QueryClicked();

    // The requests of all windows (queries, and the registry's size asked at opening) whose worker
    // has not returned yet; a window closed meanwhile does not wait for its worker, which then
    // drops the answer.
    static int QueriesInFlight();

  signals:
    // The server's answer (or "未查到重名") is in the answer box and the button is enabled again.
    void AnswerShown();
    // The header "标签1" tells the registry's size as the server reported it, or why it cannot.
    void RegistrySizeShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Delivery;

    // The search's answer or its failure, and for a full name what the comparison found (GBK
    // lines; "" else).
    void ShowAnswer(const WebGetResult& answer, const std::string& gbk_comparison);
    void SetBusy(bool busy);
    // Runs `work` on a worker thread; what it returns then runs on this window's thread, unless
    // the window has gone by then.
    void InBackground(std::function<std::function<void()>()> work);

    Dialogs& dialogs_;
    QLabel* header_ = nullptr;          // 标签1
    QLineEdit* query_ = nullptr;        // 编辑框1
    QPushButton* look_up_ = nullptr;    // 按钮1
    QPlainTextEdit* answer_ = nullptr;  // 编辑框2
    QTimer* throttle_ = nullptr;        // 时钟1
    QProgressBar* progress_ = nullptr;  // 进度条1
    bool recently_queried_ = false;     // cleared by 时钟1 3 seconds after a query started
    bool querying_ = false;             // the server is being asked

    // Shared with the workers, which outlive a window closed during a query: they post an answer
    // only while the window is alive.
    std::shared_ptr<Delivery> delivery_;
};

}  // namespace velandor::app
