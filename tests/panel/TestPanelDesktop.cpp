// The panel on a real desktop: a private Xvfb with openbox and a tint2 panel whose system
// tray embeds tembrel's icon, driven by real input through the XTEST extension (xdotool) and
// watched from outside with xwininfo, as a user would meet it: a click on the icon opens the
// panel beside it, a click elsewhere closes it, a pinned panel stays and moves by its pill.
// The desktop has no compositor, so the panel's window is its card alone.
#include "VirtualDisplayTest.h"
#include "design/Constants.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace tembrel;

namespace {

const QString panelTitle = QStringLiteral("日历面板");

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

using test::xdotool;

bool clickAt(QPoint point, int button = 1) {
    return xdotool(test::mouseMoveTo(point) << QStringLiteral("click") << QString::number(button));
}

// A window as xwininfo sees it; empty when it is not mapped.
QRect mappedWindow(const QString& name) {
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-name"), name});
    if (!info.contains(QStringLiteral("Map State: IsViewable")))
        return QRect();
    const auto field = [&info](const char* label) {
        const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// The icon tint2 embedded: tembrel's window inside the panel, larger than the 1x1 helpers.
QRect trayIcon() {
    const QString tree = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QRegularExpression line(
        QStringLiteral("\"tembrel\": \\(\"tembrel\" "
                       "\"tembrel\"\\)\\s+(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    for (auto it = line.globalMatch(tree); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QRect icon(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                         match.captured(2).toInt());
        if (icon.width() > 1)
            return icon;
    }
    return QRect();
}

QRect tint2Panel() {
    return mappedWindow(QStringLiteral("tint2"));
}

// A program of the desktop, stopped (by its process id) when this goes away.
class Program {
public:
    Program(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, arguments);
        m_process.waitForStarted(10000);
    }
    ~Program() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString output() { return QString::fromUtf8(m_process.readAll()); }

private:
    QProcess m_process;
};

} // namespace

class TestPanelDesktop : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QProcessEnvironment m_environment;
    std::unique_ptr<Program> m_openbox;
    std::unique_ptr<Program> m_tint2;
    std::unique_ptr<Program> m_app;

    // tint2 with its tray at the bottom (its own default) or at the top of the screen.
    bool startDesktop(const QString& position) {
        m_tint2.reset();
        QFile source(QStringLiteral("/etc/xdg/tint2/tint2rc"));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        QString config = QString::fromUtf8(source.readAll());
        config.replace(QRegularExpression(QStringLiteral("(?m)^panel_position = .*$")),
                       QStringLiteral("panel_position = %1 center horizontal").arg(position));
        const QString path = m_work.filePath(QStringLiteral("tint2rc"));
        QFile target(path);
        if (!target.open(QIODevice::WriteOnly))
            return false;
        target.write(config.toUtf8());
        target.close();
        m_tint2 = std::make_unique<Program>(QStringLiteral("tint2"), QStringList{QStringLiteral("-c"), path},
                                            m_environment);
        return QTest::qWaitFor([] { return !tint2Panel().isEmpty(); }, 10000);
    }

    bool startApp() {
        m_app = std::make_unique<Program>(QStringLiteral(TEMBREL_APP_PATH), QStringList(), m_environment);
        if (!QTest::qWaitFor([] { return !trayIcon().isEmpty(); }, 15000))
            return false;
        // tint2 lays the icon out again once it has its size; clicks go where it stays.
        QRect settled;
        QElapsedTimer steady;
        return QTest::qWaitFor(
            [&] {
                const QRect now = trayIcon();
                if (now != settled || !steady.isValid()) {
                    settled = now;
                    steady.start();
                }
                return steady.elapsed() >= 500;
            },
            10000);
    }

    void stopApp() { m_app.reset(); }

    // Clicks the icon and waits for the panel. Should tint2 move the icon before the click
    // lands (it lays the tray out again when it pleases), the click goes again to where the icon
    // is now; a click on an icon that stayed put must open the panel by itself.
    bool clickOpensThePanel(QRect& icon, int timeout) {
        if (!clickAt(icon.center()))
            return false;
        const bool opened = QTest::qWaitFor(
            [&] {
                if (!mappedWindow(panelTitle).isEmpty())
                    return true;
                const QRect now = trayIcon();
                if (!now.isEmpty() && now != icon) {
                    qInfo() << "the icon moved from" << icon << "to" << now << "before the panel opened";
                    icon = now;
                    clickAt(icon.center());
                }
                return false;
            },
            timeout);
        if (!opened)
            qInfo() << "clicked the icon at" << icon << "; it is now at" << trayIcon();
        return opened;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        m_environment = QProcessEnvironment::systemEnvironment();
        // No session bus: the tray is tint2's XEmbed tray, which reports the icon's place.
        m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const QString home = m_work.filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        QDir().mkpath(m_work.filePath(QStringLiteral("run")));
        QFile::setPermissions(m_work.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("HOME"), home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        m_environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_work.filePath(QStringLiteral("run")));
        // Not the first launch: the panel waits for a click.
        QDir().mkpath(home + QStringLiteral("/.config/tembrel"));
        QFile settings(home + QStringLiteral("/.config/tembrel/tembrel.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\ndidLaunchBefore=true\n");
        settings.close();
        m_openbox = std::make_unique<Program>(QStringLiteral("openbox"),
                                              QStringList{QStringLiteral("--sm-disable")}, m_environment);
    }

    // What the program logged tells why a click went unanswered.
    void cleanup() {
        if (QTest::currentTestFailed() && m_app)
            qInfo().noquote() << "tembrel's output:" << m_app->output();
    }

    void cleanupTestCase() {
        m_app.reset();
        m_tint2.reset();
        m_openbox.reset();
    }

    void aClickOnTheIconOpensThePanelBesideItAndAClickElsewhereClosesIt_data() {
        QTest::addColumn<QString>("position");
        QTest::newRow("tray at the bottom") << QStringLiteral("bottom");
        QTest::newRow("tray at the top") << QStringLiteral("top");
    }
    void aClickOnTheIconOpensThePanelBesideItAndAClickElsewhereClosesIt() {
        QFETCH(QString, position);
        QVERIFY(startDesktop(position));
        QVERIFY(startApp());
        QRect icon = trayIcon();
        const QRect bar = tint2Panel();
        QVERIFY(mappedWindow(panelTitle).isEmpty());

        // The first opening in a new home also fills its font and solar-term caches: slow in a
        // sanitizer build on a busy machine.
        QVERIFY(clickOpensThePanel(icon, 20000));
        const QRect card = mappedWindow(panelTitle);
        QCOMPARE(card.size(), QSize(int(Constants::panelWidth), 600 - bar.height() - 32 - 48));
        // The frame centred on the icon's left edge, kept 40 points inside the screen's sides.
        const int frameX = qBound(40, icon.left() - int(Constants::panelWidth / 2), 800 - 360);
        QCOMPARE(card.x(), frameX + int(Constants::shadowMargin));
        if (position == QStringLiteral("bottom")) // the card stands on the bar
            QCOMPARE(card.bottom() + 1, bar.top());
        else // the frame hangs from under the bar
            QCOMPARE(card.top(), bar.bottom() + 1 + int(Constants::shadowMarginTop));

        // A click on the empty desktop closes it; the click is not taken from the desktop.
        const QPoint elsewhere(20, position == QStringLiteral("bottom") ? 40 : 560);
        QVERIFY(clickAt(elsewhere));
        QTRY_VERIFY_WITH_TIMEOUT(mappedWindow(panelTitle).isEmpty(), 5000);
        // Two presses on the icon within the double-click interval make a double click, which
        // the tray item leaves alone.
        QTest::qWait(1000);

        // The icon toggles: open, then closed by the icon itself, which does not reopen it.
        QVERIFY(clickAt(icon.center()));
        QTRY_VERIFY_WITH_TIMEOUT(!mappedWindow(panelTitle).isEmpty(), 5000);
        QTest::qWait(700);
        QVERIFY(clickAt(icon.center()));
        QTRY_VERIFY_WITH_TIMEOUT(mappedWindow(panelTitle).isEmpty(), 5000);
        QTest::qWait(700);
        QVERIFY(mappedWindow(panelTitle).isEmpty());
        stopApp();
    }

    void thePinnedPanelStaysAndMovesByItsPill() {
        QVERIFY(startDesktop(QStringLiteral("bottom")));
        QVERIFY(startApp());
        QRect icon = trayIcon();
        QVERIFY(clickOpensThePanel(icon, 5000));

        // The context menu's second item pins it: 偏好设置, 置顶窗口, 退出 tembrel.
        QVERIFY(clickAt(icon.center(), 3));
        QTest::qWait(500);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"),
                         QStringLiteral("Return")}));
        QTest::qWait(500);
        QVERIFY(!mappedWindow(panelTitle).isEmpty());
        const QPoint elsewhere(20, 40);
        QVERIFY(clickAt(elsewhere));
        QTest::qWait(700);
        const QRect pinned = mappedWindow(panelTitle);
        QVERIFY(!pinned.isEmpty());

