#include "shell/SingleInstance.h"

#include "model/SystemLog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace tembrel {

namespace {

// The running instance answers from its event loop, which may be busy for a moment (building the
// panel right after its own launch, a slow machine); giving up early would start nothing at all.
constexpr int answerTimeoutMsecs = 5000;
// The first instance may still be starting: it holds the lock before it listens.
constexpr int handOverPatienceMsecs = 5000;
constexpr int retryPauseMsecs = 50;
// A command is a few words; anything longer is not from us.
constexpr qint64 maximumMessageBytes = 4096;
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

QByteArray encode(const QStringList& command) {
    return QJsonDocument(QJsonArray::fromStringList(command)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> decode(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList command;
    for (const QJsonValue& word : document.array()) {
        if (!word.isString())
            return std::nullopt;
        command << word.toString();
    }
    return command;
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : std::move(folder)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readCommand(socket); });
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const {
    return QDir(m_folder).filePath(QStringLiteral("tembrel.socket"));
}

SingleInstance::Outcome SingleInstance::claim(const QStringList& command) {
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("tembrel.lock")));
    // Only a lock whose process is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return listen() ? Outcome::primary : Outcome::failed;
    if (m_lock->error() != QLockFile::LockFailedError) {
        // Without a usable lock there is no way to tell; running beats refusing to start.
        systemLog(QStringLiteral("[tembrel] 无法创建实例锁 %1，不检查是否已在运行").arg(m_lock->fileName()));
        m_lock.reset();
        return listen() ? Outcome::primary : Outcome::failed;
    }
    m_lock.reset();
    if (handOver(command))
        return Outcome::handedOver;
    systemLog(QStringLiteral("[tembrel] 已有实例在运行，但它没有应答"));
    return Outcome::failed;
}

bool SingleInstance::listen() {
    // A socket left behind by a crashed instance would make listening fail.
    QLocalServer::removeServer(socketPath());
    if (m_server.listen(socketPath()))
        return true;
    systemLog(QStringLiteral("[tembrel] 无法监听 %1：%2").arg(socketPath(), m_server.errorString()));
    return false;
}

bool SingleInstance::handOver(const QStringList& command) const {
    const QDeadlineTimer patience(handOverPatienceMsecs);
    while (!patience.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(answerTimeoutMsecs)) {
            socket.write(encode(command));
            if (!socket.waitForBytesWritten(answerTimeoutMsecs))
                return false;
            while (socket.bytesAvailable() < acknowledgement.size() &&
                   socket.waitForReadyRead(answerTimeoutMsecs)) {
            }
            return socket.readAll() == acknowledgement;
        }
        QThread::msleep(retryPauseMsecs);
    }
    return false;
}

void SingleInstance::readCommand(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maximumMessageBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(maximumMessageBytes).trimmed();
    const auto command = decode(line);
    if (!command) {
        systemLog(QStringLiteral("[tembrel] 忽略无法识别的实例消息（%1 字节）").arg(line.size()));
        socket->abort();
        return;
    }
    socket->write(acknowledgement);
    socket->disconnectFromServer();
    Q_EMIT commandReceived(*command);
}

} // namespace tembrel
