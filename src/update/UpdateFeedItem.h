#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace tembrel {

// One release announced by the update feed.
struct UpdateFeedItem {
    QString version; // never empty
    std::optional<QString> build;
    QStringList releaseNotes; // trimmed, no empty lines
    QUrl downloadURL;
    std::optional<QDateTime> publishedAt; // UTC

    bool operator==(const UpdateFeedItem& other) const = default;
};

using UpdateFeedItems = QList<UpdateFeedItem>;

} // namespace tembrel
