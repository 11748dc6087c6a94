/*
 * Serves calendar lookups from in-memory tables that several threads share. Holiday data is held
 * as immutable tables behind shared pointers: readers copy the pointer under the lock and search
 * without it, while writers copy the table, change the copy and publish it only if the pointer is
 * still the one they started from. Year documents are kept beside the day table, so that replacing
 * one year can restore what another year's document says. Solar term lists are filled in on
 * demand, from memory, then the cache file, then computation.
 */
#include "model/CalendarDataService.h"

#include "model/DataCache.h"
#include "model/HolidayDownloader.h"
#include "model/JulianDayConverter.h"
#include "model/SolarTermFile.h"
#include "model/SystemLog.h"
#include "model/YearTermJulianDays.h"

#include <QHash>
#include <algorithm>

namespace tembrel {

namespace {

// Tables are filled under HolidayDay::date and searched with this text, so the two must have the
// same form.
QString dayKey(Date date) {
    return date.isoDayText();
}

// Decides by whether each side has days, then by source. An offer without days gets in only where
// there is no document or one that is also without days.
bool mayReplace(const HolidayYear* current, const HolidayYear& offer) {
    if (!current || !current->isPublished())
        return true;
    if (!offer.isPublished())
        return false;
    // Only downloads are held to the count: 20 days against a current 26 are refused, while 26
    // against 26 are taken, so a correction of equal length gets through.
    return offer.source != HolidaySource::download ||
           offer.document.days.size() >= current->document.days.size();
}

// Takes the year's old days out of the table, gives back what other years' documents say of
// those dates (a document may hold the last days of the year before), then puts the new ones in.
void replaceYear(CalendarDataService::HolidayTable& table, const std::map<int, HolidayYear>& years,
                 const HolidayYear* old, const HolidayYear& offer) {
    // `old` points into `years`, so the caller must store the new document only after this
    // returns.
    if (old) {
        for (const HolidayDay& day : old->document.days)
            table.erase(day.date);
        for (const auto& [year, other] : years) {
            // `years` still holds the old document under this year; without the skip, the days
            // just erased would come back.
            if (year == offer.document.year)
                continue;
            for (const HolidayDay& day : other.document.days) {
                // Fills only gaps, so dates still in the table keep their record. Where several
                // documents name an erased date, the earliest year wins, as the map is in year
                // order.
                if (!table.contains(day.date))
                    table.emplace(day.date, HolidayEntry{day.name, day.isOffDay});
            }
        }
    }
    for (const HolidayDay& day : offer.document.days)
        table.insert_or_assign(day.date, HolidayEntry{day.name, day.isOffDay});
}

} // namespace

CalendarDataService::CalendarDataService() : m_baseURL(QStringLiteral(TEMBREL_HOLIDAY_BASE_URL)) {}

CalendarDataService& CalendarDataService::shared() {
    static const std::shared_ptr<CalendarDataService> instance = create();
    return *instance;
}

std::shared_ptr<CalendarDataService> CalendarDataService::create() {
    // std::make_shared cannot reach the private constructor.
    return std::shared_ptr<CalendarDataService>(new CalendarDataService());
}

// The position is the meaning: entry j names entry j of a year term list, so inserting or
// reordering names would mislabel terms. Latin keys keep repeated terms distinct, such as DA_XUE
// at 0 and 大雪 at 24.
const QStringList& CalendarDataService::jieQiInUse() {
    static const QStringList names = {
        QStringLiteral("DA_XUE"),   QStringLiteral("冬至"),     QStringLiteral("小寒"),
        QStringLiteral("大寒"),     QStringLiteral("立春"),     QStringLiteral("雨水"),
        QStringLiteral("惊蛰"),     QStringLiteral("春分"),     QStringLiteral("清明"),
        QStringLiteral("谷雨"),     QStringLiteral("立夏"),     QStringLiteral("小满"),
        QStringLiteral("芒种"),     QStringLiteral("夏至"),     QStringLiteral("小暑"),
        QStringLiteral("大暑"),     QStringLiteral("立秋"),     QStringLiteral("处暑"),
        QStringLiteral("白露"),     QStringLiteral("秋分"),     QStringLiteral("寒露"),
        QStringLiteral("霜降"),     QStringLiteral("立冬"),     QStringLiteral("小雪"),
        QStringLiteral("大雪"),     QStringLiteral("DONG_ZHI"), QStringLiteral("XIAO_HAN"),
        QStringLiteral("DA_HAN"),   QStringLiteral("LI_CHUN"),  QStringLiteral("YU_SHUI"),
        QStringLiteral("JING_ZHE"),
    };
    return names;
}

// A name without a Latin key is returned unchanged: DA_XUE gives 大雪, and 春分 stays 春分.
QString CalendarDataService::solarTermDisplayName(const QString& jieQiName) {
    static const QHash<QString, QString> shown = {
        {QStringLiteral("DA_XUE"), QStringLiteral("大雪")},
        {QStringLiteral("DONG_ZHI"), QStringLiteral("冬至")},
        {QStringLiteral("XIAO_HAN"), QStringLiteral("小寒")},
        {QStringLiteral("DA_HAN"), QStringLiteral("大寒")},
        {QStringLiteral("LI_CHUN"), QStringLiteral("立春")},
        {QStringLiteral("YU_SHUI"), QStringLiteral("雨水")},
        {QStringLiteral("JING_ZHE"), QStringLiteral("惊蛰")},
    };
    return shown.value(jieQiName, jieQiName);
}

// Not cached: the table lookup costs about as much as a cache probe, and a cache would keep
// a string for every day ever shown.
QString CalendarDataService::lunarText(Date date) {
    return date.startOfDay().lunarDisplayText();
}

std::map<Date, QString> CalendarDataService::solarTerms(Date inMonthOf) {
    const QDate civil = inMonthOf.chinaDate();
    const QDate first(civil.year(), civil.month(), 1);
    const QDate next = first.addMonths(1);
    if (!first.isValid() || !next.isValid())
        return {};

    // A term belongs to the Beijing-time (UTC+8) civil day of its instant, whatever daylight
    // saving did to the wall clock; the neighbouring years' lists overlap and name the same terms.
    std::map<Date, QString> result;
    for (int year = civil.year() - 1; year <= civil.year() + 1; ++year) {
        const QList<double> list = yearTermList(year);
        // Bounded by both lengths, so a shorter or longer list never reads past either end.
        for (qsizetype j = 0; j < std::min(list.size(), jieQiInUse().size()); ++j) {
            const QDate day = JulianDayConverter::civilDate(list[j]);
            // Half-open range: the first of the next month is left out. Keying by day start makes
            // the same term from two lists fall into one entry.
            if (day >= first && day < next)
                result.insert_or_assign(Date::dayStart(day), solarTermDisplayName(jieQiInUse()[j]));
        }
    }
    return result;
}

// Works out the whole month's terms to answer for one day; startOfDay() has to match the
// Date::dayStart() keys made there.
std::optional<QString> CalendarDataService::solarTermName(Date date) {
    const auto terms = solarTerms(date);
    const auto found = terms.find(date.startOfDay());
    if (found == terms.end())
        return std::nullopt;
    return found->second;
}

// The lock is released during file access and computation, so two threads missing the same year
// may both do the work; the later one's list is then stored.
QList<double> CalendarDataService::yearTermList(int year) {
    {
        std::lock_guard lock(m_solarTermLock);
        if (const auto found = m_solarTermMemory.find(year); found != m_solarTermMemory.end())
            return found->second;
    }
    const QString fileName = DataCache::solarTermFileName(year);
    std::optional<QList<double>> list;
    // A missing file falls through silently, a rejected one is logged; both leave `list` empty, so
    // the year is computed and the file written anew.
    if (const auto bytes = DataCache::read(fileName)) {
        QString reason;
        list = SolarTermFile::decode(*bytes, year, &reason);
        if (!list)
            systemLog(QStringLiteral("[CalendarDataService] %1: %2, recomputing").arg(fileName, reason));
    }
    if (!list) {
        list = yearTermJulianDays(year);
        DataCache::write(SolarTermFile::encode(*list), fileName);
    }
    std::lock_guard lock(m_solarTermLock);
    m_solarTermMemory.insert_or_assign(year, *list);
    return *list;
}

std::optional<HolidayEntry> CalendarDataService::holidayEntry(Date date) const {
    // The temporary snapshot lives until the end of the full expression, and the record is
    // returned by value, so nothing refers to the table afterwards.
    return holidayEntry(*holidayTableSnapshot(), date);
}

CalendarDataService::AnniversarySnapshot CalendarDataService::anniversarySnapshot() const {
    std::lock_guard lock(m_anniversaryLock);
    return m_anniversaries;
}

// Swaps only the pointer; a grid that took the previous snapshot keeps that set alive until it
// lets go.
void CalendarDataService::setAnniversaries(AnniversarySnapshot anniversaries) {
    std::lock_guard lock(m_anniversaryLock);
    m_anniversaries = std::move(anniversaries);
}

CalendarDataService::EventSnapshot CalendarDataService::eventSnapshot() const {
    std::lock_guard lock(m_anniversaryLock);
    return m_events;
}

void CalendarDataService::setEvents(EventSnapshot events) {
    std::lock_guard lock(m_anniversaryLock);
    m_events = std::move(events);
}

// Never null: the member starts as an empty table and is only replaced by newly built ones, so
// callers dereference it unchecked.
CalendarDataService::HolidaySnapshot CalendarDataService::holidayTableSnapshot() const {
    std::lock_guard lock(m_holidayLock);
    return m_holidayMemory;
}

std::optional<HolidayEntry> CalendarDataService::holidayEntry(const HolidayTable& table, Date date) {
    const auto found = table.find(dayKey(date));
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

std::optional<QString> CalendarDataService::holidayNameForDisplay(Date date) const {
    return holidayNameForDisplay(*holidayTableSnapshot(), date);
}

// With 1 to 3 October off under one name, only the 1st gets the label. A working day in between,
// or a date without a record, ends the run, and the next day off is labelled again.
std::optional<QString> CalendarDataService::holidayNameForDisplay(const HolidayTable& table, Date date) {
    const auto entry = holidayEntry(table, date);
    if (!entry || !entry->isHoliday)
        return std::nullopt;
    // A day that continues a run of the same holiday stays unlabelled.
    const auto previous = holidayEntry(table, date.addingDays(-1));
    if (previous && previous->isHoliday && previous->name == entry->name)
        return std::nullopt;
    return entry->name;
}

void CalendarDataService::applyHolidayBatch(const std::vector<HolidayDay>& days) {
    // Built outside the lock; published only if no other batch came first, else built again.
    for (;;) {
        // Holding `base` keeps its address from being reused, so the pointer comparison below
        // reliably shows whether another table was published.
        const HolidaySnapshot base = holidayTableSnapshot();
        auto next = std::make_shared<HolidayTable>(*base);
        for (const HolidayDay& day : days)
            next->insert_or_assign(day.date, HolidayEntry{day.name, day.isOffDay});
        std::lock_guard lock(m_holidayLock);
        if (m_holidayMemory == base) {
            // The year documents stay as they are: days from a batch belong to no document.
            m_holidayMemory = std::move(next);
            return;
        }
    }
}

std::optional<HolidayYear> CalendarDataService::holidayYear(int year) const {
    std::shared_ptr<const HolidayYears> years;
    {
        std::lock_guard lock(m_holidayLock);
        // Copying the pointer is enough under the lock, since a published map does not change.
        years = m_holidayYears;
    }
    const auto found = years->find(year);
    if (found == years->end())
        return std::nullopt;
    return found->second;
}

bool CalendarDataService::holidaysPublished(int year) const {
    const auto record = holidayYear(year);
    return record && record->isPublished();
}

std::vector<bool> CalendarDataService::offerHolidayYears(const std::vector<HolidayYear>& offers) {
    // Built outside the lock like a batch; published only if nothing came first.
    for (;;) {
        HolidaySnapshot baseTable;
        std::shared_ptr<const HolidayYears> baseYears;
        {
            // Both pointers are taken under one lock, so the documents match the table.
            std::lock_guard lock(m_holidayLock);
            baseTable = m_holidayMemory;
            baseYears = m_holidayYears;
        }
        auto table = std::make_shared<HolidayTable>(*baseTable);
        auto years = std::make_shared<HolidayYears>(*baseYears);
        // Starts afresh on each try, because a newer base can change the verdicts.
        std::vector<bool> taken;
        for (const HolidayYear& offer : offers) {
            // Looks in the copy being built, so a second offer for a year is judged against the
            // first if that was taken.
            const auto found = years->find(offer.document.year);
            const HolidayYear* old = found == years->end() ? nullptr : &found->second;
            taken.push_back(mayReplace(old, offer));
            if (!taken.back())
                continue;
            replaceYear(*table, *years, old, offer);
            years->insert_or_assign(offer.document.year, offer);
        }
        std::lock_guard lock(m_holidayLock);
        // Comparing the table alone is enough: the documents are only published together with a
        // new table.
        if (m_holidayMemory == baseTable) {
            m_holidayMemory = std::move(table);
            m_holidayYears = std::move(years);
            return taken;
        }
    }
}

// Returned by value, so the copy is made while the lock is held and a later setBaseURL() does not
// affect it.
QString CalendarDataService::baseURL() const {
    std::lock_guard lock(m_settingsLock);
    return m_baseURL;
}

void CalendarDataService::setBaseURL(const QString& baseURL) {
    std::lock_guard lock(m_settingsLock);
    m_baseURL = baseURL;
}

void CalendarDataService::setUsesHolidayBundle(bool uses) {
    std::lock_guard lock(m_settingsLock);
    m_usesBundle = uses;
}

void CalendarDataService::setHolidayDownloader(std::shared_ptr<HolidayDownloader> downloader) {
    std::lock_guard lock(m_settingsLock);
    m_downloader = std::move(downloader);
}

} // namespace tembrel
