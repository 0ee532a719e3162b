// The window "公司重名查询": looks a company name's body up among the company names the product's
// web server knows, at most once every 3 seconds.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>

#include "online/web_get.h"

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
    // and what is left is looked up on the server while the button is disabled. Does nothing
    // while a query is in flight.
    void QueryClicked();

    // The queries of all windows whose worker has not returned yet; a window closed during a
    // query does not wait for its worker, which then drops the answer.
    static int QueriesInFlight();

  signals:
    // The server's answer (or "未查到重名") is in the answer box and the button is enabled again.
    void AnswerShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Delivery;

    void ShowAnswer(const WebGetResult& answer);
    void SetBusy(bool busy);

    Dialogs& dialogs_;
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
