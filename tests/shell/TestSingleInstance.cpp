/*
 * Checks that one process holds the instance while later ones hand over their command and leave.
 * This program plays both sides: started with one of two options, main() claims the instance and
 * reports by exit code or output; otherwise it runs the tests. The processes find each other
 * through environment variables, which children inherit, so each test sets its folders before the
 * first claim or launch. The running instance lives in the test's own thread and can answer only
 * while that thread's event loop runs.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace tembrel;

namespace {

// main() looks for these as the first argument, before QTest gets to parse the command line.
const char* claimOption = "--claim";
const char* hangOption = "--claim-and-hang";
// Someone else: the usual uid of "nobody".
constexpr uid_t strangerUid = 65534;

// The folders an instance may use, all inside one fresh folder of the test, announced for this
// process and the launches it starts: XDG_RUNTIME_DIR (a folder of mode 0700), TMPDIR and
// XDG_CACHE_HOME.
struct Folders {
    // The folder that was made, which is not always what XDG_RUNTIME_DIR says: some rows unset or
    // replace the variable afterwards.
    QString runtime;
    QString temporary;
    QString cache;

    // For uid 1000 this ends in /tembrel-1000. It has to match the name SingleInstance picks for
    // itself, and it is not created here, so a test can put something else in its place first.
    QString userFolder() const {
        return temporary + QStringLiteral("/tembrel-") + QString::number(::geteuid());
    }
};

// chmod is not subject to the umask, so the mode is exactly 0700 whatever the folder was created
// with.
bool makeOwnerOnly(const QString& path) {
    return ::chmod(QFile::encodeName(path).constData(), 0700) == 0;
}

// The length sets the runtime folder's name: 3 gives "rrr", 120 a path too long for a socket
// address.
Folders useFreshFolders(const QString& name, qsizetype runtimeNameLength = 3) {
    const QString root = test::freshTestFolder(QStringLiteral("instance-") + name);
    const Folders folders{root + u'/' + QString(runtimeNameLength, u'r'), root + QStringLiteral("/tmp"),
                          root + QStringLiteral("/cache")};
    for (const QString& folder : {folders.runtime, folders.temporary, folders.cache})
        QDir().mkpath(folder);
    // Only the runtime folder is closed to others; the other two keep the mode the umask gave
    // them, so privacy there has to come from a subfolder.
    makeOwnerOnly(folders.runtime);
    // These stay set after the test ends, which is why every test starts by calling this function.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folders.runtime));
    qputenv("TMPDIR", QFile::encodeName(folders.temporary));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folders.cache));
    return folders;
}

// lstat does not follow links, so a symbolic link to a private folder is not accepted. The mode
// must be exactly 0700; bits outside 0777, such as set-group-ID, are ignored.
bool isPrivateFolder(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

// Works only for root; the table test skips the rows that need it otherwise. lchown would change a
// link itself, not its target.
bool giveToStranger(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), strangerUid, strangerUid) == 0;
}

// A later launch: this test program started again, from another folder, claiming the instance.
int launchAgain(const QStringList& command) {
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedChannels);
    // A relative path would lead somewhere else from here, so the launch finds the instance only
    // if the lock's place does not depend on the working directory.
    launch.setWorkingDirectory(test::freshTestFolder(QStringLiteral("elsewhere")));
    launch.start(QCoreApplication::applicationFilePath(), QStringList{claimOption} + command);
    // If the program cannot be started, finished is never emitted and the wait runs out, giving
    // -1.
    QSignalSpy finished(&launch, &QProcess::finished);
    // Waiting through the event loop, so that the first instance can answer meanwhile.
    if (!finished.wait(10'000))
        return -1;
    // From main(): 0 for handed over, 1 for failed, 3 for having become the primary instance
    // itself.
    return launch.exitCode();
}

// An instance that crashes: this test program claims the instance, then is killed.
void crashAnInstance(const QString& runtime) {
    QProcess instance;
    instance.start(QCoreApplication::applicationFilePath(), {hangOption});
    QVERIFY(instance.waitForStarted());
    QVERIFY(instance.waitForReadyRead(10'000)); // it says when it holds the instance
    // Killed outright, the process runs no destructors, so its lock and socket files stay behind.
    instance.kill();
    QVERIFY(instance.waitForFinished());
    // Without these leftovers the takeover test would only be claiming an empty folder.
    QVERIFY(QFile::exists(runtime + QStringLiteral("/tembrel.lock")));
    QVERIFY(QFile::exists(runtime + QStringLiteral("/tembrel.socket")));
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void laterLaunchHandsOverItsCommand() {
        useFreshFolders(QStringLiteral("command"));
        SingleInstance first;
        QCOMPARE(first.claim({}), SingleInstance::Outcome::primary);
        QSignalSpy received(&first, &SingleInstance::commandReceived);

        QCOMPARE(launchAgain({}), 0);
        // Not polled: the command must have been received by the time the launch has ended.
        QCOMPARE(received.count(), 1);
        // A launch without arguments still counts as a command, an empty one.
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList());

        // The second argument is not ASCII, so it must survive both the command line and the
        // socket unchanged.
        QCOMPARE(launchAgain({"toggle", "面板"}), 0);
        QCOMPARE(received.count(), 2);
        QCOMPARE(received.at(1).at(0).toStringList(), (QStringList{"toggle", "面板"}));
    }

    // Wherever the runtime folder points, the lock and the socket end up in a folder only this
    // user can enter, the socket's path fits in a socket address, and a later launch from
    // another folder finds the one instance.
    void oneInstanceWhateverTheRuntimeFolder_data() {
        QTest::addColumn<QString>("runtime");       // private, long, unset, relative, open, stranger's
        QTest::addColumn<bool>("strangerFallback"); // tembrel-<uid> in TMPDIR is someone else's
        QTest::addColumn<bool>("strangerSocket");   // someone else listens at the socket's path
        QTest::addColumn<QString>("lockIn");        // runtime, temporary, cache
        QTest::addColumn<bool>("socketBesideLock"); // else a short name in TMPDIR's tembrel-<uid>

        QTest::newRow("private runtime folder") << "private" << false << false << "runtime" << true;
        // Only the socket moves to the short path; the lock stays in the runtime folder, where
        // every launch looks first.
        QTest::newRow("runtime path too long for a socket") << "long" << false << false << "runtime" << false;
        QTest::newRow("runtime folder unset") << "unset" << false << false << "temporary" << true;
        QTest::newRow("relative runtime path") << "relative" << false << false << "temporary" << true;
        QTest::newRow("runtime folder open to others") << "open" << false << false << "temporary" << true;
        QTest::newRow("runtime folder of someone else")
            << "stranger's" << false << false << "temporary" << true;
        // With neither the runtime folder nor the one in TMPDIR usable, lock and socket both go to
        // the cache.
        QTest::newRow("fallback folder of someone else") << "unset" << true << false << "cache" << true;
        QTest::newRow("socket left by someone else") << "private" << false << true << "runtime" << true;
    }
    void oneInstanceWhateverTheRuntimeFolder() {
        QFETCH(QString, runtime);
        QFETCH(bool, strangerFallback);
        QFETCH(bool, strangerSocket);
        QFETCH(QString, lockIn);
        QFETCH(bool, socketBesideLock);
        // Checked before any folder is made, so a skipped row leaves nothing behind.
        if ((strangerFallback || strangerSocket || runtime == "stranger's") && ::geteuid() != 0)
            QSKIP("only root can make a file someone else's");

        // 120 characters of folder name: far beyond what a socket address holds.
        const Folders folders = useFreshFolders(QStringLiteral("table"), runtime == "long" ? 120 : 3);
        // Has to come after useFreshFolders(), which sets the variable; the "private" and "long"
        // rows keep it as set there.
        if (runtime == "unset")
            qunsetenv("XDG_RUNTIME_DIR");
        else if (runtime == "relative")
            qputenv("XDG_RUNTIME_DIR", "run");
        else if (runtime == "open")
            QVERIFY(QFile::setPermissions(folders.runtime, QFile::permissions(folders.runtime) |
                                                               QFile::ReadOther | QFile::ExeOther));
        else if (runtime == "stranger's")
            QVERIFY(giveToStranger(folders.runtime));
        if (strangerFallback) {
            QVERIFY(QDir().mkdir(folders.userFolder()));
            // The mode is right and only the owner is wrong, so the row shows that ownership is
            // checked and not just permissions.
            QVERIFY(makeOwnerOnly(folders.userFolder()) && giveToStranger(folders.userFolder()));
        }
        int strangerConnections = 0;
        std::unique_ptr<QLocalServer> stranger;
        if (strangerSocket) {
            stranger = std::make_unique<QLocalServer>();
            // Takes the very path the instance will want for its own socket.
            QVERIFY(stranger->listen(folders.runtime + QStringLiteral("/tembrel.socket")));
            // The listener is still this process; giving the file away is what makes it look like
            // someone else's.
            QVERIFY(giveToStranger(stranger->fullServerName()));
            // Must stay at 0: neither the claim nor the later launch may connect to this socket.
            connect(stranger.get(), &QLocalServer::newConnection, this, [&] { ++strangerConnections; });
        }

        test::LogCapture log;
        SingleInstance first;
        QCOMPARE(first.claim({}), SingleInstance::Outcome::primary);
        const QString lockFolder = QFileInfo(first.lockPath()).path();
        const QString socketFolder = QFileInfo(first.socketPath()).path();
        const QString expectedLockFolder = lockIn == "runtime" ? folders.runtime
                                           : lockIn == "temporary"
                                               ? folders.userFolder()
                                               : folders.cache + QStringLiteral("/tembrel/instance");
        QCOMPARE(lockFolder, expectedLockFolder);
        // When the socket is not beside the lock, it is always expected in the folder under
        // TMPDIR.
        QCOMPARE(socketFolder, socketBesideLock ? lockFolder : folders.userFolder());
        QVERIFY(isPrivateFolder(lockFolder));
        QVERIFY(isPrivateFolder(socketFolder));
        // On Linux a socket address holds 108 bytes of path, and staying below that leaves room
        // for the closing null. The size is taken in encoded bytes, not characters.
        QVERIFY(QFile::encodeName(first.socketPath()).size() < 108);
        // A runtime folder that was not used says why.
        if (runtime != "unset" && runtime != "private" && runtime != "long")
            QVERIFY(log.contains(QStringLiteral("[tembrel] 不用 %1 存放实例锁：它不是本用户独占的文件夹")
                                     .arg(qEnvironmentVariable("XDG_RUNTIME_DIR"))));

        QSignalSpy received(&first, &SingleInstance::commandReceived);
        QCOMPARE(launchAgain({"toggle"}), 0);
        QCOMPARE(received.count(), 1);
        QCOMPARE(strangerConnections, 0);
    }

    void withoutAnyPrivateFolderItRunsUnchecked() {
        const Folders folders = useFreshFolders(QStringLiteral("nowhere"));
        qunsetenv("XDG_RUNTIME_DIR");
        // A relative cache path together with no HOME leaves no cache folder to fall back on.
        qputenv("XDG_CACHE_HOME", "cache");
        qunsetenv("HOME");
        // A plain file where the fallback folder would go: no folder can be made there.
        QVERIFY(test::writeTestFile(folders.userFolder(), "x"));
        test::LogCapture log;
        SingleInstance instance;
        // Being unable to lock does not stop the program: it still counts as primary, and the
        // empty lock path shows that nothing is held.
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        QVERIFY(instance.lockPath().isEmpty());
        QVERIFY(
            log.contains(QStringLiteral("[tembrel] 找不到本用户独占的文件夹存放实例锁，不检查是否已在运行")));
    }

    void socketIsForTheOwnerOnly() {
        useFreshFolders(QStringLiteral("owner"));
        SingleInstance instance;
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(instance.socketPath()).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        // 0077 covers the permissions of group and others; all of them must be off.
        QCOMPARE(status.st_mode & 0077, 0u);
    }

    void crashedInstanceIsTakenOver() {
        const Folders folders = useFreshFolders(QStringLiteral("crashed"));
        crashAnInstance(folders.runtime);
        SingleInstance instance;
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        QSignalSpy received(&instance, &SingleInstance::commandReceived);
        // The claim alone could succeed with a dead socket file still in place; a launch that gets
        // through proves that the new instance listens there.
        QCOMPARE(launchAgain({"again"}), 0);
        QCOMPARE(received.count(), 1);
    }

    void strangerMessagesAreDropped() {
        useFreshFolders(QStringLiteral("stranger"));
        SingleInstance instance;
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        QSignalSpy received(&instance, &SingleInstance::commandReceived);
        // A JSON value that is no list, a list that holds no strings, and a long run of bytes
        // without a line end. For the last, the instance must close the connection without waiting
        // for the line to finish.
        for (const QByteArray& message :
             {QByteArray("{\"not\": \"a list\"}\n"), QByteArray("[1, 2]\n"), QByteArray(8192, 'x')}) {
            QLocalSocket socket;
            socket.connectToServer(instance.socketPath());
            QVERIFY(socket.waitForConnected(1000));
            socket.write(message);
            // The instance can only react while the wait below runs the event loop, so a spy made
            // after the write still sees the disconnection.
            QSignalSpy closed(&socket, &QLocalSocket::disconnected);
            QVERIFY(closed.wait(2000));
        }
        QCOMPARE(received.count(), 0);
        // Still serving.
        QCOMPARE(launchAgain({}), 0);
        QCOMPARE(received.count(), 1);
    }

    void unansweredLockIsAFailure() {
        // Another live process (here: this one, through a second lock object) holds the
        // lock, but nobody listens.
        const Folders folders = useFreshFolders(QStringLiteral("silent"));
        // The lock belongs to a process that is alive, so the launch cannot treat it as left over
        // from a crash.
        QLockFile held(folders.runtime + QStringLiteral("/tembrel.lock"));
        QVERIFY(held.tryLock(0));
        // 1 is the failed outcome: the launch neither takes over the held lock nor claims to have
        // delivered its command.
        QCOMPARE(launchAgain({}), 1);
    }
};

int main(int argc, char* argv[]) {
    // Needed in every role: the local sockets work through its event loop, and arguments() reads
    // from it.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2 && arguments.at(1) == QLatin1String(claimOption)) {
        SingleInstance instance;
        // mid(2) drops the program's path and the option: "--claim toggle 面板" hands over just
        // "toggle" and "面板".
        switch (instance.claim(arguments.mid(2))) {
        case SingleInstance::Outcome::handedOver:
            return 0;
        case SingleInstance::Outcome::failed:
            return 1;
        case SingleInstance::Outcome::primary:
            // Differs from 0 and 1, so a launch that wrongly becomes a second primary fails every
            // test that expects either.
            return 3;
        }
    }
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String(hangOption)) {
        SingleInstance instance;
        if (instance.claim({}) != SingleInstance::Outcome::primary)
            return 1;
        std::puts("holding");
        // Output to a pipe is buffered; without the flush the parent would wait for this word
        // until its time ran out.
        std::fflush(stdout);
        // pause() returns after a handled signal, hence the loop. The instance stays in scope and
        // keeps its lock until the process is killed.
        for (;;)
            ::pause();
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
