// What a later launch (or anything else that reaches the socket) sends the running instance: it
// must not crash or stall it, and a command is taken only from a first line that is a JSON
// array of strings, those strings exactly, at most once per connection.
#include "FuzzSupport.h"
#include "model/SystemLog.h"
#include "shell/SingleInstance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <sys/stat.h>

using namespace tembrel;
using fuzz::require;

namespace {

SingleInstance* g_instance = nullptr;
QList<QStringList> g_received;

// The strings of the first line when it is a JSON array of nothing but strings.
std::optional<QStringList> arrayOfStrings(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isArray())
        return std::nullopt;
    QStringList words;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        words << value.toString();
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    const QString runtime = fuzz::scratchFolder("instance");
    require(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    setLogSinkForTesting([](const QString&) {}); // one line per refused message
    g_instance = new SingleInstance;
    require(g_instance->claim({}) == SingleInstance::Outcome::primary && !g_instance->socketPath().isEmpty());
    QObject::connect(g_instance, &SingleInstance::commandReceived,
                     [](const QStringList& command) { g_received.append(command); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    g_received.clear();
    // The instance reads from its event loop, which runs here: a few turns to accept, read and
    // answer, then the client leaves, and a few more for what the instance still had to read.
    const auto turns = [] {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::processEvents();
    };
    {
        QLocalSocket client;
        client.connectToServer(g_instance->socketPath());
        require(client.waitForConnected(1000));
        client.write(bytes);
        client.flush();
        turns();
        client.abort();
    }
    turns();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    require(g_received.size() <= 1);
    if (!g_received.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        require(end >= 0);
        require(arrayOfStrings(bytes.left(end).trimmed()) == g_received.first());
    }
    return 0;
}
