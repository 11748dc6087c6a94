/*
 * Works the anniversaries pane and its editor as a user would and checks the outcome both on
 * screen and in the book. Changes go from the editor's draft into the book, and the pane rebuilds
 * its list from there, partly after control has returned to the event loop, so row counts are
 * awaited. Most tests use a book of their own, made before and dropped after each one; the last
 * uses the shared book, because it opens the whole settings view. The clock is fixed at 8
 * September 2026, on which the previewed dates, ages and day counts depend.
 */
#include "ManualClock.h"
#include "TestData.h"
#include "anniversaries/AnniversaryBook.h"
#include "design/LatinFont.h"
#include "preferences/AppSettings.h"
#include "settings/AnniversaryEditorView.h"
#include "settings/AnniversaryPaneView.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsText.h"
#include "settings/SettingsView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace tembrel;

namespace {

// Gives the entries in display order, so a comparison also checks the order.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    // findText gives -1 for a missing entry, and setCurrentIndex(-1) would clear the selection.
    // The check leaves the helper first and names the text that was not found.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// 妈妈生日 on 农历八月十五, born 1966.
void fillMother(AnniversaryEditorView& editor) {
    editor.nameField()->setText(QStringLiteral("妈妈生日"));
    choose(editor.kindBox(), QStringLiteral("生日"));
    // The order matters: the months on offer depend on calendar and year, and the days on the
    // month, so each box is set after the ones it depends on.
    choose(editor.calendarBox(), QStringLiteral("农历"));
    editor.yearBox()->setValue(1966);
    choose(editor.monthBox(), QStringLiteral("八月"));
    choose(editor.dayBox(), QStringLiteral("十五"));
}

// The cast relies on the pane's rows being SettingsRow objects. A row without a caption gives an
// empty string.
QString captionOf(QWidget* row) {
    return static_cast<SettingsRow*>(row)->label()->caption().value_or(QString());
}

} // namespace

class TestAnniversaryPane : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{Date::from(2026, 9, 8).addingSeconds(10 * 3600)};
    // Held by pointer so that init() can put a new book in place for each test.
    std::unique_ptr<AnniversaryBook> m_book;
    QString m_path;

