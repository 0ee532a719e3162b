// A small web server for the tests, on 127.0.0.1 and a port the system hands out, in the test's
// own event loop: it answers GET requests from a table of request targets (or a handler), records
// every request, and can hold requests unanswered. Also a port where nothing listens.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
    bool held = false;  // no answer until Release(): the connection stays open
};

class HttpResponder : public QObject {
  public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    // Answers from `routes`, and with `otherwise` for the targets they do not name.
    explicit HttpResponder(HttpAnswer otherwise = {404, "text/plain", "missing"})
        : fallback(std::move(otherwise)) {
        Start();
    }
    // Answers every request with what `answer` makes of it.
    explicit HttpResponder(Handler answer) : handler(std::move(answer)) { Start(); }

    // Listens on 127.0.0.1 and a port the system hands out; the constructors start the server.
    void Start() {
        if (server_.isListening()) {
            return;
        }
        if (!connected_) {
            QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket* socket = server_.nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, this,
                                     [this, socket] { Serve(*socket); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                     &QObject::deleteLater);
                }
            });
            connected_ = true;
        }
        if (!server_.listen(QHostAddress::LocalHost, 0)) {
            qFatal("the test server cannot listen");
        }
    }
    // Takes no more connections; those open already stay.
    void Stop() { server_.close(); }

    quint16 Port() const { return server_.serverPort(); }
    // "http://127.0.0.1:PORT", for addresses that go on with a path.
    QString Root() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port()); }
    // "http://127.0.0.1:PORT/", the form VELANDOR_SERVER_ROOT takes.
    std::string ServerRoot() const { return Root().toStdString() + "/"; }

    // Answers the requests held so far.
    void Release() {
        for (auto& [socket, answer] : held_) {
            if (socket) {
                Write(*socket, answer);
            }
        }
        held_.clear();
    }

    const QList<HttpRequest>& Requests() const { return requests_; }
    QList<QByteArray> Targets() const {
        QList<QByteArray> targets;
        for (const HttpRequest& request : requests_) {
            targets << request.target;
        }
        return targets;
    }
    QList<QByteArray> Paths() const {
        QList<QByteArray> paths;
        for (const HttpRequest& request : requests_) {
            paths << request.path;
        }
        return paths;
    }
    QList<QByteArray> Queries() const {
        QList<QByteArray> queries;
        for (const HttpRequest& request : requests_) {
            queries << request.query;
        }
        return queries;
    }
    // The values of the parameter `name` over all requests, in order.
    QList<QByteArray> QueryValues(const QByteArray& name) const {
        QList<QByteArray> values;
        for (const HttpRequest& request : requests_) {
            values << request.QueryValues(name);
        }
        return values;
    }
    // The connections of the requests held and not released.
    QList<QPointer<QTcpSocket>> Held() const {
        QList<QPointer<QTcpSocket>> sockets;
        for (const auto& [socket, answer] : held_) {
            sockets << socket;
        }
        return sockets;
    }

    // How requests are answered: by `handler` when there is one, else by the route of the request
    // target, else by `fallback`. With `hold` set every request is held.
    Handler handler;
    std::map<QByteArray, HttpAnswer> routes;
    HttpAnswer fallback;
    bool hold = false;

  private:
    void Serve(QTcpSocket& socket) {
        const QByteArray head = socket.property("request").toByteArray() + socket.readAll();
        socket.setProperty("request", head);
        if (!head.contains("\r\n\r\n")) {
            return;
        }
        HttpRequest request;
        request.head = head;
        request.target = head.split(' ').value(1);
        const qsizetype mark = request.target.indexOf('?');
        request.path = request.target.left(mark);
        request.query = mark < 0 ? QByteArray() : request.target.mid(mark + 1);
        requests_ << request;
        HttpAnswer answer;
        if (handler) {
            answer = handler(request);
        } else {
            const auto found = routes.find(request.target);
            answer = found == routes.end() ? fallback : found->second;
        }
        if (hold || answer.held) {
            held_.emplace_back(&socket, answer);
            return;
        }
        Write(socket, answer);
    }

    static void Write(QTcpSocket& socket, const HttpAnswer& answer) {
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                           (answer.status == 200 ? " OK" : " Not Found") + "\r\n";
        reply += "Content-Type: " + answer.content_type + "\r\n";
        reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n";
        socket.write(reply + answer.body);
        socket.disconnectFromHost();
    }

    QList<HttpRequest> requests_;
    std::vector<std::pair<QPointer<QTcpSocket>, HttpAnswer>> held_;
    bool connected_ = false;
    QTcpServer server_;  // last, so it and its connections go first
};

// A port on 127.0.0.1 where nothing listens: one the system just handed out and took back.
inline quint16 RefusingPort() {
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost, 0)) {
        qFatal("no free port");
    }
    return closed.serverPort();
}

// A server root on 127.0.0.1 where nothing listens: pages fail at once, addresses are kept.
inline std::string RefusingRoot() {
    return "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/";
}

}  // namespace velandor::test
