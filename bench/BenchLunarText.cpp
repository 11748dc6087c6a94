// Lunar text per day over the whole supported range: the table lookup used by the product
// against ICU's Chinese calendar and formatter, which it replaced.
#include "IcuChineseCalendar.h"
#include "model/CalendarDateRange.h"
#include "model/Date.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace tembrel;

namespace {

const std::vector<Date>& everyDay() {
    static const std::vector<Date> days = [] {
        std::vector<Date> all;
        for (Date d = CalendarDateRange::minDate(); d <= CalendarDateRange::maxDate(); d = d.addingDays(1))
            all.push_back(d);
        return all;
    }();
    return days;
}

void lunarDisplayTextPerDay(benchmark::State& state) {
    const auto& days = everyDay();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(days[i].lunarDisplayText());
        i = (i + 1) % days.size();
    }
}
BENCHMARK(lunarDisplayTextPerDay);

void icuLunarDisplayTextPerDay(benchmark::State& state) {
    const auto& days = everyDay();
    test::IcuChineseCalendar icu;
    std::size_t i = 0;
    for (auto _ : state) {
        const qint64 ms = days[i].msecsSinceEpoch();
        QString text = icu.dayTextAt(ms);
        if (text == QLatin1String("1"))
            text = icu.monthTextAt(ms);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % days.size();
    }
}
BENCHMARK(icuLunarDisplayTextPerDay);

} // namespace