private Q_SLOTS:
    void initTestCase() { QVERIFY(LatinFont::registerBundledFace()); }
    void init() {
        m_path = test::freshTestFolder(QStringLiteral("pane")) + QStringLiteral("/anniversaries.json");
        m_book = std::make_unique<AnniversaryBook>(AnniversaryStore(m_path));
    }
    // The editors and panes that refer to the book are locals of the test functions and are gone
    // by the time it is dropped.
    void cleanup() { m_book.reset(); }

    // Leap months only where they can be: in some year without a year given, in that year's
    // otherwise; a leap-month date asks 按闰月过; Gregorian months have their own days.
    void datePicker() {
        AnniversaryEditorView editor(*m_book);
        choose(editor.calendarBox(), QStringLiteral("农历"));
        const QStringList any = itemsOf(editor.monthBox());
        // Twelve ordinary months and ten leap ones, from the second to the eleventh; the first and
        // the twelfth have none.
        QCOMPARE(any.size(), 22);
        QCOMPARE(any.mid(0, 4), (QStringList{"正月", "二月", "闰二月", "三月"}));
        QVERIFY(!any.contains("闰正月") && !any.contains("闰腊月"));
        // Without a year the day list has to allow for the longest lunar month, 30 days.
        QCOMPARE(editor.dayBox()->count(), 30);

        choose(editor.monthBox(), QStringLiteral("闰六月"));
        QVERIFY(!editor.keepsLeapMonthRow()->isHidden());
        // 2025 has a leap sixth month, so the list shrinks to that single leap entry and the
        // selection made before the year was given survives the rebuild.
        editor.yearBox()->setValue(2025);
        QCOMPARE(itemsOf(editor.monthBox()).filter("闰"), QStringList{"闰六月"});
        QCOMPARE(editor.monthBox()->currentText(), "闰六月");
        editor.yearBox()->setValue(2024); // no leap month: the ordinary one
        QCOMPARE(itemsOf(editor.monthBox()).filter("闰"), QStringList{});
        QCOMPARE(editor.monthBox()->currentText(), "六月");
        QVERIFY(editor.keepsLeapMonthRow()->isHidden());

        choose(editor.monthBox(), QStringLiteral("腊月"));
        // Index 29 is the thirtieth day, the last possible one of the year's last month, and is
        // marked as New Year's Eve.
        QCOMPARE(editor.dayBox()->itemText(29), "三十（除夕）");
        choose(editor.calendarBox(), QStringLiteral("公历"));
        choose(editor.monthBox(), QStringLiteral("2月"));
        // February offers 29 days, so a birthday on 29 February can be entered.
        QCOMPARE(editor.dayBox()->count(), 29);
        choose(editor.monthBox(), QStringLiteral("4月"));
        QCOMPARE(editor.dayBox()->count(), 30);
    }

    // The preview follows the draft; an unsavable draft says why and cannot be saved.
    void previewAndProblems() {
        AnniversaryEditorView editor(*m_book);
        QCOMPARE(editor.problemText()->text(), "名称不能为空");
        QVERIFY(!editor.saveButton()->isEnabled());
        fillMother(editor);
        QVERIFY(editor.saveButton()->isEnabled());
        QVERIFY(editor.problemText()->isHidden());
        const QStringList preview = editor.previewText()->text().split('\n');
        // The heading line and five occurrences.
        QCOMPARE(preview.size(), 6);
        QCOMPARE(preview[0], "接下来五次：");
        // 2026 - 1966 = 60 completed years. The other way of counting, chosen below, starts at one
        // in the year of birth and gives 61.
        QCOMPARE(preview[1], "2026-09-25 周五 · 农历八月十五 · 60 岁");
        choose(editor.ageBox(), QStringLiteral("虚岁"));
        QCOMPARE(editor.previewText()->text().split('\n')[1], "2026-09-25 周五 · 农历八月十五 · 虚岁 61");
    }

    // Added, edited and removed through the book; the list follows, a removal wants a second click.
    void addEditRemove() {
        AnniversaryPaneView pane(*m_book);
        QVERIFY(!pane.emptyText()->isHidden());
        QTest::mouseClick(pane.addButton(), Qt::LeftButton);
        // The same editor serves for adding here and for editing further down, so the reference is
        // used through the whole test.
        AnniversaryEditorView& editor = *pane.editor();
        fillMother(editor);
        choose(editor.earlierBox(), QStringLiteral("提前 3 天"));
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QCOMPARE(m_book->anniversaries().size(), 1u);
        // A copy, because the edit below changes the book's own entry and the id has to be
        // compared with the old one.
        const Anniversary saved = m_book->anniversaries()[0];
        QCOMPARE(saved.name, "妈妈生日");
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(saved.date, (AnniversaryDate{AnniversaryCalendar::lunar, 8, 15, false}));
        QCOMPARE(saved.startYear, std::optional(1966));
        // Day 0 is the reminder on the day itself; the box adds the one three days earlier.
        QCOMPARE(saved.reminders.daysBefore, (std::vector<int>{0, 3}));
        // The list may be refreshed after the click has returned, so the row count is waited for.
        QTRY_COMPARE(pane.rows().size(), 1);
        // 8 to 25 September is 17 days.
        QCOMPARE(captionOf(pane.rows()[0]), "农历八月十五 · 下次 2026-09-25 周五，还有 17 天 · 60 岁");
        QVERIFY(pane.emptyText()->isHidden());

        const auto rowButtons = pane.rows()[0]->findChildren<SettingsActionButton*>();
        QCOMPARE(rowButtons.size(), 2);
        QTest::mouseClick(rowButtons[0], Qt::LeftButton); // 编辑
        QCOMPARE(editor.nameField()->text(), "妈妈生日");
        QCOMPARE(editor.earlierBox()->currentText(), "提前 3 天");
        choose(editor.dayBox(), QStringLiteral("十六"));
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QCOMPARE(m_book->anniversaries().size(), 1u);
        // An unchanged id and a count still at one show that saving an edit replaces the entry
        // instead of adding another.
        QCOMPARE(m_book->anniversaries()[0].id, saved.id);
        QCOMPARE(m_book->anniversaries()[0].date.day, 16);

        QTRY_COMPARE(pane.rows().size(), 1);
        // Looked up again, since the save may have replaced the row and its buttons. The second
        // button is the one that removes.
        SettingsActionButton* remove = pane.rows()[0]->findChildren<SettingsActionButton*>()[1];
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(remove->title(), "确认删除");
        // The first click just changes the button's title; the entry is still in the book.
        QCOMPARE(m_book->anniversaries().size(), 1u);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(m_book->anniversaries().empty());
        QTRY_COMPARE(pane.rows().size(), 0);
    }

    // A set of reminders the form does not offer (from the terminal) survives an edit.
    void unusualRemindersAreKept() {
        Anniversary wedding;
        wedding.id = QStringLiteral("w");
        wedding.name = QStringLiteral("结婚");
        wedding.date = {AnniversaryCalendar::solar, 5, 20, false};
        wedding.reminders = {{0, 5, 10}, QTime(20, 0)};
        // modify() returns an optional error text, so an empty result means success. The callback
        // returns the same type, and its empty value accepts the change.
        QVERIFY(!m_book->modify([&](std::vector<Anniversary>& list) {
            list.push_back(wedding);
            return std::optional<QString>();
        }));
        AnniversaryEditorView editor(*m_book);
        editor.start(wedding);
        // The label leaves out day 0 and lists the earlier days alone.
        QCOMPARE(editor.earlierBox()->currentText(), "提前 5、10 天");
        // Compares the whole record, so the id and the 20:00 reminder time have to come through
        // the form as well.
        QCOMPARE(editor.draft(), wedding);
    }

    // The pane in the window, light and dark, for a look (TEMBREL_PICTURES=folder keeps them).
    void inTheWindow() {
        // SettingsView is given no book, so the entries go into the shared one. The list is
        // assigned, not appended to, which makes the row count of two hold whatever was there
        // before.
        QVERIFY(!AnniversaryBook::shared().modify([](std::vector<Anniversary>& list) {
            Anniversary mother;
            mother.id = QStringLiteral("m");
            mother.name = QStringLiteral("妈妈生日");
            mother.kind = AnniversaryKind::birthday;
            mother.date = {AnniversaryCalendar::lunar, 8, 15, false};
            mother.startYear = 1966;
            Anniversary leap = mother;
            leap.id = QStringLiteral("l");
            leap.name = QStringLiteral("外公生日");
            leap.date = {AnniversaryCalendar::lunar, 6, 3, true};
            // With no start year the editor offers the leap months of any year, so the leap sixth
            // month can be shown.
            leap.startYear = std::nullopt;
            list = {mother, leap};
            return std::optional<QString>();
        }));
        SettingsTabState::shared().setSelection(SettingsTab::anniversaries);
        for (const AppThemeMode mode : {AppThemeMode::light, AppThemeMode::dark}) {
            AppSettings::shared().setThemeMode(mode);
            // A new view for each theme, built after the mode and the selected tab are set.
            SettingsView view;
            view.resize(400, 900);
            auto* pane = static_cast<AnniversaryPaneView*>(view.pane(SettingsTab::anniversaries));
            QCOMPARE(pane->rows().size(), 2);
            // The second row is the leap-month entry and its first button opens the editor.
            QTest::mouseClick(pane->rows()[1]->findChildren<SettingsActionButton*>()[0], Qt::LeftButton);
            QCOMPARE(pane->editor()->monthBox()->currentText(), "闰六月");
            QVERIFY(!pane->editor()->keepsLeapMonthRow()->isHidden());
            const QString folder = qEnvironmentVariable("TEMBREL_PICTURES");
            if (!folder.isEmpty())
                view.grab().save(folder + QStringLiteral("/anniversary-pane-%1.png")
                                              .arg(mode == AppThemeMode::light ? "light" : "dark"));
        }
        // The settings object outlives the test, so the mode is put back to following the system.
        AppSettings::shared().setThemeMode(AppThemeMode::system);
    }
};

QTEST_MAIN(TestAnniversaryPane)
#include "TestAnniversaryPane.moc"
