#include "TestData.h"
#include "model/CalendarDataService.h"
#include "model/DataCache.h"
#include "model/HolidayDownloader.h"
#include "model/SolarTermFile.h"

#include <QFile>
#include <QTest>
#include <future>
#include <latch>
#include <thread>

using namespace tembrel;

namespace {

constexpr int threadCount = 6;

std::vector<Date> daysOf(int year) {
    std::vector<Date> days;
    for (Date d = Date::from(year, 1, 1); d.year() == year; d = d.addingDays(1))
        days.push_back(d);
    return days;
}

std::vector<Date> monthsOf(int fromYear, int toYear) {
    std::vector<Date> months;
    for (int year = fromYear; year <= toYear; ++year)
        for (int month = 1; month <= 12; ++month)
            months.push_back(Date::from(year, month, 1));
    return months;
}

// Each thread applies its own year of holidays, one small batch per month.
std::vector<HolidayDay> batchFor(int thread, int month) {
    const int year = 2040 + thread;
    return {{QStringLiteral("节%1").arg(month),
             QStringLiteral("%1-%2-01").arg(year).arg(month, 2, 10, QChar('0')), true},
            {QStringLiteral("节%1").arg(month),
             QStringLiteral("%1-%2-02").arg(year).arg(month, 2, 10, QChar('0')), true}};
}

// Answers every download at once with a failure. Asked from a thread other than its owner's,
// it holds that thread until the owner has let go of it, so that the asking thread ends up
// with the last reference.
class OwnedDownloader final : public HolidayDownloader {
public:
    OwnedDownloader(std::shared_future<void> ownerLetGo, std::promise<std::thread::id>& destroyedOn)
        : m_ownerLetGo(std::move(ownerLetGo)), m_destroyedOn(destroyedOn) {}
    ~OwnedDownloader() override { m_destroyedOn.set_value(std::this_thread::get_id()); }

    void download(const QUrl&, std::function<void(DownloadResult)> completion) override {
        if (!m_askedOnce.test_and_set())
            m_asked.set_value();
        if (std::this_thread::get_id() != m_owner)
            m_ownerLetGo.wait();
        completion(DownloadResult{std::nullopt, QStringLiteral("refused")});
    }

    std::future<void> asked() { return m_asked.get_future(); }

private:
    const std::thread::id m_owner = std::this_thread::get_id();
    std::atomic_flag m_askedOnce;
    std::promise<void> m_asked;
    std::shared_future<void> m_ownerLetGo;
    std::promise<std::thread::id>& m_destroyedOn;
};

} // namespace

// Several threads read and fill the three tables at once, as the month-build queue and the
// main thread do; run under ThreadSanitizer through the "threads" label.
class TestCalendarDataServiceThreads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tablesFillConsistentlyUnderConcurrentUse() {
        const std::vector<Date> days = daysOf(2025);
        const std::vector<Date> months = monthsOf(2023, 2027);
        // The expected answers, from a service of their own with a cache of their own.
        test::useFreshCacheHome("expected");
        const auto reference = CalendarDataService::create();
        std::vector<QString> lunar;
        for (Date day : days)
            lunar.push_back(reference->lunarText(day));
        std::vector<std::map<Date, QString>> terms;
        for (Date month : months)
            terms.push_back(reference->solarTerms(month));

        test::useFreshCacheHome("shared");
        const auto service = CalendarDataService::create();
        std::latch start(threadCount);
        std::atomic<int> mismatches{0};
        std::atomic<int> runBreaks{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (std::size_t i = 0; i < days.size(); ++i) {
                    // Threads walk the days and months from different starting points.
                    const std::size_t d = (i + std::size_t(t) * 61) % days.size();
                    if (service->lunarText(days[d]) != lunar[d])
                        ++mismatches;
                    const std::size_t m = (i + std::size_t(t) * 7) % months.size();
                    if (i % 6 == 0 && service->solarTerms(months[m]) != terms[m])
                        ++mismatches;
                    if (i % 30 == 0) {
                        service->applyHolidayBatch(batchFor(t, int(i / 30) % 12 + 1));
                        const auto snapshot = service->holidayTableSnapshot();
                        const auto& table = *snapshot;
                        const Date second = Date::from(2040 + t, int(i / 30) % 12 + 1, 2);
                        if (CalendarDataService::holidayNameForDisplay(table, second).has_value())
                            ++runBreaks; // the 2nd continues the run of the 1st
                        if (!service->holidayNameForDisplay(second.addingDays(-1)).has_value())
                            ++mismatches;
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        QCOMPARE(mismatches.load(), 0);
        QCOMPARE(runBreaks.load(), 0);
        QCOMPARE(service->holidayTableSnapshot()->size(), threadCount * 12 * 2);
        for (int year = 2022; year <= 2028; ++year) {
            QString error;
            const auto list = SolarTermFile::decode(
                DataCache::read(DataCache::solarTermFileName(year)).value_or(""), year, &error);
            QVERIFY2(list && list->size() == 31, qPrintable(QString::number(year)));
        }
    }

    // A downloader lives on its owner's thread (the network one is a QObject there): however the
    // downloads go, its last reference is never dropped elsewhere.
    void theDownloaderIsReleasedOnItsOwnersThread() {
        test::useFreshCacheHome("downloader"); // nothing cached: both years are asked for
        const auto service = CalendarDataService::create();
        std::promise<void> letGo;
        std::promise<std::thread::id> destroyedOn;
        std::future<std::thread::id> destroyed = destroyedOn.get_future();
        auto downloader = std::make_shared<OwnedDownloader>(letGo.get_future().share(), destroyedOn);
        service->setHolidayDownloader(downloader);
        std::future<void> asked = downloader->asked();
        bool completed = false;
        service->bootstrap([&] { completed = true; });
        QTRY_VERIFY(asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        service->setHolidayDownloader(nullptr);
        downloader.reset();
        letGo.set_value();
        QCOMPARE(destroyed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QCOMPARE(destroyed.get(), std::this_thread::get_id());
        QTRY_VERIFY(completed);
    }
};

QTEST_GUILESS_MAIN(TestCalendarDataServiceThreads)
#include "TestCalendarDataServiceThreads.moc"
