// Calendar feeds: reading the generated 10,000-event feed (on a thread of its own, as the
// application reads feeds on its worker) and preparing it (its series expanded around today, as
// the worker does next), then a month's occurrences from it: a month near today (prepared), a
// month three years on, beyond what is prepared (its endless series expanded then), a month of a
// feed just read and not prepared at all (every series expanded then, those with COUNT from their
// start), the same month asked again, and a month of the three small feeds of the tests, as a
// typical set of subscriptions.
#include "FeedFixtures.h"
#include "events/EventFeed.h"
#include "events/EventFrame.h"
#include "model/SystemLog.h"

#include <benchmark/benchmark.h>
#include <thread>

using namespace tembrel;

namespace {

const test::GeneratedFeed& largeFeed() {
    static const test::GeneratedFeed feed = test::generatedFeed(10000, QDate(2024, 1, 1));
    return feed;
}

std::shared_ptr<const EventFeed> parsed(const QByteArray& ics) {
    EventFeed::ParseResult result = EventFeed::parse(ics);
    if (const auto* error = std::get_if<QString>(&result))
        qFatal("feed does not parse: %s", qPrintable(*error));
    return std::get<std::shared_ptr<const EventFeed>>(result);
}

const QDate today(2025, 3, 15);

std::size_t monthOccurrences(const std::vector<std::shared_ptr<const EventFeed>>& feeds, QDate month) {
    const EventFrame frame = EventFrame::china();
    std::vector<EventOccurrence> out;
    for (const auto& feed : feeds)
        feed->appendOccurrences(month, month.addMonths(1).addDays(-1), frame, QStringLiteral("bench"), out);
    return out.size();
}

void BM_parseLargeFeedOnAWorker(benchmark::State& state) {
    setLogSinkForTesting([](const QString&) {});
    const QByteArray& ics = largeFeed().ics;
    for (auto _ : state) {
        std::shared_ptr<const EventFeed> feed;
        std::thread worker([&] { feed = parsed(ics); });
        worker.join();
        benchmark::DoNotOptimize(feed);
    }
    state.counters["bytes"] = double(ics.size());
}
BENCHMARK(BM_parseLargeFeedOnAWorker)->Unit(benchmark::kMillisecond);

// What the worker does after reading a feed: the series expanded around today.
void BM_prepareLargeFeed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto feed = parsed(largeFeed().ics);
        state.ResumeTiming();
        feed->prepareAround(today);
    }
}
BENCHMARK(BM_prepareLargeFeed)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each run asks a feed that was read (and prepared) beforehand and never asked: no timer is paused,
// so only the month is timed.
void monthOfAFreshFeed(benchmark::State& state, QDate month, bool prepared) {
    std::vector<std::shared_ptr<const EventFeed>> fresh;
    for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i) {
        fresh.push_back(parsed(largeFeed().ics));
        if (prepared)
            fresh.back()->prepareAround(today);
    }
    std::size_t count = 0;
    std::size_t next = 0;
    for (auto _ : state)
        count = monthOccurrences({fresh[next++]}, month);
    state.counters["occurrences"] = double(count);
}

void BM_largeFeedMonthNearToday(benchmark::State& state) {
    monthOfAFreshFeed(state, QDate(2025, 3, 1), true);
}
BENCHMARK(BM_largeFeedMonthNearToday)->Unit(benchmark::kMicrosecond)->Iterations(10);

void BM_largeFeedMonthBeyondPrepared(benchmark::State& state) {
    monthOfAFreshFeed(state, QDate(2028, 3, 1), true);
}
BENCHMARK(BM_largeFeedMonthBeyondPrepared)->Unit(benchmark::kMicrosecond)->Iterations(10);

void BM_largeFeedMonthUnprepared(benchmark::State& state) {
    monthOfAFreshFeed(state, QDate(2025, 3, 1), false);
}
BENCHMARK(BM_largeFeedMonthUnprepared)->Unit(benchmark::kMicrosecond)->Iterations(10);

void BM_largeFeedMonthAgain(benchmark::State& state) {
    const std::vector feeds{parsed(largeFeed().ics)};
    monthOccurrences(feeds, QDate(2025, 3, 1));
    std::size_t count = 0;
    for (auto _ : state)
        count = monthOccurrences(feeds, QDate(2025, 3, 1));
    state.counters["occurrences"] = double(count);
}
BENCHMARK(BM_largeFeedMonthAgain)->Unit(benchmark::kMicrosecond);

void BM_threeSmallFeedsMonth(benchmark::State& state) {
    std::vector<std::shared_ptr<const EventFeed>> feeds;
    for (const char* name : {"weekly-meeting.ics", "all-day.ics", "new-york-dst.ics"})
        feeds.push_back(parsed(test::feedFile(QLatin1String(name))));
    monthOccurrences(feeds, QDate(2025, 3, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(monthOccurrences(feeds, QDate(2025, 3, 1)));
}
BENCHMARK(BM_threeSmallFeedsMonth)->Unit(benchmark::kMicrosecond);

} // namespace
