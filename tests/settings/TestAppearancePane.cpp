/*
 * Drives the appearance settings pane with real clicks and checks what reaches the shared
 * settings, the stored values and the painted tiles. Each test function builds its own
 * AppearancePaneView, while AppSettings, AppNotifications and TrayPresentation are shared by the
 * whole process, so state left by one test can meet the next. Settings and tray display are set
 * before a pane is built when its starting state matters, and afterwards when the pane has to
 * follow a change. Checks on painting grab a tile into an image and count pixels close to the
 * icon's ink or the text colour.
 */
#include "ManualClock.h"
#include "Pixels.h"
#include "design/LatinFont.h"
#include "design/TrayDayIcon.h"
#include "platform/TrayPresentation.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "settings/AppearancePaneView.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsStyleTile.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsText.h"
#include "settings/SettingsThemeTile.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// Asks the tiles themselves, so a count of 1 together with isSelected() on the clicked tile shows
// that the others were deselected.
template <typename Tile> int selectedCount(const QList<Tile*>& tiles) {
    // count_if returns a signed difference type, and QCOMPARE wants the same type on both sides,
    // here int.
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [](Tile* t) { return t->isSelected(); }));
}

// The bounding box of the tray icon's ink in an image.
QRect inkBox(const QImage& image) {
    // A null rectangle adds nothing to a union, so an image without ink gives a box of width and
    // height 0.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test::near(image.pixelColor(x, y), TrayDayIcon::ink, 24)) {
                // Growing by single pixels reaches the outermost matches: ink at (4, 5) and (9, 7)
                // gives a box 6 wide and 3 high.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace

// The clock member lives as long as the test object, so the expected day 8 and weekday 周二 hold on
// whatever day the tests run.
class TestAppearancePane : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};
    AppSettings& m_settings = AppSettings::shared();

