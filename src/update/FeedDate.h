#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace tembrel {

// An RFC 822 style feed date ("Tue, 04 Mar 2025 09:30:00 +0800") in English names,
// whatever the machine's locale; nothing for an empty or non-matching text.
std::optional<QDateTime> parseFeedDate(const QString& text);

} // namespace tembrel
