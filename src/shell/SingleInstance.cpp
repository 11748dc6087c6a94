#include "shell/SingleInstance.h"

#include "model/SystemLog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QThread>
#include <optional>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The longest path a socket address holds (sun_path ends with a zero byte).
constexpr qsizetype maximumSocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;
const QString lockName = QStringLiteral("tembrel.lock");
const QString socketName = QStringLiteral("tembrel.socket");

bool fitsSocketAddress(const QString& path) {
    return QFile::encodeName(path).size() <= maximumSocketPathBytes;
}

// A folder of this user's that nobody else may enter. The runtime folder is the environment's
// choice and may be a link; the folders the app makes must be real folders, or another user could
// swap a link planted in the shared temporary folder for one to a folder of theirs.
bool isPrivateFolder(const QString& path, bool followLinks) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    const int result =
        followLinks ? ::stat(encoded.constData(), &status) : ::lstat(encoded.constData(), &status);
    return result == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 0777) == 0700;
}

// A folder that was there before, open to others or someone else's, is not fixed up: whoever
// could enter it may have left a lock or a socket of theirs inside.
bool makePrivateFolder(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) == 0)
        ::chmod(encoded.constData(), 0700); // a umask that took away the owner's own rights
    return isPrivateFolder(path, false);
}

void logRefusedFolder(const QString& path) {
    systemLog(QStringLiteral("[tembrel] 不用 %1 存放实例锁：它不是本用户独占的文件夹").arg(path));
}

QString userFolderIn(const QString& base) {
    return base + QStringLiteral("/tembrel-") + QString::number(::geteuid());
}

// tembrel-<uid> in the temporary folder (TMPDIR when it is an absolute path, else /tmp).
QString temporaryFolder() {
    const QString temporary = qEnvironmentVariable("TMPDIR");
    return userFolderIn(QDir::isAbsolutePath(temporary) ? QDir::cleanPath(temporary)
                                                        : QStringLiteral("/tmp"));
}

QString cacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return {};
        base = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(base) + QStringLiteral("/tembrel/instance");
}

// The first private folder: the runtime folder, then the ones the app makes. A relative path
// would depend on the folder tembrel was started in, so it is never used.
QString lockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime, true))
            return QDir::cleanPath(runtime);
        logRefusedFolder(runtime);
    }
    QStringList made{temporaryFolder()};
    if (const QString cache = cacheFolder(); !cache.isEmpty() && QDir().mkpath(QFileInfo(cache).path()))
        made << cache;
    for (const QString& folder : made) {
        if (makePrivateFolder(folder))
            return folder;
        logRefusedFolder(folder);
    }
    return {};
}

// Beside the lock when the path fits in a socket address, else a name derived from the lock's
// folder (so that each runtime folder keeps an instance of its own) in a short private folder:
// the temporary folder's, or /tmp's when that one is long too.
QString socketPathFor(const QString& folder) {
    const QString beside = folder + u'/' + socketName;
    if (fitsSocketAddress(beside))
        return beside;
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    QStringList shortFolders{temporaryFolder(), userFolderIn(QStringLiteral("/tmp"))};
    shortFolders.removeDuplicates();
    for (const QString& shortFolder : shortFolders) {
        const QString path = shortFolder + u'/' + QString::fromLatin1(hash) + QStringLiteral(".socket");
        if (fitsSocketAddress(path) && makePrivateFolder(shortFolder))
            return path;
    }
    return {};
}

struct Places {
    QString lock;
    QString socket;
};

std::optional<Places> findPlaces() {
    const QString folder = lockFolder();
    if (folder.isEmpty()) {
        systemLog(QStringLiteral("[tembrel] 找不到本用户独占的文件夹存放实例锁，不检查是否已在运行"));
        return std::nullopt;
    }
    const QString socket = socketPathFor(folder);
    if (socket.isEmpty()) {
        systemLog(QStringLiteral("[tembrel] 实例套接字的路径过长，也没有可用的短路径，不检查是否已在运行"));
        return std::nullopt;
    }
    return Places{folder + u'/' + lockName, socket};
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    if (const auto places = findPlaces()) {
        m_lockPath = places->lock;
        m_socketPath = places->socket;
    }
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readCommand(socket); });
        }
    });
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::claim(const QStringList& command) {
    if (m_lockPath.isEmpty())
        return Outcome::primary;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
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
    QLocalServer::removeServer(m_socketPath);
    if (m_server.listen(m_socketPath))
        return true;
    systemLog(QStringLiteral("[tembrel] 无法监听 %1：%2").arg(m_socketPath, m_server.errorString()));
    return false;
}

bool SingleInstance::handOver(const QStringList& command) const {
    const QDeadlineTimer patience(handOverPatienceMsecs);
    while (!patience.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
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
