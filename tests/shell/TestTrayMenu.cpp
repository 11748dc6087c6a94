#include "Pixels.h"
#include "design/LatinFont.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsColors.h"
#include "shell/TrayMenu.h"

#include <QTest>

using namespace tembrel;

// The tray's menu is drawn by Qt (XEmbed trays, and hosts that ask tembrel to open it) in the
// application's theme, whatever the desktop's palette.
class TestTrayMenu : public QObject {
    Q_OBJECT

    AppSettings& m_settings = AppSettings::shared();

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }
    void cleanup() { m_settings.setThemeMode(AppThemeMode::light); }

    void followsTheApplicationsTheme_data() {
        QTest::addColumn<AppThemeMode>("mode");
        QTest::newRow("dark") << AppThemeMode(AppThemeMode::dark);
        QTest::newRow("light") << AppThemeMode(AppThemeMode::light);
    }

    void followsTheApplicationsTheme() {
        QFETCH(AppThemeMode, mode);
        m_settings.setThemeMode(mode == AppThemeMode::dark ? AppThemeMode::light : AppThemeMode::dark);
        TrayMenu menu;
        menu.addAction(QStringLiteral("偏好设置"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("退出 tembrel"));
        // Changed while the menu exists, as from the settings window.
        m_settings.setThemeMode(mode);
        menu.popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const SettingsColors colors(mode.resolvedColorScheme());
        QCOMPARE(menu.palette().color(QPalette::Window), colors.surface);
        QCOMPARE(menu.palette().color(QPalette::WindowText), colors.textPrimary);
        const QImage image = menu.grab().toImage();
        const int pixels = image.width() * image.height();
        // The style may lighten the menu's base a little.
        QVERIFY(test::countPixels(image, colors.surface, 10) > pixels / 2);
        QVERIFY(test::countPixels(image, colors.textPrimary, 40) > 30);
        menu.close();
    }
};

QTEST_MAIN(TestTrayMenu)
#include "TestTrayMenu.moc"
