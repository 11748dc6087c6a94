#include "AnniversaryFixtures.h"
#include "ManualClock.h"
#include "TestData.h"
#include "anniversaries/AnniversaryBook.h"
#include "anniversaries/ReminderScheduler.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// A desktop that records each notice and answers as told; held answers wait to be given.
struct FakeDesktop {
    std::vector<ReminderScheduler::Notice> notices;
    std::vector<ReminderScheduler::Shown> held;
    bool holds = false;
    bool takes = true;

    ReminderScheduler::Show show() {
        return [this](const ReminderScheduler::Notice& notice, ReminderScheduler::Shown shown) {
            notices.push_back(notice);
            if (holds)
                held.push_back(std::move(shown));
            else
                shown(takes);
        };
    }
};

const QDate theDay(2026, 9, 25); // a Friday, 农历八月十五

} // namespace

class TestReminderScheduler : public QObject {
    Q_OBJECT

private:
    QString m_folder;
    std::unique_ptr<AnniversaryBook> m_book;

    QString firedPath() const { return m_folder + QStringLiteral("/fired.json"); }

private Q_SLOTS:
    void init() {
        m_folder = freshTestFolder(QStringLiteral("scheduler"));
        m_book = std::make_unique<AnniversaryBook>(AnniversaryStore(m_folder + QStringLiteral("/a.json")));
        Anniversary mother = birthday(lunarAnniversary("妈妈生日", 8, 15, false, 1966));
        mother.reminders = {{0, 3}, QTime(9, 0)};
        QVERIFY(!m_book->modify([&](std::vector<Anniversary>& list) {
            list.push_back(mother);
            return std::optional<QString>();
        }));
    }
    void cleanup() { m_book.reset(); }

    // The timer brings the reminder at its instant, and the next one is aimed at.
    void firesAtItsInstant() {
        ManualClock clock(chinaTime(theDay.addDays(-3), 8, 59).addingSeconds(59.8));
        FakeDesktop desktop;
        ReminderScheduler scheduler(*m_book, firedPath(), desktop.show());
        scheduler.replan();
        QVERIFY(desktop.notices.empty());
        QCOMPARE(scheduler.nextCheck(), chinaTime(theDay.addDays(-3), 9));
        clock.set(chinaTime(theDay.addDays(-3), 9));
        QTRY_COMPARE(desktop.notices.size(), 1u);
        QCOMPARE(desktop.notices[0].summary, "妈妈生日");
        QCOMPARE(desktop.notices[0].body, "还有 3 天 9月25日 周五 · 农历八月十五 · 60 岁");
        QCOMPARE(scheduler.nextCheck(), chinaTime(theDay.addDays(-3), 10)); // an hour at the most
    }

    // Off over both reminders: the next start shows one notice, and a later start none.
    void missedRemindersShowOnceAcrossRestarts() {
        ManualClock clock(chinaTime(theDay, 20));
        FakeDesktop desktop;
        {
            ReminderScheduler scheduler(*m_book, firedPath(), desktop.show());
            scheduler.replan();
            scheduler.replan();
        }
        QCOMPARE(desktop.notices.size(), 1u);
        QCOMPARE(desktop.notices[0].body, "今天 · 农历八月十五 · 60 岁");
        ReminderScheduler restarted(*m_book, firedPath(), desktop.show());
        restarted.replan();
        QCOMPARE(desktop.notices.size(), 1u);
    }

    // Nothing fires twice while the desktop has not answered, and a notice it refused is tried
    // again only after a pause.
    void unansweredAndRefusedNotices() {
        ManualClock clock(chinaTime(theDay, 9, 30));
        FakeDesktop desktop;
        desktop.holds = true;
        ReminderScheduler scheduler(*m_book, firedPath(), desktop.show());
        scheduler.replan();
        scheduler.replan();
        QCOMPARE(desktop.notices.size(), 1u);

        desktop.holds = false;
        desktop.takes = false;
        desktop.held[0](false);
        QCOMPARE(desktop.notices.size(), 1u); // refused: not at once again
        QCOMPARE(scheduler.nextCheck(), clock.now().addingSeconds(300));
        clock.advance(300);
        desktop.takes = true;
        scheduler.replan();
        QCOMPARE(desktop.notices.size(), 2u);
        scheduler.replan();
        QCOMPARE(desktop.notices.size(), 2u);
    }

    // A reminder added for today, after its time, shows at once through the list's change.
    void anEditReplans() {
        ManualClock clock(chinaTime(theDay, 12));
        FakeDesktop desktop;
        ReminderScheduler scheduler(*m_book, firedPath(), desktop.show());
        scheduler.replan();
        QCOMPARE(desktop.notices.size(), 1u);
        QVERIFY(!m_book->modify([](std::vector<Anniversary>& list) {
            Anniversary today = solarAnniversary("今天", 9, 25);
            list.push_back(today);
            return std::optional<QString>();
        }));
        QCOMPARE(desktop.notices.size(), 2u);
        QCOMPARE(desktop.notices[1].summary, "今天");
    }
};

QTEST_GUILESS_MAIN(TestReminderScheduler)
#include "TestReminderScheduler.moc"
