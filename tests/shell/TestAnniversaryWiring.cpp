/*
 * Follows the anniversary list through the wiring to its two outlets, the calendar and the
 * desktop's notices. A test prepares a list file in a fresh folder, opens a book on it and builds
 * the wiring last, over the book, the calendar data, the view model and a recording notifier. The
 * results are read back from the day snapshot, the hero lines, the grid revision and the recorded
 * notices. Where dates matter, the clock is set by hand first.
 */
#include "LogCapture.h"
#include "ManualClock.h"
#include "TestData.h"
#include "anniversaries/AnniversaryBook.h"
#include "calendar/CalendarViewModel.h"
#include "model/AnniversaryDays.h"
#include "model/CalendarDataService.h"
#include "platform/DesktopNotifications.h"
#include "shell/AnniversaryWiring.h"

#include <QTest>

using namespace tembrel;

namespace {

// The desktop's notices, recorded; each is taken.
class RecordingNotifications final : public DesktopNotifications {
public:
    // Notices go into the caller's vector, which must therefore outlive this object; the tests
    // declare it just before.
    explicit RecordingNotifications(std::vector<DesktopNotice>& shown) : m_shown(shown) {}
    void show(const DesktopNotice& notice, Outcome outcome) override {
        m_shown.push_back(notice);
        // The callback may be empty. When there is one, it is answered before show() returns.
        if (outcome)
            outcome(true);
    }

private:
    std::vector<DesktopNotice>& m_shown;
};

// The age in the expected texts is the year of the day less the start year: 2026 - 1966 = 60, and
// 61 a year later.
Anniversary mother() {
    Anniversary anniversary;
    anniversary.id = QStringLiteral("mother");
    anniversary.name = QStringLiteral("妈妈生日");
    anniversary.kind = AnniversaryKind::birthday;
    anniversary.date = {AnniversaryCalendar::lunar, 8, 15, false};
    anniversary.startYear = 1966;
    return anniversary; // 2026-09-25, reminded that day at 09:00
}

// The edit keeps its own copy of the list and overwrites whatever was stored. It returns an empty
// optional, and the tests take an empty result from modify() as success.
AnniversaryStore::Edit replacingWith(std::vector<Anniversary> list) {
    return [list](std::vector<Anniversary>& stored) {
        stored = list;
        return std::optional<QString>();
    };
}

} // namespace

class TestAnniversaryWiring : public QObject {
    Q_OBJECT

private:
    QString m_path;

private Q_SLOTS:
    // Runs before each test function, so no list or state carries over. The state folder is
    // redirected before a book or wiring exists.
    void init() {
        const QString home = test::freshTestFolder(QStringLiteral("wiring"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(home + QStringLiteral("/state")));
        m_path = home + QStringLiteral("/data/tembrel/anniversaries.json");
    }

    // The grids and the hero card follow the list, edits included.
    void daysFollowTheList() {
        // More than three weeks before the anniversary, so no reminder is due and the notices must
        // still be empty at the end.
        test::ManualClock clock(Date::from(2026, 9, 1));
        const auto data = CalendarDataService::create();
        CalendarViewModel vm(*data);
        AnniversaryBook book{AnniversaryStore(m_path)};
        // Stored before the wiring is built: the first checks show that it takes over an existing
        // list, the later ones that it follows an edit.
        QVERIFY(!book.modify(replacingWith({mother()})));
        std::vector<DesktopNotice> shown;
        RecordingNotifications notifications(shown);
        const AnniversaryWiring wiring(book, *data, vm, &notifications);

        QVERIFY(data->anniversarySnapshot()->hasAnniversary(QDate(2026, 9, 25)));
        vm.select(Date::from(2026, 9, 25));
        QCOMPARE(vm.heroAnniversaryLines(), QStringList{"妈妈生日 · 农历八月十五 · 60 岁"});
        const int revision = vm.monthBlocks().holidayDataRevision();
        QVERIFY(!book.modify(replacingWith({})));
        QVERIFY(!data->anniversarySnapshot()->hasAnniversary(QDate(2026, 9, 25)));
        QVERIFY(vm.heroAnniversaryLines().isEmpty());
        QCOMPARE(vm.monthBlocks().holidayDataRevision(), revision + 1); // the cached grids are built again
        QVERIFY(shown.empty());
    }

    // A reminder due at start shows at once; the next, after a wake-up moved the clock past it.
    void remindersReachTheDesktop() {
        // 10:00 on the day itself, an hour after the reminder's time.
        test::ManualClock clock(Date::from(2026, 9, 25).addingSeconds(10 * 3600));
        const auto data = CalendarDataService::create();
        CalendarViewModel vm(*data);
        AnniversaryBook book{AnniversaryStore(m_path)};
        QVERIFY(!book.modify(replacingWith({mother()})));
        std::vector<DesktopNotice> shown;
        RecordingNotifications notifications(shown);
        AnniversaryWiring wiring(book, *data, vm, &notifications);
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].summary, "妈妈生日");
        QCOMPARE(shown[0].body, "今天 · 农历八月十五 · 60 岁");

        // In 2027 the same lunar day falls on 15 September; 9 * 3600 + 5 seconds is 09:00:05, just
        // past the reminder. The total of two also shows that the first notice was not repeated.
        clock.set(Date::from(2027, 9, 15).addingSeconds(9 * 3600 + 5));
        wiring.timeMoved();
        QCOMPARE(shown.size(), 2u);
        QCOMPARE(shown[1].body, "今天 · 农历八月十五 · 61 岁");
    }

    void aDamagedListIsReportedOnTheDesktop() {
        QVERIFY(test::writeTestFile(m_path, "{not json"));
        test::LogCapture log;
        const auto data = CalendarDataService::create();
        CalendarViewModel vm(*data);
        AnniversaryBook book{AnniversaryStore(m_path)};
        std::vector<DesktopNotice> shown;
        RecordingNotifications notifications(shown);
        const AnniversaryWiring wiring(book, *data, vm, &notifications);
        // The text cannot be parsed, so no anniversary can add a notice of its own and the single
        // one is the report.
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown[0].summary, "纪念日");
        QVERIFY(shown[0].body.contains("纪念日文件已损坏"));
    }
};

QTEST_MAIN(TestAnniversaryWiring)
#include "TestAnniversaryWiring.moc"
