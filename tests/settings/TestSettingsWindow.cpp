#include "ManualClock.h"
#include "Pixels.h"
#include "TestData.h"
#include "design/LatinFont.h"
#include "design/SettingsPalette.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsCloseButton.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsTabButton.h"
#include "settings/SettingsText.h"
#include "settings/SettingsTitlebar.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindow.h"
#include "settings/SettingsWindowPresenter.h"

#include <QAccessible>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace tembrel;
using test::pixel;

namespace {

SettingsWindow* presentedWindow() {
    SettingsWindowPresenter::shared().present();
    auto* window = qobject_cast<SettingsWindow*>(SettingsWindowPresenter::shared().settingsWindow());
    // Offscreen windows are never "active"; exposure is what matters here.
    return window != nullptr && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

SettingsTabButton* tabButton(SettingsWindow* window, SettingsTab tab) {
    return window->view()->tabBar()->buttons()[static_cast<int>(SettingsTab::Value(tab))];
}

QScrollBar* scrollBarOf(SettingsWindow* window, SettingsTab tab) {
    const auto* page =
        qobject_cast<QScrollArea*>(window->view()->pages()->widget(int(SettingsTab::Value(tab))));
    return page ? page->verticalScrollBar() : nullptr;
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};
    AppSettings& m_settings = AppSettings::shared();

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(LatinFont::registerBundledFace());
        m_settings.setThemeMode(AppThemeMode::light);
        m_settings.setDateFormat(MenuBarDateFormat::monthDay);
    }

    void tabsAreKnownByTheirExactChineseNames() {
        QCOMPARE(SettingsTab::fromRawValue(u"外观"), std::optional<SettingsTab>(SettingsTab::appearance));
        QCOMPARE(SettingsTab::fromRawValue(u"appearance"), std::nullopt);
        QCOMPARE(SettingsTab::fromRawValue(u" 通用"), std::nullopt);
        QStringList titles;
        for (const SettingsTab tab : SettingsTab::allCases()) {
            titles.append(tab.title());
        }
        QCOMPARE(titles,
                 QStringList({QStringLiteral("通用"), QStringLiteral("外观"), QStringLiteral("关于")}));
        QCOMPARE(SettingsTab(SettingsTab::general).glyph(), LucideGlyph(LucideGlyph::slidersHorizontal));
        QCOMPARE(SettingsTab(SettingsTab::appearance).glyph(), LucideGlyph(LucideGlyph::brush));
        QCOMPARE(SettingsTab(SettingsTab::about).glyph(), LucideGlyph(LucideGlyph::info));
    }

    void presentCreatesTheWindowOnceAndOpensOnGeneral() {
        QCOMPARE(SettingsWindowPresenter::shared().settingsWindow(), nullptr);
        QSignalSpy created(&SettingsWindowPresenter::shared(), &SettingsWindowPresenter::windowCreated);
        SettingsWindow* window = presentedWindow();
        QVERIFY(window);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().first().value<QWidget*>(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(400, 540));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->windowTitle(), QStringLiteral("通用"));
        QVERIFY(window->view()->pane(SettingsTab::general)->isVisible());

