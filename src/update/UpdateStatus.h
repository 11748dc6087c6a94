/*
 * Carries the state of the update check as a value: a kind plus the data that belongs to it. The
 * full constructor is private, so the factories decide which kind gets an item or a reason, and
 * callers may dereference item() once they have seen Kind::available.
 */
#pragma once

#include "update/UpdateFeedItem.h"

#include <QMetaType>

namespace tembrel {

// Where the update check stands.
class UpdateStatus {
public:
    enum class Kind { available, failed, idle, checking, upToDate };

    UpdateStatus() = default; // idle
    static UpdateStatus available(const UpdateFeedItem& item) {
        return UpdateStatus(Kind::available, item, {});
    }
    static UpdateStatus failed(const QString& reason) { return UpdateStatus(Kind::failed, {}, reason); }
    static UpdateStatus idle() { return UpdateStatus(); }
    static UpdateStatus checking() { return UpdateStatus(Kind::checking, {}, {}); }
    static UpdateStatus upToDate() { return UpdateStatus(Kind::upToDate, {}, {}); }

    Kind kind() const { return m_kind; }
    const std::optional<UpdateFeedItem>& item() const { return m_item; } // available only
    QString reason() const { return m_reason; }                          // failed only

    // Compares item and reason too, so two available statuses for different releases are unequal.
    bool operator==(const UpdateStatus& other) const = default;

private:
    UpdateStatus(Kind kind, std::optional<UpdateFeedItem> item, QString reason)
        : m_kind(kind), m_item(std::move(item)), m_reason(std::move(reason)) {}

    Kind m_kind = Kind::idle;
    std::optional<UpdateFeedItem> m_item;
    QString m_reason;
};

} // namespace tembrel

// Has to stand outside the namespace, with the qualified name.
Q_DECLARE_METATYPE(tembrel::UpdateStatus)
