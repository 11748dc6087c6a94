#pragma once

#include "model/CalendarDataService.h"
#include "platform/TimeEvents.h"
#include "shell/AppServices.h"
#include "update/UpdateDefaults.h"
#include "update/UpdateViewModel.h"

#include <QTimer>

namespace tembrel::test {

// Stands in for the platform's announcements of wake-ups and clock changes.
class FakeTimeEvents final : public TimeEvents {
public:
    FakeTimeEvents() : TimeEvents(nullptr) {}
    void wake() { Q_EMIT didWake(); }
};

// Counts the update checks; each fails on the next turn (a failure leaves a check due).
class CountingFeed {
public:
    FetchFeed function() {
        return [this](const QUrl&, FeedCompletion completion) {
            ++started;
            QTimer::singleShot(0, [completion] {
                completion(UpdateNetworkError{QNetworkReply::TemporaryNetworkFailureError,
                                              QStringLiteral("offline")});
            });
            return [] {};
        };
    }
    int started = 0;
};

// The shell's services with nothing reaching out: holidays from an empty table of their own
// without downloads, an update check that reaches nobody, time announcements by hand.
struct ShellServices {
    std::shared_ptr<CalendarDataService> calendarData = CalendarDataService::create();
    CountingFeed feed;
    UpdateViewModel updates{QUrl(QStringLiteral("https://updates.example.invalid/appcast.xml")),
                            feed.function(), std::make_shared<MemoryUpdateDefaults>()};
    FakeTimeEvents* timeEvents = nullptr;

    AppServices make() {
        auto events = std::make_unique<FakeTimeEvents>();
        timeEvents = events.get();
        return {*calendarData, nullptr, updates, std::move(events), nullptr};
    }
};

} // namespace tembrel::test
