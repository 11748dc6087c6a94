// The panel on a Wayland desktop as a user meets it: a headless sway with waybar as the tray host
// (tests/support/WaylandDesktop.h), tembrel started in it as after any start but the first, the
// tray icon clicked with sway's seat commands, the panel watched through sway's tree and grim's
// screenshots. The first click opens the card under the bar at the icon's side of the screen, a
// click elsewhere closes it, the icon opens and closes it, and a pinned panel stays. Run on Wayland
// (tembrel's own choice under sway), through XWayland (QT_QPA_PLATFORM=xcb), on scaled outputs,
// and on Wayland where neither XWayland nor sway's IPC is there to place the panel (it still
// opens and closes so). TEMBREL_PICTURES=folder keeps the screenshots.
#include "WaylandDesktop.h"
#include "design/Constants.h"
#include "design/TrayDayIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace tembrel;
using test::WaylandDesktop;

namespace {

const QString panelTitle = QStringLiteral("日历面板");
constexpr int barHeight = 30; // the desktop's waybar

QRect rectOf(const QJsonObject& node) {
    const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
    return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                 rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
}

// The tray icon in the bar, in layout points: the pixels of the icon's ink.
QRect trayIcon(const QImage& shot, double scale) {
    QRect found;
    const int barPixels = int(barHeight * scale);
    for (int y = 0; y < std::min(barPixels, shot.height()); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - TrayDayIcon::ink.red()) + std::abs(c.green() - TrayDayIcon::ink.green()) +
                    std::abs(c.blue() - TrayDayIcon::ink.blue()) <
                40)
                found |= QRect(x, y, 1, 1);
        }
    }
    return QRectF(QPointF(found.topLeft()) / scale, QSizeF(found.size()) / scale).toAlignedRect();
}

// How much a region of the layout changed between two screenshots: the mean difference of its
// pixels' channels, 0 to 255.
double change(const QImage& before, const QImage& after, const QRect& region, double scale) {
    const QRect pixels = QRectF(QPointF(region.topLeft()) * scale, QSizeF(region.size()) * scale).toRect();
    double sum = 0;
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); y += 3) {
        for (int x = pixels.left(); x <= pixels.right(); x += 3) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            sum += (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue())) /
                   3.0;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

