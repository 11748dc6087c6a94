/*
 * Lays out March and October 2025 as month blocks in a real window and checks what assistive
 * technology is told about them. The tables are found by walking the accessibility tree from the
 * window down, so their place in it is tested too. Key presses go into the view model and are read
 * back from the cells, while the rules for announcing a changed cell are tested on plain before
 * and after inputs. The clock stands at 20 March 2025, which fixes what today means.
 */
#include "ManualClock.h"
#include "calendar/CalendarKeyboardNavigation.h"
#include "calendar/CalendarViewModel.h"
#include "model/EventDays.h"
#include "model/MonthGrid.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/DayCellView.h"
#include "panel/views/DayGridAccessible.h"
#include "panel/views/MonthBlockView.h"

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>

using namespace tembrel;

namespace {

Date day(int m, int d) {
    return Date::from(2025, m, d);
}

// Every table below an interface, found the way a screen reader walks the tree.
void collectTables(QAccessibleInterface* node, QList<QAccessibleInterface*>& tables) {
    if (!node)
        return;
    if (node->tableInterface())
        tables << node;
    for (int i = 0; i < node->childCount(); ++i)
        collectTables(node->child(i), tables);
}

// Turns a date into a row and column by counting the blank cells before the 1st. For 20 March 2025
// the lead is 5, so i is 5 + 20 - 1 = 24, which is row 3, column 3, a Thursday. The table must be
// non-null and show the date's own month; neither is checked.
QAccessibleInterface* cellOf(QAccessibleInterface* table, Date date) {
    const int lead = MonthLayoutIndex::leadingOffset(date.year(), date.month());
    const int i = lead + date.day() - 1;
    return table->tableInterface()->cellAt(i / 7, i % 7);
}

// A missing interface gives a readable placeholder, so the comparison fails with a message instead
// of dereferencing null.
QString nameOf(QAccessibleInterface* iface) {
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

DayCellInputs inputs(bool selected, RangeRole role = RangeRole::none) {
    DayCellInputs in;
    in.day = DayInfo::real(20, day(3, 20), 20, false, false, QStringLiteral("春分"), QStringLiteral("春分"),
                           std::nullopt, false, false);
    in.isSelected = selected;
    in.rangeRole = role;
    return in;
}

} // namespace

// init() and cleanup() run around each test and each data row, so window and view model are new
// every time. The data service lives on, with whatever a test leaves in it.
class TestDayGridAccessible : public QObject {
    Q_OBJECT

    test::ManualClock m_clock{day(3, 20).addingSeconds(9 * 3600)};
    std::shared_ptr<CalendarDataService> m_service = CalendarDataService::create();
    std::unique_ptr<CalendarViewModel> m_vm;
    std::unique_ptr<QWidget> m_window;
    QAccessibleInterface* m_march = nullptr;
    QAccessibleInterface* m_october = nullptr;

private Q_SLOTS:
    void init() {
        std::vector<HolidayDay> days;
        // The format writes a literal 0 before the day, which gives valid dates only for one-digit
        // days, here 2025-10-01 to 2025-10-08. They go in before the blocks are built from the
        // service below.
        for (int d = 1; d <= 8; ++d)
            days.push_back({QStringLiteral("国庆节、中秋节"), QStringLiteral("2025-10-0%1").arg(d), true});
        m_service->applyHolidayBatch(days);

        m_vm = std::make_unique<CalendarViewModel>();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        for (int month : {3, 10}) {
            auto* view = new MonthBlockView(*m_vm, m_window.get());
            view->setBlock(buildMonthBlock(MonthLayoutIndex::index(2025, month), *m_service), 0, true);
            layout->addWidget(view);
        }
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

        QList<QAccessibleInterface*> tables;
        collectTables(QAccessible::queryAccessibleInterface(m_window.get()), tables);
        // Guards the two indexes below; when it fails, init() returns and the test is skipped.
        // March comes first because its view was created first.
        QCOMPARE(tables.size(), 2);
        m_march = tables[0];
        m_october = tables[1];
    }

