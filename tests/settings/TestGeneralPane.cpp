/*
 * Checks the general pane in both directions: clicks must reach the settings, the stored values,
 * the tray text and the autostart entry, and changes made elsewhere must show in the open pane.
 * Settings, login item and tray display are process-wide objects, so init() brings them to a known
 * state before each test, and each test builds a fresh pane on top of it. A manual clock keeps the
 * date samples constant. The tray preview is checked twice, by its sample data and by the pixels
 * it paints.
 */
#include "ManualClock.h"
#include "Pixels.h"
#include "design/LatinFont.h"
#include "design/TrayDayIcon.h"
#include "platform/LoginItem.h"
#include "platform/TrayPresentation.h"
#include "platform/linux/XdgAutostartEntry.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "settings/GeneralPaneView.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsDateFormatCell.h"
#include "settings/SettingsDateFormatGrid.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsText.h"
#include "settings/TrayItemPreview.h"

#include <QAccessible>
#include <QFile>
#include <QTest>

using namespace tembrel;

namespace {

// 10:00 on Tuesday 8 September 2026 in China.
Date eighthOfSeptember() {
    return Date::from(2026, 9, 8).addingSeconds(10 * 3600);
}

// Goes to the standard store and not to m_settings, so a test sees what was stored and not just
// what the getter returns.
QVariant stored(const QString& key) {
    return AppSettings::openStandardStore()->value(key);
}

// Returns the cells and not a count, so one comparison with a list of the expected cell fails for
// none, for two and for the wrong one.
QList<SettingsDateFormatCell*> selectedCells(const GeneralPaneView& pane) {
    QList<SettingsDateFormatCell*> selected;
    for (SettingsDateFormatCell* cell : pane.formatGrid()->cells()) {
        if (cell->isSelected()) {
            selected.append(cell);
        }
    }
    return selected;
}

} // namespace

