#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace tembrel {

// One running application per user. The first launch holds a lock file and listens on a
// local socket in the user's runtime folder (owner-only); a later launch finds it there,
// hands over its command and exits. A crashed instance leaves a lock whose process is
// gone and a socket nobody answers; both are taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        primary,    // this process is the instance now
        handedOver, // another instance took the command
        failed,     // another instance holds the lock but does not answer
    };

    // The folder defaults to the user's runtime folder.
    explicit SingleInstance(QString folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome claim(const QStringList& command);

    QString socketPath() const;

Q_SIGNALS:
    // A later launch's command (empty when it was started without one).
    void commandReceived(const QStringList& command);

private:
    bool listen();
    bool handOver(const QStringList& command) const;
    void readCommand(class QLocalSocket* socket);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

} // namespace tembrel
