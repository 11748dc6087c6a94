/*
 * Hands closures from callers to one lazily started worker through a deque; the mutex guards the
 * deque, the stop flag and the thread's start.
 */
#include "model/SerialQueue.h"

namespace tembrel {

SerialQueue::SerialQueue(const QString& label) : m_label(label) {}

SerialQueue::~SerialQueue() {
    // Declared outside the lock, so the dropped closures are destroyed after the unlock and the
    // join; their destructors may run arbitrary code.
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_tasks);
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void SerialQueue::async(std::function<void()> task) {
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { drain(); });
    }
    m_wake.notify_one();
}

void SerialQueue::drain() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_stopping)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Runs with the mutex released, so a task may itself call async.
        task();
    }
}

} // namespace tembrel
