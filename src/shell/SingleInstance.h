#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace tembrel {

// One running application per user. The first launch holds a lock file and listens on a local
// socket; a later launch finds it there, hands over its command and exits. A crashed instance
// leaves a lock whose process is gone and a socket nobody answers; both are taken over.
//
// Both live in a folder that only this user can enter, so that nobody else can hold the lock or
// answer in tembrel's place: the runtime folder (XDG_RUNTIME_DIR) when it is such a folder, else
// tembrel-<uid> in the temporary folder, else tembrel/instance in the user's cache folder; the
// app makes the latter two with mode 0700 and refuses them when they are anyone else's. A socket
// path too long for a socket address becomes a short hashed name in tembrel-<uid> under the
// temporary folder.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        primary,    // this process is the instance now
        handedOver, // another instance took the command
        failed,     // another instance holds the lock but does not answer
    };

    // The folders come from the environment at construction.
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome claim(const QStringList& command);

    // Both empty when this user has no private folder; the instance then runs unchecked.
    QString lockPath() const { return m_lockPath; }
    QString socketPath() const { return m_socketPath; }

Q_SIGNALS:
    // A later launch's command (empty when it was started without one).
    void commandReceived(const QStringList& command);

private:
    bool listen();
    bool handOver(const QStringList& command) const;
    void readCommand(class QLocalSocket* socket);

    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

} // namespace tembrel
