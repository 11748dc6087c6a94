#include "TestData.h"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace tembrel;

namespace {

const char* claimOption = "--claim-in";
const char* crashOption = "--claim-and-hang-in";

// A later launch: this test program started again, claiming the instance in the folder.
int launchAgain(const QString& folder, const QStringList& command) {
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedChannels);
    launch.start(QCoreApplication::applicationFilePath(), QStringList{claimOption, folder} + command);
    QSignalSpy finished(&launch, &QProcess::finished);
    // Waiting through the event loop, so that the first instance can answer meanwhile.
    if (!finished.wait(10'000))
        return -1;
    return launch.exitCode();
}

// An instance that crashes: this test program claims the folder, then is killed.
void crashAnInstance(const QString& folder) {
    QProcess instance;
    instance.start(QCoreApplication::applicationFilePath(), {crashOption, folder});
    QVERIFY(instance.waitForStarted());
    QVERIFY(instance.waitForReadyRead(10'000)); // it says when it holds the instance
    instance.kill();
    QVERIFY(instance.waitForFinished());
    QVERIFY(QFile::exists(folder + QStringLiteral("/tembrel.lock")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/tembrel.socket")));
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void laterLaunchHandsOverItsCommand() {
        const QString folder = test::freshTestFolder(QStringLiteral("instance"));
        SingleInstance first(folder);
        QCOMPARE(first.claim({}), SingleInstance::Outcome::primary);
        QSignalSpy received(&first, &SingleInstance::commandReceived);

        QCOMPARE(launchAgain(folder, {}), 0);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList());

        QCOMPARE(launchAgain(folder, {"toggle", "面板"}), 0);
        QCOMPARE(received.count(), 2);
        QCOMPARE(received.at(1).at(0).toStringList(), (QStringList{"toggle", "面板"}));
    }

    void socketIsForTheOwnerOnly() {
        const QString folder = test::freshTestFolder(QStringLiteral("owner"));
        SingleInstance instance(folder);
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(instance.socketPath()).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & 0077, 0u);
    }

    void crashedInstanceIsTakenOver() {
        const QString folder = test::freshTestFolder(QStringLiteral("crashed"));
        crashAnInstance(folder);
        SingleInstance instance(folder);
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        QSignalSpy received(&instance, &SingleInstance::commandReceived);
        QCOMPARE(launchAgain(folder, {"again"}), 0);
        QCOMPARE(received.count(), 1);
    }

    void strangerMessagesAreDropped() {
        const QString folder = test::freshTestFolder(QStringLiteral("stranger"));
        SingleInstance instance(folder);
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        QSignalSpy received(&instance, &SingleInstance::commandReceived);
        for (const QByteArray& message :
             {QByteArray("{\"not\": \"a list\"}\n"), QByteArray("[1, 2]\n"), QByteArray(8192, 'x')}) {
            QLocalSocket socket;
            socket.connectToServer(instance.socketPath());
            QVERIFY(socket.waitForConnected(1000));
            socket.write(message);
            QSignalSpy closed(&socket, &QLocalSocket::disconnected);
            QVERIFY(closed.wait(2000));
        }
        QCOMPARE(received.count(), 0);
        // Still serving.
        QCOMPARE(launchAgain(folder, {}), 0);
        QCOMPARE(received.count(), 1);
    }

    void unansweredLockIsAFailure() {
        // Another live process (here: this one, through a second lock object) holds the
        // lock, but nobody listens.
        const QString folder = test::freshTestFolder(QStringLiteral("silent"));
        QLockFile held(folder + QStringLiteral("/tembrel.lock"));
        QVERIFY(held.tryLock(0));
        QCOMPARE(launchAgain(folder, {}), 1);
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String(claimOption)) {
        SingleInstance instance(arguments.at(2));
        switch (instance.claim(arguments.mid(3))) {
        case SingleInstance::Outcome::handedOver:
            return 0;
        case SingleInstance::Outcome::failed:
            return 1;
        case SingleInstance::Outcome::primary:
            return 3;
        }
    }
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String(crashOption)) {
        SingleInstance instance(arguments.at(2));
        if (instance.claim({}) != SingleInstance::Outcome::primary)
            return 1;
        std::puts("holding");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