    void cleanup() {
        // The views were built on a reference to the view model, so they go first.
        m_window.reset();
        m_vm.reset();
    }

    void monthsAreTablesOfWeekRows() {
        QCOMPARE(m_march->role(), QAccessible::Table);
        QCOMPARE(nameOf(m_march), QStringLiteral("2025年3月"));
        QAccessibleTableInterface* table = m_march->tableInterface();
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(table->columnDescription(5), QStringLiteral("星期六"));
        // March 2025 starts on a Saturday: the five cells before it are no days.
        QCOMPARE(table->cellAt(0, 4), nullptr);
        // Only real days are children, so child 0 is the 1st although it sits in column 5 of the
        // table.
        QCOMPARE(m_march->childCount(), 31);

        QAccessibleInterface* first = table->cellAt(0, 5);
        QCOMPARE(first->role(), QAccessible::Cell);
        QCOMPARE(m_march->child(0)->object(), first->object());
        QCOMPARE(m_march->indexOfChild(first), 0);
        QCOMPARE(first->parent()->object(), m_march->object());
        QAccessibleTableCellInterface* cell = cellOf(m_march, day(3, 31))->tableCellInterface();
        QCOMPARE(cell->rowIndex(), 5);
        QCOMPARE(cell->columnIndex(), 0);
        QCOMPARE(cell->table()->object(), m_march->object());
    }

    void daysSayWhatTheyAre() {
        QCOMPARE(nameOf(cellOf(m_march, day(3, 20))),
                 QStringLiteral("2025年3月20日 星期四 农历二月廿一 春分 今天 已选中"));
        QCOMPARE(nameOf(cellOf(m_october, day(10, 1))),
                 QStringLiteral("2025年10月1日 星期三 农历八月初十 国庆节、中秋节 休"));
        // All eight days of the batch carry the same name, yet only the rest mark is read on the
        // 6th. The 9th is past the batch and has neither.
        QCOMPARE(nameOf(cellOf(m_october, day(10, 6))),
                 QStringLiteral("2025年10月6日 星期一 农历八月十五 休"));
        QCOMPARE(nameOf(cellOf(m_october, day(10, 9))), QStringLiteral("2025年10月9日 星期四 农历八月十八"));
    }

    // How many events a day has comes with the month's data, as its dots do.
    void daysWithEventsSayHowMany() {
        struct TwoOnThe21st final : EventDays {
            std::vector<EventDots> dots(QDate first, QDate last) const override {
                // One entry per day with both ends counted: 1 to 31 March gives 30 + 1 = 31
                // entries, and the 21st is at index 20. A span without the 21st gets only empty
                // entries.
                std::vector<EventDots> out(std::size_t(first.daysTo(last) + 1));
                const qint64 i = first.daysTo(QDate(2025, 3, 21));
                if (i >= 0 && i < qint64(out.size())) {
                    // The same colour twice must still be read as two events.
                    out[std::size_t(i)].add(0x2563EB);
                    out[std::size_t(i)].add(0x2563EB);
                }
                return out;
            }
            std::vector<AgendaItem> agenda(QDate, QDate) const override { return {}; }
        };
        m_service->setEvents(std::make_shared<TwoOnThe21st>());
        MonthBlockView view(*m_vm, m_window.get());
        view.setBlock(buildMonthBlock(MonthLayoutIndex::index(2025, 3), *m_service), 0, true);
        // Taken away before any name is read, so the count can only come from the block already
        // built. It also keeps the events out of later tests, which share the service.
        m_service->setEvents(nullptr);
        QList<QAccessibleInterface*> tables;
        collectTables(QAccessible::queryAccessibleInterface(&view), tables);
        QCOMPARE(tables.size(), 1);
        QCOMPARE(nameOf(cellOf(tables[0], day(3, 21))),
                 QStringLiteral("2025年3月21日 星期五 农历二月廿二 2 个日程"));
        QCOMPARE(nameOf(cellOf(tables[0], day(3, 22))), QStringLiteral("2025年3月22日 星期六 农历二月廿三"));
    }

