#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace tembrel::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests that need a real transport. It runs on the
// test's own event loop: answers are sent while the test waits (QSignalSpy::wait, QTRY_*).
class LocalHttpServer : public QObject {
public:
    struct Response {
        enum class Mode {
            answer,  // status line, headers and body at once
            silent,  // read the request, never answer
            trickle, // announce a large body, then send one byte every 50 ms
        };
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        Mode mode = Mode::answer;
        bool sendsLength = true; // false: the body's end is the connection's end

        static Response answer(int status, const QByteArray& body = {}) {
            return {status, body, {}, Mode::answer, true};
        }
        static Response ofMode(Mode mode) { return {200, {}, {}, mode, true}; }
        Response withHeader(const QByteArray& name, const QByteArray& value) const {
            Response copy = *this;
            copy.headers.append({name, value});
            return copy;
        }
        Response withoutLength() const {
            Response copy = *this;
            copy.sendsLength = false;
            return copy;
        }
    };

    LocalHttpServer();

    // Unrouted paths answer 404.
    void route(const QString& path, const Response& response);
    QUrl url(const QString& path) const;

    // The request heads (request line and headers), in arrival order.
    QList<QByteArray> requests() const { return m_requests; }

    // An address on 127.0.0.1 where nothing listens.
    static QUrl refusedUrl();

private:
    void accept();
    void read(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QByteArray& path);
    static void trickle(QTcpSocket* socket, int remaining);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QByteArray> m_requests;
};

} // namespace tembrel::test
