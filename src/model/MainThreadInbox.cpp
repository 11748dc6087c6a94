#include "model/MainThreadInbox.h"

namespace tembrel {

void MainThreadInbox::post(std::function<void()> completion) {
    const std::lock_guard lock(m_mutex);
    // One wake-up for a batch. Posted under the lock, so that everything the event carries
    // is handed over by the mutex as well.
    if (m_posted.empty())
        QMetaObject::invokeMethod(this, "runPosted", Qt::QueuedConnection);
    m_posted.push_back(std::move(completion));
}

void MainThreadInbox::runPosted() {
    std::deque<std::function<void()>> due;
    {
        const std::lock_guard lock(m_mutex);
        due.swap(m_posted);
    }
    for (auto& completion : due)
        completion();
}

} // namespace tembrel