    void theSelectionFollowsTheModel() {
        QAccessibleInterface* today = cellOf(m_march, day(3, 20));
        QVERIFY(today->state().selected);
        QVERIFY(today->state().focused);
        QCOMPARE(m_march->focusChild()->object(), today->object());
        QCOMPARE(m_october->focusChild(), nullptr);

        CalendarKeyboardNavigation keyboard(*m_vm);
        // A plain step moves the selection from the 20th to the 21st; two steps with Shift then
        // stretch a range from there to the 23rd, three cells in all.
        QVERIFY(keyboard.handleKey(Qt::Key_Right, Qt::NoModifier));
        QVERIFY(keyboard.handleKey(Qt::Key_Right, Qt::ShiftModifier));
        QVERIFY(keyboard.handleKey(Qt::Key_Right, Qt::ShiftModifier));

        QVERIFY(!today->state().selected);
        QCOMPARE(nameOf(today), QStringLiteral("2025年3月20日 星期四 农历二月廿一 春分 今天"));
        QCOMPARE(nameOf(cellOf(m_march, day(3, 21))),
                 QStringLiteral("2025年3月21日 星期五 农历二月廿二 已选中 选择范围开始"));
        QCOMPARE(nameOf(cellOf(m_march, day(3, 23))),
                 QStringLiteral("2025年3月23日 星期日 农历二月廿四 选择范围结束"));
        QCOMPARE(m_march->tableInterface()->selectedCellCount(), 3);
        // The keyboard is at the range's moving end.
        QAccessibleInterface* end = cellOf(m_march, day(3, 23));
        QVERIFY(end->state().focused);
        QVERIFY(!cellOf(m_march, day(3, 21))->state().focused);
        QCOMPARE(m_march->focusChild()->object(), end->object());
    }

    // Read across the rows, the second flag is set when the day enters or leaves the selection or
    // range, and the third when it ends up as the range's end or as the selected day without a
    // range. A day that turns from end to middle sets neither.
    void announcements_data() {
        QTest::addColumn<DayCellInputs>("before");
        QTest::addColumn<DayCellInputs>("now");
        QTest::addColumn<DayCellAnnouncement>("expected");
        using R = RangeRole;
        const DayCellAnnouncement silent;

        QTest::newRow("becomes the selected day")
            << inputs(false) << inputs(true) << DayCellAnnouncement{true, true, true};
        QTest::newRow("stops being selected")
            << inputs(true) << inputs(false) << DayCellAnnouncement{true, true, false};
        QTest::newRow("range grows onto it")
            << inputs(false) << inputs(false, R::end) << DayCellAnnouncement{true, true, true};
        QTest::newRow("range shrinks back onto it")
            << inputs(false, R::middle) << inputs(false, R::end) << DayCellAnnouncement{true, false, true};
        QTest::newRow("range grows past it")
            << inputs(false, R::end) << inputs(false, R::middle) << DayCellAnnouncement{true, false, false};
        QTest::newRow("range gone, anchor stays selected")
            << inputs(true, R::start) << inputs(true) << DayCellAnnouncement{true, false, true};
        QTest::newRow("anchor gains a range")
            << inputs(true) << inputs(true, R::start) << DayCellAnnouncement{true, false, false};
        QTest::newRow("selected as the anchor of a range")
            << inputs(false) << inputs(true, R::start) << DayCellAnnouncement{true, true, false};
        // Only the press and pulse differ from the earlier state, so the result must equal a
        // default announcement.
        DayCellInputs pressed = inputs(true);
        pressed.isPressed = true;
        pressed.pulse = 3;
        QTest::newRow("press and pulse") << inputs(true) << pressed << silent;
    }

    void announcements() {
        QFETCH(DayCellInputs, before);
        QFETCH(DayCellInputs, now);
        QFETCH(DayCellAnnouncement, expected);
        QCOMPARE(dayCellAnnouncement(before, now), expected);
    }
};

QTEST_MAIN(TestDayGridAccessible)
#include "TestDayGridAccessible.moc"
