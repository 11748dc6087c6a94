#pragma once

#include "update/UpdateFetch.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>

class QNetworkAccessManager;

namespace tembrel {

// One feed request in flight: enforces the time-outs and the size cap, checks the status and
// hands the body to the parser. Deletes itself after reporting.
class FeedDownload : public QObject {
public:
    struct Limits {
        std::chrono::milliseconds idleTimeout;  // no byte moved for this long
        std::chrono::milliseconds wholeTimeout; // the whole transfer, however slow the trickle
        qint64 maxBytes;
    };

    static CancelFetch start(QNetworkAccessManager& session, const QUrl& url, const Limits& limits,
                             FeedCompletion completion);

private:
    FeedDownload(QNetworkReply* reply, const Limits& limits, FeedCompletion completion);

    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    UpdateFetchResult resultOfFinishedReply() const;
    UpdateFetchFailure tooLarge() const;
    void finish(const UpdateFetchResult& result);

    QNetworkReply* m_reply;
    QTimer m_deadline;
    qint64 m_maxBytes;
    QByteArray m_body;
    FeedCompletion m_completion;
    bool m_finished = false;
};

} // namespace tembrel
