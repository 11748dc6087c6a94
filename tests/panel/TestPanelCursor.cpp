/*
 * Checks the cursor code through what it leaves on disk: the tests act through PanelCursor::apply
 * or PanelCursorProbe, then read the trace file back and compare its lines. Since init() wipes the
 * trace directory before every test function and data row, line counts start from zero. The probe
 * tests let the event loop run for a few multiples of intervalMs between steps, because the probe
 * samples on its own schedule. The file tests first plant something at the trace path, such as a
 * link, a pipe or a nearly full file, and then log a line over it.
 */
#include "panel/CursorTraceFile.h"
#include "panel/PanelCursor.h"
#include "panel/PanelCursorProbe.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>

using namespace tembrel;

namespace {

// A file that can't be opened reads as empty, so a trace not yet written gives zero lines instead
// of an error.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Skipping empty parts drops the piece after the final newline, so the size of the list is the
// number of records.
QStringList traceLines() {
    return QString::fromUtf8(readAll(CursorTraceFile::path())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// lstat looks at the path itself and not at a link's target, so a link left in place can't pass
// with its target's mode. The mask drops the file type bits; a path that can't be examined gives
// 0, which matches none of the expected modes.
mode_t permissions(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

// The cursor the panel asks for, and its trace file, which must stay the user's own.
class TestPanelCursor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QDir(CursorTraceFile::directory()).removeRecursively();
        QGuiApplication::restoreOverrideCursor();
    }

    void applyWritesOneTraceLine_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QString>("record");
        // This row and the next share a point and differ in pinned alone, which shows that "over"
        // in the record also depends on pinning: the same (200, 580) gives true, then false.
        QTest::newRow("pinned, over the pill")
            << QPointF(200, 580) << false << true
            << QStringLiteral("apply point=(200.0, 580.0) size=(400.0, 600.0) over=true → openHand");
        QTest::newRow("unpinned, over the pill: the arrow")
            << QPointF(200, 580) << false << false
            << QStringLiteral("apply point=(200.0, 580.0) size=(400.0, 600.0) over=false → arrow");
        QTest::newRow("held and dragged off the pill")
            << QPointF(20.5, 100) << true << true
            << QStringLiteral("apply point=(20.5, 100.0) size=(400.0, 600.0) over=false → closedHand");
    }
    void applyWritesOneTraceLine() {
        QFETCH(QPointF, point);
        QFETCH(bool, pressed);
        QFETCH(bool, pinned);
        QFETCH(QString, record);
        PanelCursor::apply(point, QSizeF(400, 600), pressed, pinned);
        const QStringList lines = traceLines();
        QCOMPARE(lines.size(), 1);
        const QRegularExpression stamp(QStringLiteral("^\\[(\\d+\\.\\d+)\\] (.*)$"));
        const QRegularExpressionMatch match = stamp.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        // The stamp is in seconds with a fraction, hence the division of the milliseconds by 1000;
        // a minute of slack absorbs a slow run.
        QVERIFY(qAbs(match.captured(1).toDouble() - QDateTime::currentMSecsSinceEpoch() / 1000.0) < 60);
        QCOMPARE(match.captured(2), record);
    }

    // Over a shown window the probe logs a change once; with none shown it does not sample,
    // and a window that appears makes it catch up.
    void theProbeLogsAChangeOnceWhileAWindowIsShown() {
        PanelCursorProbe::start();
        // The closing bracket of the stamp anchors the filter to records that begin with "cursor
        // →", leaving out the "apply" lines.
        const auto cursorLines = [] { return traceLines().filter(QStringLiteral("] cursor → ")); };
        QTest::qWait(2 * PanelCursorProbe::intervalMs);
        QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
        QTest::qWait(3 * PanelCursorProbe::intervalMs);
        QCOMPARE(cursorLines().filter(QStringLiteral("closedHand")).size(), 0);

        QWidget window;
        window.resize(40, 40);
        window.show();
        QTest::qWait(3 * PanelCursorProbe::intervalMs);
        QCOMPARE(cursorLines().filter(QStringLiteral("cursor → closedHand mouse=(")).size(), 1);
        // Replaces the top of the override stack instead of pushing, so the single restore below
        // uncovers the plain arrow and not the closed hand again.
        QGuiApplication::changeOverrideCursor(Qt::OpenHandCursor);
        QTest::qWait(4 * PanelCursorProbe::intervalMs);
        QGuiApplication::restoreOverrideCursor();
        QTest::qWait(3 * PanelCursorProbe::intervalMs);
        QStringList lines = cursorLines();
        QCOMPARE(lines.filter(QStringLiteral("cursor → openHand mouse=(")).size(), 1);
        QVERIFY(lines.last().contains(QStringLiteral("cursor → arrow mouse=(")));
        QVERIFY(lines.last().contains(QRegularExpression(QStringLiteral(" active=(true|false)$"))));

        window.hide();
        QTest::qWait(2 * PanelCursorProbe::intervalMs);
        QGuiApplication::setOverrideCursor(Qt::OpenHandCursor);
        QTest::qWait(3 * PanelCursorProbe::intervalMs);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(cursorLines(), lines);
    }

    // Over a window the probe reads the cursor of the widget under the pointer; once the
    // pointer has left every window, the arrow again.
    void theProbeFollowsThePointerOntoAndOffAWindow() {
        PanelCursorProbe::start();
        const auto cursorLines = [] { return traceLines().filter(QStringLiteral("] cursor → ")); };
        QWidget window;
        window.setCursor(Qt::OpenHandCursor);
        window.setGeometry(100, 100, 60, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // For the geometry asked for, the centre is (129, 129); the later move goes to (159, 159)
        // + (200, 200) = (359, 359), well outside the window.
        QCursor::setPos(window.geometry().center());
        QTest::qWait(3 * PanelCursorProbe::intervalMs);
        QCOMPARE(cursorLines().filter(QStringLiteral("cursor → openHand mouse=(")).size(), 1);

        QCursor::setPos(window.geometry().bottomRight() + QPoint(200, 200));
        QTest::qWait(3 * PanelCursorProbe::intervalMs);
        QVERIFY(cursorLines().last().contains(QStringLiteral("cursor → arrow mouse=(")));
    }

    void theTraceIsPrivateAndFollowsNoLink() {
        QVERIFY(QDir().mkpath(CursorTraceFile::directory()));
        ::chmod(QFile::encodeName(CursorTraceFile::directory()).constData(), 0755);
        const QString victim = QDir::homePath() + QStringLiteral("/victim.txt");
        QFile target(victim);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("keep me");
        target.close();
        QVERIFY(QFile::link(victim, CursorTraceFile::path()));

        PanelCursorProbe::log(QStringLiteral("one"));
        QCOMPARE(readAll(victim), QByteArray("keep me"));
        QVERIFY(!QFileInfo(CursorTraceFile::path()).isSymLink());
        QCOMPARE(traceLines().size(), 1);
        QCOMPARE(permissions(CursorTraceFile::directory()), mode_t(0700));
        QCOMPARE(permissions(CursorTraceFile::path()), mode_t(0600));
        // The target lies in the home directory, outside the trace directory that init() clears,
        // so it has to be removed here.
        QFile::remove(victim);
    }

    void aTraceLeftReadableByOthersBecomesPrivate() {
        QVERIFY(QDir().mkpath(CursorTraceFile::directory()));
        QFile old(CursorTraceFile::path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("before\n");
        old.close();
        QCOMPARE(::chmod(QFile::encodeName(CursorTraceFile::path()).constData(), 0644), 0);
        PanelCursorProbe::log(QStringLiteral("after"));
        QCOMPARE(permissions(CursorTraceFile::path()), mode_t(0600));
        QCOMPARE(traceLines().size(), 2);
    }

    // Opening a pipe for writing normally blocks until a reader comes, so a log call that did so
    // would never return. The isFile check comes before traceLines(), which would otherwise open
    // the pipe for reading.
    void aPlantedPipeDoesNotHang() {
        QVERIFY(QDir().mkpath(CursorTraceFile::directory()));
        QCOMPARE(::mkfifo(QFile::encodeName(CursorTraceFile::path()).constData(), 0600), 0);
        PanelCursorProbe::log(QStringLiteral("after the pipe"));
        QVERIFY(QFileInfo(CursorTraceFile::path()).isFile());
        QCOMPARE(traceLines().size(), 1);
    }

    void aFullTraceStartsAfreshKeepingOnePreviousFile() {
        QVERIFY(QDir().mkpath(CursorTraceFile::directory()));
        // Leaves 10 bytes of room. The message alone is 21 characters, so the record would cross
        // the limit and the file has to be moved aside first, with the filler unchanged.
        const QByteArray filler(CursorTraceFile::rotationBytes - 10, 'x');
        QFile full(CursorTraceFile::path());
        QVERIFY(full.open(QIODevice::WriteOnly));
        full.write(filler);
        full.close();

        PanelCursorProbe::log(QStringLiteral("first of the new file"));
        const QString previous = CursorTraceFile::directory() + QLatin1Char('/') +
                                 QLatin1String(CursorTraceFile::previousFileName);
        QCOMPARE(readAll(previous), filler);
        QCOMPARE(traceLines().size(), 1);
        QVERIFY(traceLines().first().endsWith(QStringLiteral("] first of the new file")));

        // Below the limit lines are only appended.
        PanelCursorProbe::log(QStringLiteral("second"));
        QCOMPARE(traceLines().size(), 2);
        QCOMPARE(readAll(previous), filler);
    }

    // A relative value would make the trace's place depend on the working directory, so the
    // default under the home directory is expected instead.
    void aRelativeStateHomeIsIgnored() {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "relative/state");
        QCOMPARE(CursorTraceFile::directory(), QDir::homePath() + QStringLiteral("/.local/state/tembrel"));
        qputenv("XDG_STATE_HOME", saved);
    }
};

QTEST_MAIN(TestPanelCursor)
#include "TestPanelCursor.moc"