// The clock starts with the test object and covers all tests, so Date::now() in the tray text and
// the samples in the cells agree on 8 September 2026.
class TestGeneralPane : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{eighthOfSeptember()};
    AppSettings& m_settings = AppSettings::shared();

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }

    void init() {
        m_settings.setDateFormat(MenuBarDateFormat::monthDay);
        m_settings.setShowWeekday(false);
        m_settings.setAutoShowAtLaunch(true);
        // Removes an autostart entry left by an earlier test or run; the login test ends with one
        // in place.
        LoginItem::shared().setEnabled(false);
        // Also the display for which showsTheGroupsAndRowsInOrder() expects the caption.
        TrayPresentation::shared().publish(TrayDisplay::unknown);
    }

    void showsTheGroupsAndRowsInOrder() {
        GeneralPaneView pane;
        QStringList texts;
        for (const SettingsText* text : pane.findChildren<SettingsText*>()) {
            // The pane is not on screen, so isVisible() would reject every text; only texts hidden
            // explicitly are left out.
            if (!text->isHidden()) {
                texts.append(text->text());
            }
        }
        // The comparison covers order as well as wording, and each key in the shortcut rows is a
        // text of its own. The format caption comes from trayFormatCaption(), as its exact wording
        // is checked by the tray preview test.
        QCOMPARE(texts, QStringList({QStringLiteral("系统托盘"),
                                     QStringLiteral("托盘预览"),
                                     trayFormatCaption(TrayDisplay::unknown),
                                     QStringLiteral("日期后追加星期"),
                                     QStringLiteral("行为"),
                                     QStringLiteral("启动时自动展开面板"),
                                     QStringLiteral("登录时启动"),
                                     QStringLiteral("快捷键"),
                                     QStringLiteral("回到今天"),
                                     QStringLiteral("T"),
                                     QStringLiteral("Home"),
                                     QStringLiteral("前一天 / 后一天"),
                                     QStringLiteral("←"),
                                     QStringLiteral("→"),
                                     QStringLiteral("上一周 / 下一周"),
                                     QStringLiteral("↑"),
                                     QStringLiteral("↓"),
                                     QStringLiteral("上一月 / 下一月"),
                                     QStringLiteral("PgUp"),
                                     QStringLiteral("PgDn"),
                                     QStringLiteral("扩展选择范围"),
                                     QStringLiteral("Shift"),
                                     QStringLiteral("方向键"),
                                     QStringLiteral("打开系统日历"),
                                     QStringLiteral("Enter"),
                                     QStringLiteral("关闭面板（未置顶）"),
                                     QStringLiteral("ESC")}));
    }

    void gridHoldsTheFormatsInTwoColumns() {
        // Set before the pane exists, so this checks the selection read at construction and not
        // one made by a click.
        m_settings.setDateFormat(MenuBarDateFormat::sep8);
        GeneralPaneView pane;
        pane.resize(344, pane.sizeHint().height());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QList<SettingsDateFormatCell*>& cells = pane.formatGrid()->cells();
        QStringList samples;
        for (const SettingsDateFormatCell* cell : cells) {
            samples.append(cell->spokenName());
        }
        // The samples follow the clock's date and carry no weekday. Their order fixes the cell
        // indices used in the other tests: 0 is the month and day, 3 the slash format, 7 sep8.
        QCOMPARE(samples, QStringList({QStringLiteral("9月8日"), QStringLiteral("2026年9月8日"),
                                       QStringLiteral("2026-09-08"), QStringLiteral("2026/09/08"),
                                       QStringLiteral("08/09/2026"), QStringLiteral("Sep 8, 2026"),
                                       QStringLiteral("8 Sep 2026"), QStringLiteral("Sep 8")}));
        // Two equal columns, 8 apart; sep8 is the bottom-right tile and the only selected one.
        QCOMPARE(cells[0]->width(), cells[1]->width());
        // QRect::right() is x + width - 1, hence the extra 1. A cell at x 0 and 168 wide has right
        // 167; with the next at 176 the gap is 176 - 167 - 1 = 8.
        QCOMPARE(cells[1]->x() - cells[0]->geometry().right() - 1, 8);
        // Cells fill row by row, so cell 2 lies under cell 0. In general cell i is in row i / 2
        // and column i % 2, which puts cell 7 in row 3, column 1.
        QCOMPARE(cells[2]->y() - cells[0]->geometry().bottom() - 1, 8);
        QCOMPARE(selectedCells(pane), QList<SettingsDateFormatCell*>{cells[7]});
        QVERIFY(cells[7]->x() > cells[6]->x());
        QCOMPARE(cells[7]->y(), cells[6]->y());
        QVERIFY(cells[7]->y() > cells[5]->y());
    }

    void clickingATileWritesTheFormatAndTheTrayTextAtOnce() {
        GeneralPaneView pane;
        pane.resize(344, pane.sizeHint().height());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QStringList trayTexts;
        // The text is computed inside the handler, so the test passes only if the new format is
        // already in the settings when the change is announced.
        const QMetaObject::Connection tray =
            connect(&AppNotifications::shared(), &AppNotifications::menuBarSettingsDidChange, this,
                    [this, &trayTexts] { trayTexts.append(m_settings.menuBarText(Date::now())); });
        SettingsDateFormatCell* slash = pane.formatGrid()->cells()[3];
        // Building the value explicitly gives both sides of QCOMPARE the same type.
        QCOMPARE(slash->format(), MenuBarDateFormat(MenuBarDateFormat::slash));
        QTest::mouseClick(slash, Qt::LeftButton);
        // The handler holds a reference to the local list, and this object outlives the function.
        // Disconnecting before the first check that follows means a failing one cannot return with
        // the connection still live.
        disconnect(tray);
        // A list of one entry also proves that a single click is announced exactly once.
        QCOMPARE(trayTexts, QStringList{QStringLiteral("2026/09/08")});
        QCOMPARE(stored(QStringLiteral("menuBarDateFormat")).toString(), QStringLiteral("slash"));
        QCOMPARE(selectedCells(pane), QList<SettingsDateFormatCell*>{slash});
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(slash);
        // The cells act as a group with one choice, so they must be announced as radio buttons
        // with a checked state.
        QCOMPARE(face->role(), QAccessible::RadioButton);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("2026/09/08"));
        QVERIFY(face->state().checked);
    }

    void weekdaySwitchAddsTheWeekdayToTheTrayOnly() {
        GeneralPaneView pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        SettingsSwitch* weekday = pane.weekdaySwitch();
        QCOMPARE(weekday->accessibleName(), QStringLiteral("日期后追加星期"));
        // Off because init() cleared it, so the click below is a real change.
        QVERIFY(!weekday->isOn());
        QTest::mouseClick(weekday, Qt::LeftButton);
        QVERIFY(m_settings.showWeekday());
        QVERIFY(weekday->isOn());
        QCOMPARE(stored(QStringLiteral("menuBarShowWeekday")).toBool(), true);
        QCOMPARE(m_settings.menuBarText(Date::now()), QStringLiteral("9月8日 周二"));
        // The samples in the grid stay without the weekday even while the tray text has it.
        QCOMPARE(pane.formatGrid()->cells()[0]->spokenName(), QStringLiteral("9月8日"));
    }

    void trayPreviewShowsWhatTheTrayShowsAndWhatTheFormatIsFor_data() {
        // An unknown host is expected to show the label, like a host that can, but with a caption
        // that covers both outcomes.
        QTest::addColumn<TrayDisplay>("display");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("showsLabel");
        QTest::newRow("label host") << TrayDisplay::iconAndLabel
                                    << QStringLiteral("托盘图标旁的文字采用所选格式") << true;
        QTest::newRow("icon-only host")
            << TrayDisplay::iconOnly << QStringLiteral("托盘只显示日期图标，所选格式用于鼠标悬停提示")
            << false;
        QTest::newRow("host not known")
            << TrayDisplay::unknown
            << QStringLiteral("托盘能显示文字时，所选格式显示在图标旁，否则用于鼠标悬停提示") << true;
    }

    void trayPreviewShowsWhatTheTrayShowsAndWhatTheFormatIsFor() {
        QFETCH(TrayDisplay, display);
        QFETCH(QString, caption);
        QFETCH(bool, showsLabel);
        m_settings.setShowWeekday(true);
        // Starts from a display other than the one under test, so the later publish is a real
        // change. The unknown row starts from iconOnly, the other two from unknown.
        TrayPresentation::shared().publish(TrayDisplay::unknown == display ? TrayDisplay::iconOnly
                                                                           : TrayDisplay::unknown);
        GeneralPaneView pane;
        pane.resize(344, pane.sizeHint().height());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The host becomes known while the pane is open.
        TrayPresentation::shared().publish(display);
        // Compares whole optionals, so a missing caption fails instead of passing for an empty
        // one.
        QCOMPARE(pane.trayPreviewRow()->label()->caption(), std::optional<QString>(caption));
        // Reads the sample anew on each call, so the same lambda serves before and after the
        // format changes.
        const auto label = [&pane] { return pane.trayPreview()->sample().label; };
        QCOMPARE(label(), showsLabel ? QStringLiteral("9月8日 周二") : QString());
        // The format drives the label, which the preview widens for.
        QTest::mouseClick(pane.formatGrid()->cells()[3], Qt::LeftButton);
        // The click changes the date part only; the weekday set above stays. An icon-only host
        // keeps an empty label whatever the format is.
        QCOMPARE(label(), showsLabel ? QStringLiteral("2026/09/08 周二") : QString());
        // The new width arrives with a later layout pass. Waiting for it before the grab keeps the
        // longer label from being cut off in the picture.
        QTRY_COMPARE(pane.trayPreview()->width(), pane.trayPreview()->sizeHint().width());
        const QImage preview = pane.trayPreview()->grab().toImage();
        // The icon must be painted for each kind of host; only the text beside it depends on the
        // display.
        QVERIFY(test::countPixels(preview, TrayDayIcon::ink, 24) > 20);
        const int text = test::countPixels(preview, SettingsColors(ColorScheme::light).textPrimary, 40);
        QVERIFY2(showsLabel ? text > 40 : text == 0, qPrintable(QString::number(text)));
        // Checks both ways: a preview with a label must be wider than 60, one with the icon alone
        // must not be.
        QCOMPARE(pane.trayPreview()->width() > 60, showsLabel);
    }

    void autoShowSwitchReadsAndWritesTheSetting() {
        GeneralPaneView pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        SettingsSwitch* autoShow = pane.autoShowSwitch();
        QCOMPARE(autoShow->accessibleName(), QStringLiteral("启动时自动展开面板"));
        // On because init() set it; the click then turns it off.
        QVERIFY(autoShow->isOn());
        QTest::mouseClick(autoShow, Qt::LeftButton);
        QVERIFY(!m_settings.autoShowAtLaunch());
        QCOMPARE(stored(QStringLiteral("autoShowAtLaunch")).toBool(), false);
        // A change made elsewhere shows up in the switch too.
        m_settings.setAutoShowAtLaunch(true);
        // Read straight after the setter, so the switch must follow without waiting for events.
        QVERIFY(autoShow->isOn());
    }

    void loginSwitchWritesTheAutostartEntryAndShowsItsRealState() {
        // The test looks at the entry file itself, so it proves the effect on the desktop's
        // autostart folder and not only the state of the switch.
        const QString entry = XdgAutostartEntry::defaultFilePath();
        GeneralPaneView pane;
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        SettingsSwitch* login = pane.loginSwitch();
        QCOMPARE(login->accessibleName(), QStringLiteral("登录时启动"));
        QVERIFY(!login->isOn()); // off by default
        QTest::mouseClick(login, Qt::LeftButton);
        QVERIFY(QFile::exists(entry));
        QVERIFY(login->isOn());
        // Switching off removes the file altogether; it is not kept with a disabling key.
        QTest::mouseClick(login, Qt::LeftButton);
        QVERIFY(!QFile::exists(entry));
        // Switched off by the desktop's own settings: the switch follows the file.
        QVERIFY(LoginItem::shared().setEnabled(true));
        // Appending keeps the entry's own lines, so only the added key can change the result. In a
        // desktop entry Hidden=true means the entry counts as deleted.
        QFile file(entry);
        QVERIFY(file.open(QIODevice::Append));
        file.write("Hidden=true\n");
        // Closing flushes the line to disk, which has to happen before the switch is asked.
        file.close();
        // No events are processed between the write and this check, so isOn() has to reflect the
        // file at the moment it is asked, not after a later notification.
        QVERIFY(!login->isOn());
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included after it, as done below.
QTEST_MAIN(TestGeneralPane)
#include "TestGeneralPane.moc"
