// No application object, as in a benchmark: the holiday refresh that bootstrapForDisplay starts
// must wait for an event loop instead of finishing on a worker, where it would meet the model
// being destroyed.
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDataService.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>
#include <atomic>

using namespace tembrel;

class TestCalendarViewModelWithoutEventLoop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRefreshNeverCompletesWithoutAnEventLoop() {
        QVERIFY(!QCoreApplication::instance());
        auto service = CalendarDataService::create(); // no downloader: both years fail at once
        std::atomic<int> completions{0};
        {
            CalendarViewModel vm(*service);
            vm.monthBlocks().ensure(vm.centerMonthIndex()); // an arriving refresh rebuilds it
            vm.bootstrapForDisplay([&] { ++completions; });
        }
        // The model is gone. Nothing handed to Qt's shared pool may still be running, and
        // destroying the service stops its worker: whatever the refresh finished is dropped.
        QThreadPool::globalInstance()->waitForDone();
        service.reset();
        QCOMPARE(completions.load(), 0);
    }
};

QTEST_APPLESS_MAIN(TestCalendarViewModelWithoutEventLoop)
#include "TestCalendarViewModelWithoutEventLoop.moc"