bool copyFile(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    return QFile::copy(from, to) &&
           QFile::setPermissions(to,
                                 QFile::permissions(from) | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

} // namespace

class TestPanelWayland : public QObject {
    Q_OBJECT

    std::unique_ptr<WaylandDesktop> m_desktop;
    std::unique_ptr<QProcess> m_app;
    QString m_appPath;
    QString m_home;
    QProcessEnvironment m_environment;
    QString m_row;

    // The program and its modules where the desktop's user may run them, as they lie in the build.
    bool copyApplication() {
        const QString root = m_desktop->folder() + QStringLiteral("/app");
        m_appPath = root + QStringLiteral("/bin/tembrel");
        const QString modules =
            QDir::cleanPath(root + QStringLiteral("/bin/") + QStringLiteral(TEMBREL_MODULE_DIR_FROM_BIN));
        const QString builtModules =
            QDir::cleanPath(QFileInfo(QStringLiteral(TEMBREL_APP_PATH)).path() + QStringLiteral("/") +
                            QStringLiteral(TEMBREL_MODULE_DIR_FROM_BIN));
        if (!copyFile(QStringLiteral(TEMBREL_APP_PATH), m_appPath))
            return false;
        for (const QString& name : {QStringLiteral("tray.so"), QStringLiteral("online.so")}) {
            if (!copyFile(builtModules + QLatin1Char('/') + name, modules + QLatin1Char('/') + name))
                return false;
        }
        return true;
    }

    bool writeSettings(const QByteArray& contents) {
        const QString folder = m_home + QStringLiteral("/.config/tembrel");
        QDir().mkpath(folder);
        QFile settings(folder + QStringLiteral("/tembrel.conf"));
        const bool written =
            settings.open(QIODevice::WriteOnly) && settings.write(contents) == contents.size();
        settings.close();
        m_desktop->handOver(m_home);
        return written;
    }

    void prepareHome(const QString& platform) {
        m_home = m_desktop->folder() + QStringLiteral("/user");
        QVERIFY(QDir().mkpath(m_home + QStringLiteral("/.cache/tembrel")));
        // The holiday years from the project's data, so that nothing is downloaded.
        const QString data = qEnvironmentVariable("TEMBREL_SHARED_DATA") + QStringLiteral("/holiday-cn");
        const int year = QDate::currentDate().year();
        for (int y : {year, year + 1})
            QFile::copy(QStringLiteral("%1/%2.json").arg(data).arg(y),
                        QStringLiteral("%1/.cache/tembrel/holiday-%2.json").arg(m_home).arg(y));
        m_environment = m_desktop->sessionEnvironment();
        m_environment.insert(QStringLiteral("HOME"), m_home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
        m_environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home + QStringLiteral("/.local/state"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
        for (const char* name : {"TZ", "LANG", "LANGUAGE", "UBSAN_OPTIONS"}) {
            if (qEnvironmentVariableIsSet(name))
                m_environment.insert(QLatin1String(name), qEnvironmentVariable(name));
        }
        // Qt's Wayland plugin and its D-Bus tray icon keep their objects until the process ends
        // and free none of them: leaks are looked for in the other tests, not here.
        m_environment.insert(QStringLiteral("ASAN_OPTIONS"),
                             qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
        if (!platform.isEmpty())
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }

    bool startApp() {
        m_app =
            m_desktop->start(m_appPath, {}, m_environment, m_desktop->folder() + QStringLiteral("/app.log"));
        return m_app->state() == QProcess::Running;
    }

    // Stops tembrel as the desktop would, and checks that it ended well.
    void stopApp() {
        m_app->terminate();
        QVERIFY(m_app->waitForFinished(20000));
        if (m_app->exitCode() != 0)
            std::fputs(qPrintable(appLog()), stderr);
        QCOMPARE(m_app->exitCode(), 0);
        m_app.reset();
    }

    QString appLog() const {
        QFile log(m_desktop->folder() + QStringLiteral("/app.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QRect panel() const { return rectOf(m_desktop->visibleWindow(panelTitle)); }

    void keep(const QImage& shot, const char* what) const {
        const QString folder = qEnvironmentVariable("TEMBREL_PICTURES");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QString name = QStringLiteral("wayland-%1-%2.png").arg(m_row, QLatin1String(what));
        name.replace(QLatin1Char(' '), QLatin1Char('-'));
        shot.save(folder + QLatin1Char('/') + name);
    }

private Q_SLOTS:
    void cleanup() {
        if (m_app) {
            m_app->kill();
            m_app->waitForFinished(5000);
        }
        m_app.reset();
        m_desktop.reset();
    }

    void theTrayIconOpensThePanelUnderTheBarAndClicksElsewhereCloseIt_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("placed"); // by sway's IPC, or under XWayland
        QTest::newRow("wayland") << QString() << 1.0 << true;
        QTest::newRow("xwayland") << QStringLiteral("xcb") << 1.0 << true;
        QTest::newRow("wayland at scale 1.25") << QString() << 1.25 << true;
        QTest::newRow("wayland at scale 1.5") << QString() << 1.5 << true;
        QTest::newRow("wayland at scale 2") << QString() << 2.0 << true;
        QTest::newRow("xwayland at scale 2") << QStringLiteral("xcb") << 2.0 << true;
        // Neither XWayland nor sway's IPC: the compositor places the panel (sway: in the middle).
        QTest::newRow("wayland placed by the compositor") << QString() << 1.0 << false;
    }
    void theTrayIconOpensThePanelUnderTheBarAndClicksElsewhereCloseIt() {
        QFETCH(QString, platform);
        QFETCH(double, scale);
        QFETCH(bool, placed);
        m_row = QString::fromLatin1(QTest::currentDataTag());
        m_desktop = std::make_unique<WaylandDesktop>(WaylandDesktop::Options{scale});
        if (m_desktop->toolMissing())
            QFAIL(qPrintable(m_desktop->failure()));
        if (!m_desktop->failure().isEmpty())
            QSKIP(
                qPrintable(QStringLiteral("the Wayland desktop cannot start here: ") + m_desktop->failure()));
        QVERIFY(copyApplication());
        prepareHome(platform);
        if (!placed) {
            m_environment.remove(QStringLiteral("DISPLAY"));
            m_environment.remove(QStringLiteral("SWAYSOCK"));
        }
        QVERIFY(writeSettings("[General]\ndidLaunchBefore=true\n")); // not the first start
        QVERIFY(startApp());

        QImage closed;
        QRect icon;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         closed = m_desktop->screenshot();
                         icon = trayIcon(closed, scale);
                         return !icon.isEmpty();
                     },
                     20000),
                 qPrintable(appLog()));
        QTest::qWait(500); // waybar settles the icon's place
        closed = m_desktop->screenshot();
        icon = trayIcon(closed, scale);
        keep(closed, "closed");
        QVERIFY(panel().isEmpty());

        // The very first click opens it, under the bar at the icon's side of the screen.
        QVERIFY(m_desktop->click(icon.center()));
        QTRY_VERIFY2_WITH_TIMEOUT(!panel().isEmpty(), qPrintable(appLog()), 5000);
        QTest::qWait(800); // the entrance
        const QRect window = panel();
        const QRect card = window.adjusted(int(Constants::shadowMargin), int(Constants::shadowMarginTop),
                                           -int(Constants::shadowMargin), -int(Constants::shadowMargin));
        QVERIFY(icon.center().x() > 720);
        if (placed) {
            QVERIFY2(card.top() >= barHeight && card.top() <= barHeight + 10,
                     qPrintable(QStringLiteral("card at %1,%2").arg(card.x()).arg(card.y())));
            QVERIFY2(card.center().x() > 720,
                     qPrintable(QStringLiteral("card at %1,%2").arg(card.x()).arg(card.y())));
        } else {
            QVERIFY2(appLog().contains(QStringLiteral("合成器也不是 sway")), qPrintable(appLog()));
        }
        const QImage open = m_desktop->screenshot();
        keep(open, "open");
        QVERIFY(change(closed, open, card.adjusted(20, 20, -20, -20), scale) > 40); // the card shows there
        QVERIFY(change(closed, open, QRect(100, 200, 300, 400), scale) < 1);        // and nothing elsewhere

        // A click on the empty desktop closes it, and so does a second click on the icon.
        QVERIFY(m_desktop->click(QPoint(300, 500)));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isEmpty(), 5000);
        QTest::qWait(700);
        QVERIFY(m_desktop->click(icon.center()));
        QTRY_COMPARE_WITH_TIMEOUT(panel(), window, 5000);
        QTest::qWait(700);
        QVERIFY(m_desktop->click(icon.center()));
        QTRY_VERIFY_WITH_TIMEOUT(panel().isEmpty(), 5000);
        keep(m_desktop->screenshot(), "closed-again");
        stopApp();

        // Pinned, it opens by itself at the start and stays through clicks elsewhere and on the icon.
        QVERIFY(writeSettings("[General]\ndidLaunchBefore=true\nisPinned=true\n"));
        QVERIFY(startApp());
        QTRY_VERIFY2_WITH_TIMEOUT(!panel().isEmpty(), qPrintable(appLog()), 20000);
        QTest::qWait(800);
        QVERIFY(m_desktop->click(QPoint(300, 500)));
        QTest::qWait(700);
        QVERIFY(!panel().isEmpty());
        QVERIFY(m_desktop->click(icon.center()));
        QTest::qWait(700);
        QVERIFY(!panel().isEmpty());
        keep(m_desktop->screenshot(), "pinned");
        stopApp();
    }
};

QTEST_GUILESS_MAIN(TestPanelWayland)
#include "TestPanelWayland.moc"
