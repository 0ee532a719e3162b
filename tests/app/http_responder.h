// The tests' web server (support/http_test_server.h) as the window tests use it: requests are
// answered from the test's own thread, in its event loop, so a test sets its routes and reads what
// was asked for as plain members while the windows fetch; bytes are QByteArray.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "support/http_test_server.h"

namespace velandor::test {

// A request as the client sent it.
struct HttpRequest {
    QByteArray head;    // the request line and header fields
    QByteArray target;  // as sent: the path and the query
    QByteArray path;    // the target up to the "?"
    QByteArray query;   // the target after the "?"; empty without one

    // The values of the query's parameter `name`, percent-decoded: the bytes the client meant.
    QList<QByteArray> QueryValues(const QByteArray& name) const {
        QList<QByteArray> values;
        const QByteArray prefix = name + '=';
        for (const QByteArray& pair : query.split('&')) {
            if (pair.startsWith(prefix)) {
                values << QByteArray::fromPercentEncoding(pair.mid(prefix.size()));
            }
        }
        return values;
    }
};

struct HttpAnswer {
    int status = 200;
    QByteArray content_type;
    QByteArray body;
    bool held = false;     // no answer until Release(): the connection stays open
    QByteArray headers{};  // further header lines, each ended by CR LF
};

class HttpResponder : public QObject {
  public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    // Answers from `routes`, and with `otherwise` for the targets they do not name.
    explicit HttpResponder(HttpAnswer otherwise = {404, "text/plain", "missing"})
        : fallback(std::move(otherwise)) {}
    // Answers every request with what `answer` makes of it.
    explicit HttpResponder(Handler answer) : handler(std::move(answer)) {}
    ~HttpResponder() override { closing_->store(true); }

    // "http://127.0.0.1:PORT", for addresses that go on with a path.
    QString Root() const { return QString::fromStdString(server_.Root()); }
    // "http://127.0.0.1:PORT/", the form VELANDOR_SERVER_ROOT takes.
    std::string ServerRoot() const { return server_.ServerRoot(); }

    // Answers the requests held so far.
    void Release() { server_.Release(); }
    // Requests held so far, and how many of their connections have closed since.
    std::size_t HeldCount() const { return server_.HeldCount(); }
    std::size_t HeldClosed() const { return server_.HeldClosed(); }

    const QList<HttpRequest>& Requests() const { return requests_; }
    QList<QByteArray> Targets() const { return Each(&HttpRequest::target); }
    QList<QByteArray> Paths() const { return Each(&HttpRequest::path); }
    QList<QByteArray> Queries() const { return Each(&HttpRequest::query); }
    // The values of the parameter `name` over all requests, in order.
    QList<QByteArray> QueryValues(const QByteArray& name) const {
        QList<QByteArray> values;
        for (const HttpRequest& request : requests_) {
            values << request.QueryValues(name);
        }
        return values;
    }

    // How requests are answered: by `handler` when there is one, else by the route of the request
    // target, else by `fallback`. With `hold` set every request is held.
    Handler handler;
    std::map<QByteArray, HttpAnswer> routes;
    HttpAnswer fallback;
    bool hold = false;

  private:
    static QByteArray Bytes(const std::string& text) {
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }

    QList<QByteArray> Each(QByteArray HttpRequest::*field) const {
        QList<QByteArray> out;
        for (const HttpRequest& request : requests_) {
            out << request.*field;
        }
        return out;
    }

    // On the test's thread.
    HttpTestAnswer Answer(const HttpTestRequest& sent) {
        const HttpRequest request{Bytes(sent.head), Bytes(sent.target), Bytes(sent.path),
                                  Bytes(sent.query)};
        requests_ << request;
        HttpAnswer answer;
        if (handler) {
            answer = handler(request);
        } else {
            const auto found = routes.find(request.target);
            answer = found == routes.end() ? fallback : found->second;
        }
        HttpTestAnswer sent_back{answer.status, answer.content_type.toStdString(),
                                 answer.body.toStdString(), hold || answer.held};
        sent_back.headers = answer.headers.toStdString();
        return sent_back;
    }

    // On the server's thread: hands the request to the test's thread and waits for the answer,
    // or gives up when the responder goes away.
    HttpTestAnswer AnswerFromTestThread(const HttpTestRequest& sent) {
        auto answer = std::make_shared<std::promise<HttpTestAnswer>>();
        std::future<HttpTestAnswer> future = answer->get_future();
        QMetaObject::invokeMethod(
            this, [this, sent, answer] { answer->set_value(Answer(sent)); }, Qt::QueuedConnection);
        const std::shared_ptr<std::atomic<bool>> closing = closing_;
        while (future.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            if (closing->load()) {
                return {503, "text/plain", "closing"};
            }
        }
        return future.get();
    }

    QList<HttpRequest> requests_;
    std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
    // Last: it goes first, and its thread stops before the members above do.
    HttpTestServer server_{
        [this](const HttpTestRequest& sent) { return AnswerFromTestThread(sent); }};
};

}  // namespace velandor::test