private Q_SLOTS:
    // When initTestCase() fails, QtTest runs none of the test functions.
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    // Runs before each test function and before each data row. The light theme matters to the
    // pixel checks, which compare with the colours of ColorScheme::light.
    void init() {
        m_settings.setThemeMode(AppThemeMode::light);
        m_settings.setMenuBarStyle(MenuBarStyle::plain);
        m_settings.setShowLunarInGrid(true);
        m_settings.setDateFormat(MenuBarDateFormat::monthDay);
    }

    void showsTheGroupsAndTheThemeNames() {
        AppearancePaneView pane;
        QStringList texts;
        for (const SettingsText* text : pane.findChildren<SettingsText*>()) {
            // The pane is not shown here, so isVisible() would be false for every text; isHidden()
            // singles out those hidden on purpose.
            if (!text->isHidden()) {
                texts.append(text->text());
            }
        }
        QCOMPARE(texts, QStringList({QStringLiteral("主题"), QStringLiteral("托盘图标样式"),
                                     QStringLiteral("日历"), QStringLiteral("显示农历 / 节气 / 节假日")}));
        QStringList themes;
        // Names are read through the accessibility interface, as a screen reader gets them. The
        // query takes a non-const object, hence the cast.
        for (const SettingsThemeTile* tile : pane.themeTiles()) {
            themes.append(QAccessible::queryAccessibleInterface(const_cast<SettingsThemeTile*>(tile))
                              ->text(QAccessible::Name));
        }
        QCOMPARE(themes,
                 QStringList({QStringLiteral("跟随系统"), QStringLiteral("浅色"), QStringLiteral("深色")}));
    }

    void exactlyOneThemeAndOneStyleAreSelected() {
        AppearancePaneView pane;
        pane.resize(344, pane.sizeHint().height());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.themeTiles()[0]->width(), pane.themeTiles()[2]->width());
        // init() set the light theme and the tiles run system, light, dark, so each click changes
        // the mode. The last one leaves dark, which the store is then expected to hold.
        for (SettingsThemeTile* tile : pane.themeTiles()) {
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(m_settings.themeMode(), tile->mode());
            QCOMPARE(selectedCount(pane.themeTiles()), 1);
            QVERIFY(tile->isSelected());
        }
        QCOMPARE(AppSettings::openStandardStore()->value(QStringLiteral("themeMode")).toString(),
                 QStringLiteral("深色"));
        // The first tile is the plain style that init() already chose, so its click also checks
        // that clicking a selected tile keeps it selected.
        for (SettingsStyleTile* tile : pane.styleTiles()) {
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(m_settings.menuBarStyle(), tile->style());
            QCOMPARE(selectedCount(pane.styleTiles()), 1);
            QVERIFY(tile->isSelected());
        }
    }

    void styleTilesPreviewTheTrayItemAsThisTrayShowsIt_data() {
        QTest::addColumn<TrayDisplay>("display");
        QTest::addColumn<QString>("label");
        // The label is the tray's text, weekday included; a tray that shows icons alone gets none.
        QTest::newRow("label host") << TrayDisplay::iconAndLabel << QStringLiteral("8 Sep 2026 周二");
        QTest::newRow("icon-only host") << TrayDisplay::iconOnly << QString();
        QTest::newRow("host not known") << TrayDisplay::unknown << QStringLiteral("8 Sep 2026 周二");
    }

    void styleTilesPreviewTheTrayItemAsThisTrayShowsIt() {
        QFETCH(TrayDisplay, display);
        QFETCH(QString, label);
        // These settings and the tray display are in place before the pane is built, so the
        // samples are right from the start without any change being announced.
        m_settings.setDateFormat(MenuBarDateFormat::eightSep2026);
        m_settings.setShowWeekday(true);
        TrayPresentation::shared().publish(display);
        AppearancePaneView pane;
        pane.resize(344, pane.sizeHint().height());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QList<MenuBarStyle> styles;
        for (SettingsStyleTile* tile : pane.styleTiles()) {
            QCOMPARE(tile->sample().day, 8);
            QCOMPARE(tile->sample().label, label);
            styles.append(tile->sample().style);

            // The square day icon in its ink, never a chip as wide as the date.
            // Inside the tile's outline, which is in the accent.
            const QImage image = tile->grab().toImage().copy(tile->rect().adjusted(3, 3, -3, -3));
            const QRect icon = inkBox(image);
            // A tile without ink has a box of height 0 and fails the lower limit. Width has no
            // lower limit, as a bare digit is narrow.
            QVERIFY2(icon.width() <= 22 && icon.height() <= 22 && icon.height() >= 12,
                     qPrintable(QStringLiteral("%1×%2").arg(icon.width()).arg(icon.height())));
            // The label's text beside the icon, only where the tray shows it.
            const int text = test::countPixels(image, SettingsColors(ColorScheme::light).textPrimary, 40);
            QVERIFY2(label.isEmpty() ? text == 0 : text > 30, qPrintable(QString::number(text)));
        }
        QCOMPARE(styles,
                 QList<MenuBarStyle>({MenuBarStyle::plain, MenuBarStyle::filled, MenuBarStyle::outlined}));
        // The filled icon is a solid square with the digits cut out; the others the digits, or them
        // in an outline.
        const auto inkShare = [](const QImage& image) {
            // The share of the box that is ink: 320 matching pixels in a 20 by 20 box give 0.8.
            // The box is not empty here, because the loop above required a height of at least 12.
            const QRect box = inkBox(image);
            return double(test::countPixels(image.copy(box), TrayDayIcon::ink, 24)) /
                   (box.width() * box.height());
        };
        // One crop serves all three tiles, which relies on them being the same size.
        const QRect inside = pane.styleTiles()[0]->rect().adjusted(3, 3, -3, -3);
        const double filled = inkShare(pane.styleTiles()[1]->grab().toImage().copy(inside));
        QVERIFY(filled > 0.75);
        QVERIFY(inkShare(pane.styleTiles()[0]->grab().toImage().copy(inside)) < filled - 0.2);
        QVERIFY(inkShare(pane.styleTiles()[2]->grab().toImage().copy(inside)) < filled - 0.2);
        // init() does not reset the weekday, so it is put back here for the tests that follow.
        m_settings.setShowWeekday(false);
    }

    void tilesFollowTheTrayWhenItsHostBecomesKnown() {
        // Starting from a display that gives a label proves that the empty label below comes from
        // the later change.
        TrayPresentation::shared().publish(TrayDisplay::unknown);
        AppearancePaneView pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QVERIFY(!pane.styleTiles()[0]->sample().label.isEmpty());
        TrayPresentation::shared().publish(TrayDisplay::iconOnly);
        QVERIFY(pane.styleTiles()[0]->sample().label.isEmpty());
        // The sample changes as soon as the display is published, but the picture is checked with
        // retries to leave time for painting.
        QTRY_COMPARE(test::countPixels(pane.styleTiles()[0]->grab().toImage(),
                                       SettingsColors(ColorScheme::light).textPrimary, 40),
                     0);
    }

    void lunarSwitchWritesTheSettingAndAnnouncesIt() {
        AppearancePaneView pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The spy is created after init() and the pane's construction, so it counts only what the
        // click announces.
        QSignalSpy changes(&AppNotifications::shared(), &AppNotifications::menuBarSettingsDidChange);
        SettingsSwitch* lunar = pane.lunarSwitch();
        QCOMPARE(lunar->accessibleName(), QStringLiteral("显示农历 / 节气 / 节假日"));
        QVERIFY(lunar->isOn());
        QTest::mouseClick(lunar, Qt::LeftButton);
        QVERIFY(!m_settings.showLunarInGrid());
        QCOMPARE(AppSettings::openStandardStore()->value(QStringLiteral("showLunarInGrid")).toBool(), false);
        QCOMPARE(changes.size(), 1);
    }
};

QTEST_MAIN(TestAppearancePane)
#include "TestAppearancePane.moc"
