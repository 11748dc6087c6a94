/*
 * Builds the status line by appending clauses in a fixed order: update time, event count, running
 * refresh.
 */
#include "events/CalendarStatusText.h"

#include <QDateTime>

namespace tembrel::CalendarStatusText {

QString summary(const CalendarEvents::Status& status) {
    QString text =
        status.state.updatedMsecs == 0
            ? QStringLiteral("尚未取得")
            : QStringLiteral("%1 更新").arg(QDateTime::fromMSecsSinceEpoch(status.state.updatedMsecs)
                                                .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // While the cached copy is still being read, the line has a time but no count.
    if (status.hasCopy)
        text += QStringLiteral("，%1 个日程").arg(status.eventCount);
    if (status.refreshing)
        text += QStringLiteral("，正在刷新");
    return text;
}

} // namespace tembrel::CalendarStatusText
