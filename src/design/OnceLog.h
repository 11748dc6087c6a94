#pragma once

#include <QString>
#include <mutex>

namespace tembrel {

// Lets through the first message written to it and drops every later one.
class OnceLog {
public:
    void write(const QString& message);

private:
    std::mutex m_lock;
    bool m_fired = false;
};

// Shared by both missing-font warnings: at most one of them is written per process.
OnceLog& missingFontLog();

} // namespace tembrel
