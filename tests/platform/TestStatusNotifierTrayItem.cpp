/*
 * Tests the tray item over a real dbus-daemon, with the watcher faked either inside this process
 * or by a separate host program. initTestCase starts the daemon, keeps its address and registers
 * the tray's D-Bus types, on which the later cases depend. Each case opens its own connections
 * through connect(), so that item, watcher and client meet as separate peers on the bus, and
 * cleanup() closes them again. Between them the cases follow activation, recognition of the host,
 * published properties, clicks and the exported menu.
 */
#include "FakeStatusNotifierWatcher.h"
#include "platform/linux/DBusTrayTypes.h"
#include "platform/linux/StatusNotifierTrayItem.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>

using namespace tembrel;

class TestStatusNotifierTrayItem : public QObject {
    Q_OBJECT

private:
    QProcess m_daemon;
    // Read from the daemon's first output line; used for connections here and handed to the host
    // process through its environment.
    QString m_address;
    // Keeps counting across cases, because Qt hands back the existing connection when a name is
    // already in use. cleanup() must not reset it.
    int m_connections = 0;

    // The connections opened by the running case, which cleanup() closes by name.
    QStringList m_connectionNames;

    // The number makes each name unique: in a fresh run, connect("item") followed by
    // connect("watcher") gives "item1" and "watcher2".
    QDBusConnection connect(const QString& purpose) {
        m_connectionNames << purpose + QString::number(++m_connections);
        return QDBusConnection::connectToBus(m_address, m_connectionNames.last());
    }

private Q_SLOTS:
    void initTestCase() {
        // The bus dies with the test, also when the test is aborted.
        m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // Without forking, the daemon stays this process's direct child, so kill() and the death
        // signal reach it. The address goes to descriptor 1, its standard output, where readLine()
        // below picks it up.
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon is needed for this test");
        QVERIFY(m_daemon.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        registerDBusTrayTypes();
    }

    void cleanup() {
        // Each case starts on a bus without watcher or items of the previous one.
        for (const QString& name : std::as_const(m_connectionNames))
            QDBusConnection::disconnectFromBus(name);
        m_connectionNames.clear();
    }

    void cleanupTestCase() {
        m_daemon.kill();
        // Waits for the process to end, since destroying a QProcess that is still running draws a
        // warning and blocks.
        m_daemon.waitForFinished();
    }

    void withoutWatcherStaysInactiveUntilOneAppears() {
        StatusNotifierTrayItem item(connect(QStringLiteral("item")));
        // The spy is set up before a watcher exists, so the change to active cannot slip past it.
        QSignalSpy active(&item, &TextTrayItem::activeChanged);
        QTest::qWait(200);
        QVERIFY(!item.isActive());

        QDBusConnection watcherBus = connect(QStringLiteral("watcher"));
        test::FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.publish(watcherBus));
        QVERIFY(active.wait(5000));
        QVERIFY(item.isActive());
        // Comparing with a list of one entry also rules out a second registration of the same
        // item.
        QCOMPARE(watcher.registered, QStringList{item.serviceName()});

        // Only the name is given up while the connection stays open, so the item has to follow the
        // name's owner and not the connection.
        watcherBus.unregisterService(StatusNotifierTrayItem::watcherService());
        QTRY_VERIFY(!item.isActive());
    }

