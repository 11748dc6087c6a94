#pragma once

#include "model/Date.h"
#include "model/HolidayEntry.h"
#include "model/HolidayPayload.h"
#include "model/HolidayYear.h"
#include "model/MainThreadInbox.h"
#include "model/SerialQueue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace tembrel {

class AnniversaryDays;
class EventDays;
class HolidayDownloader;
struct DownloadResult;

// Answers, for any day, the lunar text, the solar term that begins on it and its holiday
// record. Each of the three tables has its own lock; no operation holds two locks at once or
// computes, formats or touches a file while holding one, so month grids can be built on a
// worker thread while the main thread reads the same tables. Tables only ever grow.
class CalendarDataService : public std::enable_shared_from_this<CalendarDataService> {
public:
    // Day key ("yyyy-MM-dd") -> record. A table never changes once published: a batch publishes
    // a new one, so a snapshot costs a reference count and stays valid while batches arrive.
    using HolidayTable = std::unordered_map<QString, HolidayEntry>;
    using HolidaySnapshot = std::shared_ptr<const HolidayTable>;

    static CalendarDataService& shared();
    // An instance with empty tables of its own, for tests and tools; the product uses shared().
    static std::shared_ptr<CalendarDataService> create();

    // Term names paired with the entries of a year term list; the seven Latin keys mark the
    // terms that belong to the neighbouring years.
    static const QStringList& jieQiInUse();
    static QString solarTermDisplayName(const QString& jieQiName);

    QString lunarText(Date date);

    // The solar terms that begin in the Gregorian month (China time) containing the date:
    // day start -> shown name. Year lists come from memory, else the cache file, else the
    // astronomy (and are then written to the cache).
    std::map<Date, QString> solarTerms(Date inMonthOf);
    std::optional<QString> solarTermName(Date date);

    // Holiday records by the China day of a date.
    std::optional<HolidayEntry> holidayEntry(Date date) const;
    HolidaySnapshot holidayTableSnapshot() const;
    static std::optional<HolidayEntry> holidayEntry(const HolidayTable& table, Date date);
    // The holiday's name on the first day of a run of days off, else nothing.
    std::optional<QString> holidayNameForDisplay(Date date) const;
    static std::optional<QString> holidayNameForDisplay(const HolidayTable& table, Date date);
    // Later records of the same date replace earlier ones; dates not in the batch stay.
    void applyHolidayBatch(const std::vector<HolidayDay>& days);

    // The arrangement shown for a year of the dataset, from the strongest source that had one.
    std::optional<HolidayYear> holidayYear(int year) const;
    // Whether the year's arrangement is known: a document of it with days.
    bool holidaysPublished(int year) const;
    // Offers years to the table. Anything replaces nothing and a document without days; a
    // document without days never replaces days, and a download never replaces more days than
    // it brings (the dataset has published emptied and shortened documents). A year that is
    // replaced loses the days only its old document had. Says, per offer, whether it was taken.
    std::vector<bool> offerHolidayYears(const std::vector<HolidayYear>& offers);

    // A cached year younger than this is not downloaded again.
    static constexpr double cacheTTL = 86400;

    // Applies the cached holiday years of this year and next at once; the worker then finds the
    // missing or stale ones, which are downloaded from the thread the service was made on (the
    // main thread, the only one that ever holds the downloader) on a later turn of its event
    // loop, and decoded and cached on the worker. The completion runs once on that thread's
    // event loop after every download started here has finished or failed. Without an event
    // loop nothing is downloaded and the completion never runs; destroying the service drops
    // what is pending.
    void bootstrap(std::function<void()> completion = {});
    // Which of the asked years a refresh downloads, besides waiting out a failed year's delay
    // (HolidayRetry): those not downloaded within cacheTTL, or only those of them that have no
    // published days either (the command line, which never waits while the bundle or cache answers).
    enum class RefreshNeed { stale, unpublished };
    // Downloads as bootstrap does, for the given years; a year already being downloaded is not
    // asked twice.
    void refreshHolidays(std::vector<int> years, RefreshNeed need, std::function<void()> completion = {});
    // When a failed year of those bootstrap refreshes may be downloaded again (from the cache
    // folder); nothing without one.
    std::optional<Date> nextHolidayRetry() const;
    // The network came back: failed years need not wait any longer. Takes effect before any
    // refresh started after it.
    void forgetHolidayFailures();
    // The cached documents of the given years and the bundled documents of every bundled year
    // (the panel scrolls through them all) or only of those years and the ones after them (whose
    // documents may hold their last days; a command that shows a few), without the network.
    enum class BundledYears { all, near };
    void applyStoredHolidays(const std::vector<int>& years, BundledYears bundled);

    // The anniversaries the grids mark; nothing until the application installs them. A snapshot
    // stays valid while a new set is installed.
    using AnniversarySnapshot = std::shared_ptr<const AnniversaryDays>;
    AnniversarySnapshot anniversarySnapshot() const;
    void setAnniversaries(AnniversarySnapshot anniversaries);
    // The subscribed calendars' events, the same way; nothing while no visible calendar is
    // subscribed.
    using EventSnapshot = std::shared_ptr<const EventDays>;
    EventSnapshot eventSnapshot() const;
    void setEvents(EventSnapshot events);

    QString baseURL() const;
    void setBaseURL(const QString& baseURL);
    // Whether the program's bundle (HolidayBundle) lies under the cache, as it does unless
    // turned off; tests of the downloads turn it off.
    void setUsesHolidayBundle(bool uses);
    // Without a downloader every stale year fails as a fetch error (offline). Set on the
    // thread the service was made on.
    void setHolidayDownloader(std::shared_ptr<HolidayDownloader> downloader);

    CalendarDataService(const CalendarDataService&) = delete;
    CalendarDataService& operator=(const CalendarDataService&) = delete;

private:
    CalendarDataService();

    QList<double> yearTermList(int year);

    std::vector<int> bootstrapYears() const;
    void fetchHoliday(int year, std::function<void()> done);
    // Judges the download on the worker, then calls `done` there.
    void acceptLater(int year, DownloadResult result, std::function<void()> done);
    void acceptDownload(int year, const DownloadResult& result);

    std::mutex m_solarTermLock;
    std::unordered_map<int, QList<double>> m_solarTermMemory;

    // The table and the year documents it was built from are published together.
    using HolidayYears = std::map<int, HolidayYear>;
    mutable std::mutex m_holidayLock;
    HolidaySnapshot m_holidayMemory = std::make_shared<const HolidayTable>();
    std::shared_ptr<const HolidayYears> m_holidayYears = std::make_shared<const HolidayYears>();

    mutable std::mutex m_anniversaryLock;
    AnniversarySnapshot m_anniversaries;
    EventSnapshot m_events; // under m_anniversaryLock

    // Guards the loading settings; never held together with a table lock.
    mutable std::mutex m_settingsLock;
    QString m_baseURL;
    std::shared_ptr<HolidayDownloader> m_downloader;
    bool m_usesBundle = true;

    std::mutex m_inFlightLock;
    std::set<int> m_inFlight;

    // Where the bootstrap completions wait for the thread that made the service.
    MainThreadInbox m_completions;
    // Last, so that it goes first: its worker stops (dropping what has not started) while the
    // tables still exist for the task that is running.
    SerialQueue m_loading{QStringLiteral("com.tembrel.holidayload")};
};

} // namespace tembrel
