#pragma once

#include <QCache>
#include <QString>
#include <mutex>
#include <optional>

namespace tembrel {

// A bounded, thread-safe cache of resolved fonts keyed by a string. Entries may be
// evicted at any time (least recently used first); callers then resolve them again.
template <typename T> class FontCache {
public:
    explicit FontCache(qsizetype countLimit) : m_cache(countLimit) {}

    std::optional<T> object(const QString& key) const {
        std::lock_guard lock(m_mutex);
        if (const T* value = m_cache.object(key))
            return *value;
        return std::nullopt;
    }

    void insert(const QString& key, const T& value) {
        std::lock_guard lock(m_mutex);
        m_cache.insert(key, new T(value));
    }

private:
    mutable std::mutex m_mutex;
    QCache<QString, T> m_cache;
};

// A size as written in cache keys: the shortest decimal that reads back to the same
// value, always with a fractional part (12.0, 13.5).
QString fontSizeKey(double size);

} // namespace tembrel
