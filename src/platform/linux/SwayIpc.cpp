/*
 * Talks to sway over a local socket, with a fresh connection for each request, and reads meaning
 * out of the JSON that comes back. request() frames and sends the payload, reads a header of fixed
 * size and, once that proves to be the matching answer, the payload whose length it gives. The two
 * parsers take such a payload and touch no socket. request() blocks its thread, and one deadline
 * covers all its steps.
 */
#include "platform/linux/SwayIpc.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <cstring>

namespace tembrel::SwayIpc {

namespace {

constexpr char magic[] = {'i', '3', '-', 'i', 'p', 'c'};
// 6 bytes of magic and two 32-bit numbers make 14. The magic is a list of letters without a
// closing zero, so sizeof counts just what goes on the wire.
constexpr qsizetype headerSize = sizeof(magic) + 2 * sizeof(quint32);
// sway answers at once; the panel must not wait long on a compositor that does not.
constexpr int answerWithinMsecs = 250;
constexpr quint32 largestReply = 1 << 20;

// i3's framing: the magic, then the payload's length and the message type, both in the
// machine's byte order.
QByteArray frame(Message type, const QByteArray& payload) {
    // A getWorkspaces request without payload is 14 bytes: the magic, length 0, type 1. The length
    // leaves out the header.
    const auto length = quint32(payload.size());
    const auto code = quint32(type);
    QByteArray bytes(magic, sizeof(magic));
    bytes.append(reinterpret_cast<const char*>(&length), sizeof(length));
    bytes.append(reinterpret_cast<const char*>(&code), sizeof(code));
    return bytes + payload;
}

// Data may arrive in pieces, so it waits until all `size` bytes are buffered, or gives up when the
// deadline passes or the socket closes. A size of 0 returns an empty array, not nullopt.
std::optional<QByteArray> readExactly(QLocalSocket& socket, qsizetype size, const QDeadlineTimer& deadline) {
    while (socket.bytesAvailable() < size) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    return socket.read(size);
}

} // namespace

QString socketPath() {
    return qEnvironmentVariable("SWAYSOCK");
}

std::optional<QByteArray> request(const QString& path, Message type, const QByteArray& payload) {
    if (path.isEmpty())
        return std::nullopt;
    // Started before connecting, so that the later steps get just the time that is left instead of
    // 250 ms each.
    const QDeadlineTimer deadline(answerWithinMsecs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(answerWithinMsecs))
        return std::nullopt;
    socket.write(frame(type, payload));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    const std::optional<QByteArray> header = readExactly(socket, headerSize, deadline);
    if (!header || !header->startsWith(QByteArray(magic, sizeof(magic))))
        return std::nullopt;
    quint32 length = 0;
    quint32 code = 0;
    // Copied rather than cast, since the length at offset 6 and the type at offset 10 need not be
    // aligned for a quint32.
    std::memcpy(&length, header->constData() + sizeof(magic), sizeof(length));
    std::memcpy(&code, header->constData() + sizeof(magic) + sizeof(length), sizeof(code));
    // A reply repeats the type of its request. The length is checked before it is used, as it
    // decides how much to wait for.
    if (code != quint32(type) || length > largestReply)
        return std::nullopt;
    return readExactly(socket, qsizetype(length), deadline);
}

std::optional<QList<QRect>> visibleWorkspaceAreas(const QByteArray& reply) {
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isArray())
        return std::nullopt;
    QList<QRect> areas;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject workspace = value.toObject();
        if (!workspace.value(QStringLiteral("visible")).toBool())
            continue;
        const QJsonObject rect = workspace.value(QStringLiteral("rect")).toObject();
        const QRect area(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                         rect.value(QStringLiteral("width")).toInt(),
                         rect.value(QStringLiteral("height")).toInt());
        // Missing fields read as 0, so a rectangle without a size ends here. One such workspace
        // voids the whole answer instead of leaving a partial list.
        if (area.isEmpty())
            return std::nullopt;
        areas << area;
    }
    if (areas.isEmpty())
        return std::nullopt;
    return areas;
}

bool commandsSucceeded(const QByteArray& reply) {
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    // An empty list means that no command ran, which must not pass for success.
    if (!document.isArray() || document.array().isEmpty())
        return false;
    for (const QJsonValue& value : document.array()) {
        if (!value.toObject().value(QStringLiteral("success")).toBool())
            return false;
    }
    return true;
}

} // namespace tembrel::SwayIpc
