/*
 * Serves canned HTTP answers on the loopback address. Each accepted socket collects bytes until a
 * request head is complete; the head is recorded, its path is looked up among the routes, and the
 * answer is written, withheld or trickled out. Everything runs from socket and timer signals, so
 * the thread's event loop must run for a request to be answered.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace tembrel::test {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 304:
        return "Not Modified";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    // With no port given, the system picks a free one, which url() reads back from the server.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

void LocalHttpServer::route(const QString& path, const Response& response) {
    m_routes.insert(path.toUtf8(), response);
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

// Borrows a free port from the system and closes it again, so that a connection there finds no
// listener as long as nothing else takes the port.
QUrl LocalHttpServer::refusedUrl() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(port));
}

void LocalHttpServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The entry goes before the socket does, since a later socket could get the same
            // address and inherit old bytes.
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::read(QTcpSocket* socket) {
    QByteArray& pending = m_pending[socket];
    pending.append(socket->readAll());
    // A head may arrive in pieces; until its blank line is there, the bytes stay in the buffer for
    // the next read.
    const qsizetype headEnd = pending.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = pending.left(headEnd);
    // This also drops whatever followed the head, so a request body is neither recorded nor looked
    // at.
    pending.clear();
    m_requests.append(head);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // "GET /a HTTP/1.1" gives "/a". A query string stays part of the path, and the route must
    // match it exactly.
    respond(socket, requestLine.value(1));
}

void LocalHttpServer::respond(QTcpSocket* socket, const QByteArray& path) {
    const Response response = m_routes.value(path, Response::answer(404, "not found"));
    // Nothing is written and the socket stays open, so the client waits until it gives up.
    if (response.mode == Response::Mode::silent)
        return;
    const bool trickling = response.mode == Response::Mode::trickle;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                     "\r\nConnection: close\r\n";
    // A trickling answer announces 100000 bytes but sends 400 at most, so the client never sees it
    // complete. Without a length, the closing connection marks the end of the body.
    if (response.sendsLength)
        out += "Content-Length: " + QByteArray::number(trickling ? 100000 : response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    socket->write(out);
    if (trickling) {
        trickle(socket, 400); // 20 s at most, far beyond any test's time-out
        return;
    }
    socket->write(response.body);
    // Qt closes the connection only after the bytes still queued have been written.
    socket->disconnectFromHost();
}

void LocalHttpServer::trickle(QTcpSocket* socket, int remaining) {
    // When the count runs out the connection is left open, with the announced body still
    // unfinished.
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

} // namespace tembrel::test
