#include "LogCapture.h"
#include "ShellServices.h"
#include "TestData.h"
#include "panel/PanelController.h"
#include "preferences/AppSettings.h"
#include "shell/AppDelegate.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// A later launch of the real program, in the running instance's runtime folder.
int launchTembrel(const QString& runtimeFolder, const QStringList& arguments) {
    QProcess launch;
    launch.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    launch.setProcessEnvironment(environment);
    launch.start(QStringLiteral(TEMBREL_APP_PATH), arguments);
    QSignalSpy finished(&launch, &QProcess::finished);
    // Waiting through the event loop, so that the running instance can answer meanwhile.
    if (!finished.wait(30'000))
        return -1;
    return launch.exitCode();
}

} // namespace

// What later launches ask of the running instance: `tembrel --toggle` toggles the panel, a
// plain launch shows it.
class TestInstanceCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Not a first launch: the panel opens only when asked to.
        AppSettings::openStandardStore()->setValue(AppDelegate::didLaunchBeforeKey, true);
    }

    void laterLaunches() {
        const QString runtime = test::freshTestFolder(QStringLiteral("runtime"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        SingleInstance instance;
        QCOMPARE(instance.claim({}), SingleInstance::Outcome::primary);
        test::ShellServices services;
        AppDelegate delegate(services.make());
        delegate.listenTo(instance);
        delegate.applicationDidFinishLaunching();
        PanelController& panel = PanelController::shared();
        QVERIFY(!panel.isVisible());

        QCOMPARE(launchTembrel(runtime, {QStringLiteral("--toggle")}), 0);
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(launchTembrel(runtime, {QStringLiteral("--toggle")}), 0);
        QTRY_VERIFY(!panel.isVisible());

        // A plain launch only ever shows it.
        QCOMPARE(launchTembrel(runtime, {}), 0);
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(launchTembrel(runtime, {}), 0);
        QTest::qWait(100);
        QVERIFY(panel.isVisible());
        panel.hide();
        QTRY_VERIFY(!panel.isVisible());
    }

    void unknownCommands() {
        // Refused by the program itself, before any hand-over.
        QCOMPARE(launchTembrel(test::freshTestFolder(QStringLiteral("unused")), {QStringLiteral("--tggle")}),
                 2);

        // A command only another version would know reaches the instance and is let be.
        test::ShellServices services;
        AppDelegate delegate(services.make());
        delegate.applicationDidFinishLaunching();
        test::LogCapture log;
        delegate.handleCommand({QStringLiteral("--toggle"), QStringLiteral("--pinned")});
        QTest::qWait(100);
        QVERIFY(!PanelController::shared().isVisible());
        QVERIFY(log.contains(QStringLiteral("[tembrel] 忽略未知的实例命令：--toggle --pinned")));
    }
};

QTEST_MAIN(TestInstanceCommands)
#include "TestInstanceCommands.moc"