        // The pill: the title bar's middle, at the top of the card.
        const QPoint pill = pinned.topLeft() + QPoint(pinned.width() / 2, int(Constants::titleBarHeight / 2));
        QVERIFY(xdotool(test::mouseMoveTo(pill) << QStringLiteral("mousedown") << QStringLiteral("1")
                                                << test::mouseMoveTo(pill - QPoint(30, 20))
                                                << test::mouseMoveTo(pill - QPoint(60, 40))
                                                << QStringLiteral("mouseup") << QStringLiteral("1")));
        QTRY_COMPARE_WITH_TIMEOUT(mappedWindow(panelTitle).topLeft(), pinned.topLeft() - QPoint(60, 40),
                                  5000);

        // The close button unpins it once it has gone.
        const QRect moved = mappedWindow(panelTitle);
        const QPoint close =
            moved.topLeft() + QPoint(int(Constants::titleBarCloseInset + Constants::titleBarCloseSize / 2),
                                     int(Constants::titleBarHeight / 2));
        QVERIFY(clickAt(close));
        QTRY_VERIFY_WITH_TIMEOUT(mappedWindow(panelTitle).isEmpty(), 5000);
        QTest::qWait(1000);
        QVERIFY(clickAt(icon.center()));
        QTRY_VERIFY_WITH_TIMEOUT(!mappedWindow(panelTitle).isEmpty(), 5000);
        QVERIFY(clickAt(elsewhere));
        QTRY_VERIFY_WITH_TIMEOUT(mappedWindow(panelTitle).isEmpty(), 5000);
        stopApp();
    }
};

int main(int argc, char** argv) {
    test::VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::puts("SKIP: Xvfb is not available; the panel is not tried on a desktop");
        return 0;
    }
    for (const char* tool : {"openbox", "tint2", "xdotool", "xwininfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("FAIL: %s is missing (scripts/install-deps.sh test)\n", tool);
            return 1;
        }
    }
    qputenv("DISPLAY", display.name());
    QCoreApplication app(argc, argv);
    TestPanelDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPanelDesktop.moc"