    void theHostIsKnownByTheProgramThatOwnsTheWatcher_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<TrayDisplay>("display");
        QTest::newRow("GNOME Shell") << QStringLiteral("gnome-shell") << TrayDisplay::iconAndLabel;
        // Longer than the 15 bytes the kernel keeps of a program's name.
        QTest::newRow("Ayatana indicators")
            << QStringLiteral("ayatana-indicator-application-service") << TrayDisplay::iconAndLabel;
        // The program looked at is the one owning the watcher's name, which is why Plasma's row
        // names kded6 and not the shell that draws the tray.
        QTest::newRow("Plasma") << QStringLiteral("kded6") << TrayDisplay::iconOnly;
        QTest::newRow("waybar") << QStringLiteral("waybar") << TrayDisplay::iconOnly;
        QTest::newRow("a host not known") << QStringLiteral("some-tray") << TrayDisplay::unknown;
    }

    void theHostIsKnownByTheProgramThatOwnsTheWatcher() {
        QFETCH(QString, program);
        QFETCH(TrayDisplay, display);
        StatusNotifierTrayItem item(connect(QStringLiteral("item")));
        QSignalSpy displays(&item, &TextTrayItem::hostDisplayChanged);
        // The host runs under the program's name: a link of that name to the fake host.
        const QTemporaryDir folder;
        const QString host = folder.filePath(program);
        QVERIFY(QFile::link(QStringLiteral(TEMBREL_FAKE_TRAY_HOST), host));
        QProcess hostProcess;
        hostProcess.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The host is a process of its own and learns of the private bus only through this
        // variable; without it, it would look for the session's real bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        hostProcess.setProcessEnvironment(environment);
        hostProcess.start(host, {});
        // The host's "ready" line is awaited first, so the waits below do not have to cover its
        // start-up time.
        QVERIFY(hostProcess.waitForReadyRead(10000));
        QCOMPARE(hostProcess.readLine().trimmed(), QByteArray("ready"));

        QTRY_VERIFY(item.isActive());
        // Becoming active and learning the program's name are waited for separately, as one need
        // not imply the other.
        QTRY_COMPARE(item.hostProgram(), program);
        QCOMPARE(item.hostDisplay(), display);
        // An unrecognised program leaves the display at unknown, so there is no change to
        // announce. A recognised one must be announced exactly once.
        QCOMPARE(displays.size(), display == TrayDisplay::unknown ? 0 : 1);

        hostProcess.kill();
        hostProcess.waitForFinished();
        // The bus frees the watcher's name when its owner dies. The item must then forget the
        // host, or the next one would inherit its display.
        QTRY_VERIFY(!item.isActive());
        QCOMPARE(item.hostDisplay(), TrayDisplay::unknown);
        QCOMPARE(item.hostProgram(), QString());
    }

    void publishesLabelToolTipIconsAndClicks() {
        QDBusConnection watcherBus = connect(QStringLiteral("watcher"));
        test::FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.publish(watcherBus));

        StatusNotifierTrayItem item(connect(QStringLiteral("item")));
        QTRY_VERIFY(item.isActive());
        QImage icon(22, 22, QImage::Format_ARGB32);
        // Each channel has its own value so that a wrong byte order shows: the pixel must be sent
        // as ff 10 20 30, while a little-endian machine holds it in memory as 30 20 10 ff.
        icon.fill(qRgba(0x10, 0x20, 0x30, 0xff));
        item.setIcons({icon});
        item.setToolTip(QStringLiteral("2026/09/08"));
        item.setLabel(QStringLiteral("2026/09/08"));

        const QString service = item.serviceName();
        QCOMPARE(test::statusItemProperty(watcherBus, service, QStringLiteral("XAyatanaLabel")).toString(),
                 QStringLiteral("2026/09/08"));
        QCOMPARE(test::statusItemProperty(watcherBus, service, QStringLiteral("Category")).toString(),
                 QStringLiteral("ApplicationStatus"));
        QCOMPARE(test::statusItemProperty(watcherBus, service, QStringLiteral("Status")).toString(),
                 QStringLiteral("Active"));
        // Structured properties arrive still marshalled in a QDBusArgument and are unpacked with
        // the stream operators of the tray types. The icon list below is read the same way.
        DBusToolTip toolTip;
        test::statusItemProperty(watcherBus, service, QStringLiteral("ToolTip")).value<QDBusArgument>() >>
            toolTip;
        QCOMPARE(toolTip.title, QStringLiteral("2026/09/08"));
        DBusIconPixmapList icons;
        test::statusItemProperty(watcherBus, service, QStringLiteral("IconPixmap")).value<QDBusArgument>() >>
            icons;
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons.first().width, 22);
        QCOMPARE(icons.first().data.left(4), QByteArray("\xff\x10\x20\x30", 4)); // ARGB, network order

        // A label change is announced with the new text.
        QVERIFY(watcherBus.connect(
            service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("XAyatanaNewLabel"), this, SLOT(labelAnnounced(QString, QString))));
        item.setLabel(QStringLiteral("9月8日"));
        QTRY_COMPARE(m_announcedLabel, QStringLiteral("9月8日"));

        QSignalSpy activated(&item, &TextTrayItem::activated);
        QSignalSpy menuRequested(&item, &TextTrayItem::contextMenuRequested);
        QDBusMessage activate = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                               QStringLiteral("org.kde.StatusNotifierItem"),
                                                               QStringLiteral("Activate"));
        activate << 120 << 8;
        // The item that answers lives on this very thread. A plain blocking call would keep it
        // from answering, so the thread has to go on serving while it waits.
        test::callWhileServing(watcherBus, activate);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toPoint(), QPoint(120, 8));
        QDBusMessage contextMenu = QDBusMessage::createMethodCall(
            service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("ContextMenu"));
        contextMenu << 5 << 6;
        test::callWhileServing(watcherBus, contextMenu);
        QCOMPARE(menuRequested.size(), 1);
        QCOMPARE(activated.size(), 1); // the right button never toggles
    }

    // Where the host says the click was: a point on the screen, or (waybar 0.9) one in the icon's
    // own widget, which would put the panel in the screen's top-left corner and is dropped.
    void theHostsClickPointIsTakenForTheScreensWhereItCanBe_data() {
        // QPoint() equals (0, 0) and stands for no usable point. In these rows a point is dropped
        // when both coordinates lie between 0 and 63, as (11, 14) and (63, 63) do. One coordinate
        // outside that range is enough to keep it: (70, 12), (20, 880) and (-30, 10) pass
        // unchanged.
        QTest::addColumn<QPoint>("host");
        QTest::addColumn<QPoint>("emitted");
        QTest::newRow("in a bar at the top right") << QPoint(1400, 14) << QPoint(1400, 14);
        QTest::newRow("in a bar at the bottom left") << QPoint(20, 880) << QPoint(20, 880);
        QTest::newRow("at the left of a bar at the top") << QPoint(70, 12) << QPoint(70, 12);
        QTest::newRow("on an output left of the first") << QPoint(-30, 10) << QPoint(-30, 10);
        QTest::newRow("in the icon's widget") << QPoint(11, 14) << QPoint();
        QTest::newRow("in a large icon's widget") << QPoint(63, 63) << QPoint();
        QTest::newRow("no point at all") << QPoint(0, 0) << QPoint();
    }
    void theHostsClickPointIsTakenForTheScreensWhereItCanBe() {
        QFETCH(QPoint, host);
        QFETCH(QPoint, emitted);
        QDBusConnection watcherBus = connect(QStringLiteral("watcher"));
        test::FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.publish(watcherBus));
        StatusNotifierTrayItem item(connect(QStringLiteral("item")));
        QTRY_VERIFY(item.isActive());
        QSignalSpy activated(&item, &TextTrayItem::activated);
        QDBusMessage activate = QDBusMessage::createMethodCall(
            item.serviceName(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        activate << host.x() << host.y();
        test::callWhileServing(watcherBus, activate);
        // A dropped point does not drop the click: the signal still comes once, with the null
        // point in its place.
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toPoint(), emitted);
    }

    // No watcher is published here, so the menu has to be readable and clickable on the item's own
    // connection without a tray host.
    void exportsTheMenu() {
        QDBusConnection clientBus = connect(QStringLiteral("client"));
        StatusNotifierTrayItem item(connect(QStringLiteral("item")));
        QMenu menu;
        QAction* preferences = menu.addAction(QStringLiteral("偏好设置"));
        preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QAction* pin = menu.addAction(QStringLiteral("置顶窗口"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("退出 tembrel"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        item.setMenu(&menu);

        auto layout = [&] {
            QDBusMessage get = QDBusMessage::createMethodCall(item.serviceName(), QStringLiteral("/MenuBar"),
                                                              QStringLiteral("com.canonical.dbusmenu"),
                                                              QStringLiteral("GetLayout"));
            // Asks for the layout from the root item 0, with -1 for unlimited depth and an empty
            // list for all properties. The reply holds the revision first and the layout second,
            // hence argument 1.
            get << 0 << -1 << QStringList();
            const QDBusMessage reply = test::callWhileServing(clientBus, get);
            DBusMenuLayoutItem root;
            reply.arguments().value(1).value<QDBusArgument>() >> root;
            return root;
        };
        DBusMenuLayoutItem root = layout();
        // Three actions and the separator, in the order they were added, so the separator is child
        // 2.
        QCOMPARE(root.children.size(), 4);
        QCOMPARE(root.children.at(0).properties.value(QStringLiteral("label")).toString(),
                 QStringLiteral("偏好设置"));
        DBusMenuShortcut shortcut;
        root.children.at(0).properties.value(QStringLiteral("shortcut")).value<QDBusArgument>() >> shortcut;
        // A shortcut is a list of key presses, each a list of key names. Ctrl with the comma key
        // is one press of two names, and the key is spelled "comma" instead of the character.
        QCOMPARE(shortcut, (DBusMenuShortcut{{QStringLiteral("Control"), QStringLiteral("comma")}}));
        QCOMPARE(root.children.at(2).properties.value(QStringLiteral("type")).toString(),
                 QStringLiteral("separator"));

        // A changed title reaches the host with a new layout revision.
        QSignalSpy pinTriggered(pin, &QAction::triggered);
        pin->setText(QStringLiteral("取消置顶"));
        // The layout is fetched again, because root still holds the old title.
        QCOMPARE(layout().children.at(1).properties.value(QStringLiteral("label")).toString(),
                 QStringLiteral("取消置顶"));

        QDBusMessage click =
            QDBusMessage::createMethodCall(item.serviceName(), QStringLiteral("/MenuBar"),
                                           QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        // The id comes from the layout fetched before the title changed, so an action has to keep
        // its id across revisions. The event's data must travel as a D-Bus variant, which the
        // QDBusVariant wrapper ensures; the last argument is the timestamp.
        click << root.children.at(1).id << QStringLiteral("clicked")
              << QVariant::fromValue(QDBusVariant(QString())) << 0u;
        test::callWhileServing(clientBus, click);
        // Retried, as the action may be triggered only after the call has been answered.
        QTRY_COMPARE(pinTriggered.size(), 1);
    }

public Q_SLOTS:
    // The bus connection finds this slot by its signature, so its parameters must match the SLOT()
    // text. It is public because Qt Test runs private slots as test cases.
    void labelAnnounced(const QString& label, const QString&) { m_announcedLabel = label; }

private:
    // The text of the latest announcement, which the label test polls until the new label arrives.
    QString m_announcedLabel;
};

// QTEST_MAIN creates a full QApplication here, which the QMenu in the menu test requires.
QTEST_MAIN(TestStatusNotifierTrayItem)
#include "TestStatusNotifierTrayItem.moc"
