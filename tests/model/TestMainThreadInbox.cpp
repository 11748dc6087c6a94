/*
 * Tests handing work from other threads to the thread that owns the inbox. Posted functions wait
 * until the owner's event loop turns, then run there in order, and those still waiting when the
 * inbox is destroyed are dropped.
 */
#include "model/MainThreadInbox.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

using namespace tembrel;

class TestMainThreadInbox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void completionsRunOnTheInboxThreadInPostingOrder() {
        constexpr int threads = 4;
        constexpr int perThread = 250;
        MainThreadInbox inbox;
        std::vector<std::vector<int>> ran(threads);
        std::atomic<int> offThread{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i) {
                    // The numbers t and i are copied because the function runs after the loop has
                    // moved on and the posting thread has ended.
                    inbox.post([&, t, i] {
                        if (QThread::currentThread() != thread())
                            ++offThread;
                        // The lists need no lock, since the posted functions are meant to run on
                        // one thread; offThread checks just that.
                        ran[t].push_back(i);
                    });
                }
            });
        }
        // The owner blocks here without turning its event loop, so all 1000 functions are posted
        // while none can run.
        for (std::thread& poster : posters)
            poster.join();
        const auto done = [&] {
            int count = 0;
            for (const auto& list : ran)
                count += int(list.size());
            return count;
        };
        // Nothing runs inside post: only a later turn of the event loop runs them.
        QCOMPARE(done(), 0);
        QTRY_COMPARE(done(), threads * perThread);
        QCOMPARE(offThread.load(), 0);
        // Order is checked per posting thread; how the four threads interleave is left open.
        for (const auto& list : ran) {
            for (int i = 0; i < perThread; ++i)
                QCOMPARE(list[i], i);
        }
    }

    void destroyingTheInboxDropsWhatWaits() {
        int ran = 0;
        {
            MainThreadInbox inbox;
            // Joining first makes sure the function is already waiting when the inbox goes out of
            // scope.
            std::thread([&] { inbox.post([&] { ++ran; }); }).join();
        }
        // Turns the event loop, so a function that outlived its inbox would get its chance to run
        // and be counted.
        QTest::qWait(50);
        QCOMPARE(ran, 0);
    }
};

QTEST_GUILESS_MAIN(TestMainThreadInbox)
#include "TestMainThreadInbox.moc"
