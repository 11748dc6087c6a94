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

QString dayKey(Date date) {
    return date.isoDayText();
}

} // namespace

CalendarDataService::CalendarDataService() : m_baseURL(QStringLiteral(TEMBREL_HOLIDAY_BASE_URL)) {}

CalendarDataService& CalendarDataService::shared() {
    static const std::shared_ptr<CalendarDataService> instance = create();
    return *instance;
}

std::shared_ptr<CalendarDataService> CalendarDataService::create() {
    return std::shared_ptr<CalendarDataService>(new CalendarDataService());
}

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

QString CalendarDataService::lunarText(Date date) {
    const Date key = date.startOfDay();
    {
        std::lock_guard lock(m_lunarLock);
        if (const auto found = m_lunarCache.find(key); found != m_lunarCache.end())
            return found->second;
    }
    const QString text = key.lunarDisplayText();
    std::lock_guard lock(m_lunarLock);
    // A text another thread stored meanwhile is the same; keeping it leaves copies that
    // readers already hold untouched.
    return m_lunarCache.try_emplace(key, text).first->second;
}

std::map<Date, QString> CalendarDataService::solarTerms(Date inMonthOf) {
    const QDate civil = inMonthOf.chinaDate();
    const QDate first(civil.year(), civil.month(), 1);
    const QDate next = first.addMonths(1);
    if (!first.isValid() || !next.isValid())
        return {};

    struct Term {
        double julianDay;
        QString name;
    };
    std::vector<Term> terms;
    for (int year = civil.year() - 1; year <= civil.year() + 1; ++year) {
        const QList<double> list = yearTermList(year);
        for (qsizetype j = 0; j < std::min(list.size(), jieQiInUse().size()); ++j)
            terms.push_back({list[j], solarTermDisplayName(jieQiInUse()[j])});
    }
    std::stable_sort(terms.begin(), terms.end(),
                     [](const Term& a, const Term& b) { return a.julianDay < b.julianDay; });

    // The neighbouring years' lists overlap; a term lands on the day whose Beijing-time
    // midnight is at or before its instant, less than a day earlier.
    std::map<Date, QString> result;
    auto cursor = terms.cbegin();
    for (QDate day = first; day < next; day = day.addDays(1)) {
        const Date start = Date::dayStart(day);
        const double midnight = JulianDayConverter::julianDay(start);
        while (cursor != terms.cend() && cursor->julianDay < midnight)
            ++cursor;
        for (auto term = cursor; term != terms.cend() && term->julianDay < midnight + 1; ++term)
            result.insert_or_assign(start, term->name);
    }
    return result;
}

std::optional<QString> CalendarDataService::solarTermName(Date date) {
    const auto terms = solarTerms(date);
    const auto found = terms.find(date.startOfDay());
    if (found == terms.end())
        return std::nullopt;
    return found->second;
}

QList<double> CalendarDataService::yearTermList(int year) {
    {
        std::lock_guard lock(m_solarTermLock);
        if (const auto found = m_solarTermMemory.find(year); found != m_solarTermMemory.end())
            return found->second;
    }
    const QString fileName = DataCache::solarTermFileName(year);
    std::optional<QList<double>> list;
    if (const auto bytes = DataCache::read(fileName)) {
        list = SolarTermFile::decode(*bytes);
        if (!list)
            systemLog(QStringLiteral("[CalendarDataService] %1 is not a list of %2 Julian days, recomputing")
                          .arg(fileName)
                          .arg(SolarTermFile::termCount));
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
    const QString key = dayKey(date);
    std::lock_guard lock(m_holidayLock);
    const auto found = m_holidayMemory.find(key);
    if (found == m_holidayMemory.end())
        return std::nullopt;
    return found->second;
}

CalendarDataService::HolidayTable CalendarDataService::holidayTableSnapshot() const {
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
    return holidayNameForDisplay(holidayTableSnapshot(), date);
}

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
    HolidayTable batch;
    for (const HolidayDay& day : days)
        batch.insert_or_assign(day.date, HolidayEntry{day.name, day.isOffDay});
    std::lock_guard lock(m_holidayLock);
    for (auto& [key, entry] : batch)
        m_holidayMemory.insert_or_assign(key, std::move(entry));
}

QString CalendarDataService::baseURL() const {
    std::lock_guard lock(m_settingsLock);
    return m_baseURL;
}

void CalendarDataService::setBaseURL(const QString& baseURL) {
    std::lock_guard lock(m_settingsLock);
    m_baseURL = baseURL;
}

void CalendarDataService::setHolidayDownloader(std::shared_ptr<HolidayDownloader> downloader) {
    std::lock_guard lock(m_settingsLock);
    m_downloader = std::move(downloader);
}

} // namespace tembrel
