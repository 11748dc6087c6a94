#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tembrel::test {

// A minimal HTTP/1.1 server on 127.0.0.1 for tests: canned responses by path, a record of the
// requests, and the misbehaviours a real network shows (silence, a body cut short, an endless
// trickle, a body whose length is never announced).
class LocalHttpServer {
public:
    enum class Behaviour {
        answer,
        silent,
        cutShort,
        trickle,     // a large body announced, then one byte every 50 ms
        unannounced, // no Content-Length: the body ends with the connection
    };
    struct Response {
        int status = 200;
        QByteArray body;
        Behaviour behaviour = Behaviour::answer;
        QByteArray location; // sent as Location when set
    };

    LocalHttpServer() {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { acceptAll(); });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void serve(const QByteArray& path, Response response) { m_responses.insert(path, std::move(response)); }
    // One more header line ("Name: value") in every answer for the path.
    void addHeader(const QByteArray& path, const QByteArray& line) { m_headers[path] += line + "\r\n"; }
    // Paths in the order they were requested.
    QStringList requests() const { return m_requests; }
    QList<QByteArray> lastRequestHeaders() const { return m_lastHeaders; }
    void clearRequests() { m_requests.clear(); }

private:
    void acceptAll() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (buffer->contains("\r\n\r\n"))
                    answer(socket, *buffer);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket* socket, const QByteArray& request) {
        const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
        const QByteArray path = lines.value(0).split(' ').value(1);
        m_requests.append(QString::fromLatin1(path));
        m_lastHeaders = lines.mid(1);
        const Response response = m_responses.value(
            path, Response{404, "<html><body><h1>404 Not Found</h1></body></html>", Behaviour::answer, {}});
        if (response.behaviour == Behaviour::silent)
            return;
        const qsizetype announced = response.behaviour == Behaviour::cutShort  ? response.body.size() * 2
                                    : response.behaviour == Behaviour::trickle ? 100000
                                                                               : response.body.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
        if (response.behaviour != Behaviour::unannounced)
            head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
        head += "Connection: close\r\n";
        if (!response.location.isEmpty())
            head += "Location: " + response.location + "\r\n";
        head += m_headers.value(path);
        socket->write(head + "\r\n" + response.body);
        if (response.behaviour == Behaviour::trickle)
            trickle(socket, 400); // 20 s at most, far beyond any test's time-out
        else
            socket->disconnectFromHost();
    }

    static void trickle(QTcpSocket* socket, int remaining) {
        if (remaining == 0)
            return;
        // The socket is the timer's context: a closed connection stops the trickle.
        QTimer::singleShot(50, socket, [socket, remaining] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            socket->write("x");
            trickle(socket, remaining - 1);
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, Response> m_responses;
    QHash<QByteArray, QByteArray> m_headers;
    QStringList m_requests;
    QList<QByteArray> m_lastHeaders;
};

} // namespace tembrel::test