        QTest::mouseClick(tabButton(window, SettingsTab::about), Qt::LeftButton);
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::about));
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(presentedWindow(), window); // the same window, not a new one
        QVERIFY(window->isVisible());
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::general));
        QVERIFY(window->view()->pane(SettingsTab::general)->isVisible());
        QVERIFY(!window->view()->pane(SettingsTab::about)->isVisible());
        QCOMPARE(created.size(), 1);
    }

    void tabsSwapThePaneAndTheTitles() {
        SettingsWindow* window = presentedWindow();
        QTest::mouseClick(tabButton(window, SettingsTab::appearance), Qt::LeftButton);
        QCOMPARE(window->view()->titlebar()->title()->text(), QStringLiteral("外观"));
        QVERIFY(window->view()->pane(SettingsTab::appearance)->isVisible());
        QVERIFY(!window->view()->pane(SettingsTab::general)->isVisible());
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("外观")); // one event-loop turn later
        QAccessibleInterface* title =
            QAccessible::queryAccessibleInterface(window->view()->titlebar()->title());
        QCOMPARE(title->role(), QAccessible::Heading);
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("外观"));
    }

    void tabButtonsAreNamedSelectableAndReachedByKeyboard() {
        SettingsWindow* window = presentedWindow();
        QStringList names;
        for (SettingsTabButton* button : window->view()->tabBar()->buttons()) {
            names.append(button->objectName());
            QCOMPARE(button->size(), QSize(76, 46));
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(face->role(), QAccessible::PageTab);
            QCOMPARE(face->text(QAccessible::Name), button->tab().title());
            QCOMPARE(face->state().selected, button->tab() == SettingsTab::general);
        }
        QCOMPARE(names, QStringList({QStringLiteral("settings-tab-通用"), QStringLiteral("settings-tab-外观"),
                                     QStringLiteral("settings-tab-关于")}));
        SettingsTabButton* about = tabButton(window, SettingsTab::about);
        about->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about, Qt::Key_Space);
        QCOMPARE(SettingsTabState::shared().selection(), SettingsTab(SettingsTab::about));
        QVERIFY(QAccessible::queryAccessibleInterface(about)->state().selected);
    }

    void darkThemeTurnsTheWholeWindowDark() {
        SettingsWindow* window = presentedWindow();
        m_settings.setThemeMode(AppThemeMode::dark);
        // The content follows at once, the window's own background one turn later.
        QCOMPARE(settingsColorScheme(window->view()->pane(SettingsTab::general)), ColorScheme::dark);
        QCOMPARE(settingsColors(window->view()->tabBar()).textPrimary, QColor(0xED, 0xED, 0xE9));
        QTRY_COMPARE(window->palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1C));
        const QImage image = window->grab().toImage();
        QCOMPARE(pixel(image, QPointF(5, 530)), QColor(0x1E, 0x1E, 0x1C));
        m_settings.setThemeMode(AppThemeMode::light);
        QCOMPARE(settingsColorScheme(window->view()), ColorScheme::light);
        QTRY_COMPARE(window->palette().color(QPalette::Window), QColor(0xFA, 0xFA, 0xF8));
    }

    void ctrlWAndTheCloseControlOnlyHideTheWindow() {
        SettingsWindow* window = presentedWindow();
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!window->isVisible());
        QCOMPARE(SettingsWindowPresenter::shared().settingsWindow(), window);
        presentedWindow();
        SettingsCloseButton* close = window->view()->titlebar()->closeButton();
        QCOMPARE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name),
                 QStringLiteral("关闭"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(presentedWindow(), window);
    }

    void eachPaneScrollsByItsOwnLengthAndOpensAtItsTop() {
        SettingsWindow* window = presentedWindow();
        SettingsTabState& tabs = SettingsTabState::shared();
        tabs.setSelection(SettingsTab::general);
        QScrollBar* general = scrollBarOf(window, SettingsTab::general);
        QVERIFY(general);
        // The General pane is taller than the window; the others fit, whatever General's length.
        QTRY_VERIFY(general->maximum() > 0);
        general->setValue(general->maximum());
        for (const SettingsTab tab : {SettingsTab::appearance, SettingsTab::about}) {
            tabs.setSelection(tab);
            QCOMPARE(window->view()->pages()->currentIndex(), int(SettingsTab::Value(tab)));
            QTRY_COMPARE(scrollBarOf(window, tab)->maximum(), 0);
        }
        tabs.setSelection(SettingsTab::general);
        QCOMPARE(general->value(), 0);
    }

    void everyPaneRendersInBothThemes() {
        SettingsWindow* window = presentedWindow();
        const QDir shots(test::freshTestFolder(QStringLiteral("shots")));
        for (const AppThemeMode mode :
             {AppThemeMode(AppThemeMode::light), AppThemeMode(AppThemeMode::dark)}) {
            m_settings.setThemeMode(mode);
            const SettingsColors colors(mode.resolvedColorScheme());
            for (const SettingsTab tab : SettingsTab::allCases()) {
                SettingsTabState::shared().setSelection(tab);
                QCoreApplication::processEvents();
                const QImage image = window->grab().toImage();
                image.save(shots.filePath(QStringLiteral("settings-%1-%2.png")
                                              .arg(SettingsTab::Value(tab))
                                              .arg(mode == AppThemeMode::dark ? "dark" : "light")));
                QCOMPARE(pixel(image, QPointF(3, 3)), colors.background);
                // The hairline under the tab bar, across the full width.
                QCOMPARE(pixel(image, QPointF(2, 28 + 56)), colors.border);
                QCOMPARE(pixel(image, QPointF(398, 28 + 56)), colors.border);
                // The selected tab's tile, beside its icon.
                const QRect selected = tabButton(window, tab)->geometry().translated(0, 28);
                QCOMPARE(pixel(image, QPointF(selected.left() + 6, selected.top() + 6)), colors.surfaceDim);
                // Accent (selected tab icon and, on General and Appearance, a selected tile) and text.
                QVERIFY(test::countPixels(image, colors.accent, 0) > 10);
                QVERIFY(test::countPixels(image, colors.textPrimary, 0) > 50);
            }
        }
        m_settings.setThemeMode(AppThemeMode::light);
    }

    // Last: the settings file stays unusable for the rest of the process.
    void aSettingsFileThatCannotSaveIsNamedAboveThePane() {
        SettingsWindow* window = presentedWindow();
        const auto notices = [window] {
            QStringList shown;
            for (const SettingsText* text : window->findChildren<SettingsText*>()) {
                if (text->isVisibleTo(window) && text->text().startsWith(QStringLiteral("设置无法保存：")))
                    shown.append(text->text());
            }
            return shown;
        };
        QCOMPARE(notices(), QStringList());
        const QString path = AppSettings::openStandardStore()->fileName();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        m_settings.setShowWeekday(true);
        QCOMPARE(notices(),
                 QStringList{QStringLiteral("设置无法保存：~/config/tembrel/tembrel.conf 是文件夹")});
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "TestSettingsWindow.moc"
