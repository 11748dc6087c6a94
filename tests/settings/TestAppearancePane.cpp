#include "ManualClock.h"
#include "Pixels.h"
#include "design/LatinFont.h"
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

template <typename Tile> int selectedCount(const QList<Tile*>& tiles) {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [](Tile* t) { return t->isSelected(); }));
}

} // namespace

class TestAppearancePane : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};
    AppSettings& m_settings = AppSettings::shared();

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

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
            if (!text->isHidden()) {
                texts.append(text->text());
            }
        }
        QCOMPARE(texts, QStringList({QStringLiteral("主题"), QStringLiteral("菜单栏展示样式"),
                                     QStringLiteral("日历"), QStringLiteral("显示农历 / 节气 / 节假日")}));
        QStringList themes;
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
        for (SettingsThemeTile* tile : pane.themeTiles()) {
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(m_settings.themeMode(), tile->mode());
            QCOMPARE(selectedCount(pane.themeTiles()), 1);
            QVERIFY(tile->isSelected());
        }
        QCOMPARE(AppSettings::openStandardStore()->value(QStringLiteral("themeMode")).toString(),
                 QStringLiteral("深色"));
        for (SettingsStyleTile* tile : pane.styleTiles()) {
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(m_settings.menuBarStyle(), tile->style());
            QCOMPARE(selectedCount(pane.styleTiles()), 1);
            QVERIFY(tile->isSelected());
        }
    }

    void styleTilesPreviewTodayInTheChosenFormat() {
        m_settings.setDateFormat(MenuBarDateFormat::eightSep2026);
        m_settings.setShowWeekday(true);
        AppearancePaneView pane;
        QStringList samples;
        for (const SettingsStyleTile* tile : pane.styleTiles()) {
            samples.append(tile->sampleText());
        }
        QCOMPARE(samples, QStringList(3, QStringLiteral("8 Sep 2026")));
        m_settings.setShowWeekday(false);
    }

    void filledSampleIsAnInvertedChip() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            QWidget root;
            setSettingsColors(&root, scheme);
            AppearancePaneView pane(m_settings, &root);
            root.resize(344, pane.sizeHint().height());
            pane.resize(root.size());
            root.show();
            QVERIFY(QTest::qWaitForWindowExposed(&root));
            SettingsStyleTile* filled = pane.styleTiles()[1];
            const QImage image = filled->grab().toImage();
            const QColor chip = scheme == ColorScheme::dark ? QColor(Qt::white) : QColor(Qt::black);
            const QColor ink = scheme == ColorScheme::dark ? QColor(Qt::black) : QColor(Qt::white);
            // A chip of a few hundred pixels with the date's glyphs cut into it.
            QVERIFY(test::countPixels(image, chip, 8) > 200);
            QVERIFY(test::countPixels(image, ink, 8) > 20);
            // The plain tile draws no chip at all.
            QCOMPARE(test::countPixels(pane.styleTiles()[0]->grab().toImage(), chip, 8), 0);
        }
    }

    void lunarSwitchWritesTheSettingAndAnnouncesIt() {
        AppearancePaneView pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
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
