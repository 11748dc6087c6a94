/*
 * Checks that SerialQueue runs its tasks in order on one thread of its own, and that destroying it
 * waits for the running task but discards those still waiting. Both tests put the queue in an
 * inner block so that its destructor runs at a known point, and use promises to make the threads
 * meet there.
 */
#include "model/SerialQueue.h"

#include <QTest>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace tembrel;

class TestSerialQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsTasksInOrderOnOneWorker() {
        std::vector<int> order;
        std::vector<std::thread::id> threads;
        std::promise<void> done;
        {
            SerialQueue queue(QStringLiteral("com.tembrel.monthbuild"));
            QCOMPARE(queue.label(), QStringLiteral("com.tembrel.monthbuild"));
            for (int i = 0; i < 200; ++i) {
                queue.async([&, i] {
                    order.push_back(i);
                    threads.push_back(std::this_thread::get_id());
                    // Set after the last push, so the waiting thread sees both vectors complete
                    // without a lock.
                    if (i == 199)
                        done.set_value();
                });
            }
            // Leaving the block earlier would destroy the queue and drop tasks that have not
            // started.
            done.get_future().wait();
        }
        QCOMPARE(int(order.size()), 200);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(order[i], i);
        for (std::thread::id thread : threads) {
            QCOMPARE(thread, threads.front());
            QVERIFY(thread != std::this_thread::get_id());
        }
    }

    void destructionWaitsForTheRunningTaskAndDropsTheRest() {
        std::atomic<bool> finished{false};
        std::atomic<int> laterTasks{0};
        std::promise<void> started;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        // Lets the running task finish only once the queue is already being destroyed.
        std::thread releaser;
        {
            SerialQueue queue(QStringLiteral("test"));
            queue.async([&] {
                started.set_value();
                released.wait();
                finished = true;
            });
            for (int i = 0; i < 10; ++i)
                queue.async([&] { ++laterTasks; });
            // Without this wait the destructor could run before the first task starts and drop it
            // with the others.
            started.get_future().wait();
            // The release comes from a third thread because this one is blocked in the queue's
            // destructor by then.
            releaser = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                release.set_value();
            });
        }
        // True here means that the destructor did not return before the task ended.
        QVERIFY(finished);
        QCOMPARE(laterTasks.load(), 0);
        releaser.join();
    }
};

QTEST_GUILESS_MAIN(TestSerialQueue)
#include "TestSerialQueue.moc"
