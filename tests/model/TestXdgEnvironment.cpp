/*
 * Checks that relative paths in the XDG variables are dropped before they can decide where files
 * go. The data-driven test sets one variable, calls ignoreRelativePaths and compares what is left
 * in the environment and what was logged. The other test starts the real application as a child
 * process and looks at where its cache ended up. The first changes this process's own environment
 * and must put it back; the second hands its changes to the child alone.
 */
#include "LogCapture.h"
#include "TestData.h"
#include "model/XdgEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tembrel;

class TestXdgEnvironment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void relativePathsAreDropped_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("kept"); // empty: unset
        QTest::addColumn<QString>("line");    // empty: nothing logged

        const QString ignoring = "[XdgEnvironment] ignoring %1: not an absolute path";
        const QString entries = "[XdgEnvironment] ignoring the relative entries of %1";
        QTest::newRow("relative cache home") << QByteArray("XDG_CACHE_HOME") << QByteArray("rel/cache")
                                             << QByteArray() << ignoring.arg("XDG_CACHE_HOME");
        QTest::newRow("dot config home") << QByteArray("XDG_CONFIG_HOME") << QByteArray("./conf")
                                         << QByteArray() << ignoring.arg("XDG_CONFIG_HOME");
        QTest::newRow("relative runtime dir") << QByteArray("XDG_RUNTIME_DIR") << QByteArray("run")
                                              << QByteArray() << ignoring.arg("XDG_RUNTIME_DIR");
        QTest::newRow("absolute state home")
            << QByteArray("XDG_STATE_HOME") << QByteArray("/s/t") << QByteArray("/s/t") << QString();
        // The value splits into five entries: a, /usr/share, an empty one, b/c and /opt. The two
        // absolute ones stay in their order, and a single line is logged for the whole variable.
        QTest::newRow("mixed data dirs")
            << QByteArray("XDG_DATA_DIRS") << QByteArray("a:/usr/share::b/c:/opt")
            << QByteArray("/usr/share:/opt") << entries.arg("XDG_DATA_DIRS");
        // With no absolute entry left, the variable has to be unset, not set to an empty string.
        QTest::newRow("only relative config dirs") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("x:y")
                                                   << QByteArray() << entries.arg("XDG_CONFIG_DIRS");
        QTest::newRow("absolute data dirs")
            << QByteArray("XDG_DATA_DIRS") << QByteArray("/a:/b") << QByteArray("/a:/b") << QString();
    }
    void relativePathsAreDropped() {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, kept);
        QFETCH(QString, line);
        // Null if the variable is unset, empty but not null if it is set to nothing; the restoring
        // below relies on the difference.
        const QByteArray saved = qgetenv(variable.constData());
        qputenv(variable.constData(), value);
        test::LogCapture log;
        XdgEnvironment::ignoreRelativePaths();
        const bool isSet = qEnvironmentVariableIsSet(variable.constData());
        const QByteArray now = qgetenv(variable.constData());
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the changed value to the next row.
        if (saved.isNull())
            qunsetenv(variable.constData());
        else
            qputenv(variable.constData(), saved);
        // Checked apart from the value, since a null and an empty QByteArray compare equal.
        QCOMPARE(isSet, !kept.isEmpty());
        QCOMPARE(now, kept);
        QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
    }

    // The application itself: a relative XDG_CACHE_HOME must not put the cache in the folder
    // it was started from.
    void theApplicationKeepsItsCacheOutOfTheCurrentFolder() {
        const QString home = test::freshTestFolder("home");
        const QString current = test::freshTestFolder("current");
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_CACHE_HOME", "relative-cache");
        // With neither variable set, the child has no display to connect to, so the command has to
        // work without one.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        app.setProcessEnvironment(environment);
        app.setWorkingDirectory(current);
        app.start(TEMBREL_APP_PATH, {"cal", "2026-03", "--offline"});
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(app.readAllStandardError().contains("[XdgEnvironment] ignoring XDG_CACHE_HOME"));
        // Hidden entries count too, so a stray dot folder would also fail the test.
        QCOMPARE(QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // Once XDG_CACHE_HOME is dropped, the cache falls back to .cache under HOME, here a fresh
        // folder.
        QVERIFY(QFileInfo(home + "/.cache/tembrel/solar-term-2026.json").isFile());
    }
};

QTEST_GUILESS_MAIN(TestXdgEnvironment)
#include "TestXdgEnvironment.moc"
