#pragma once

#include <QString>
#include <QUrl>
#include <variant>

namespace tembrel::FeedAddress {

// What the user typed, as the address a calendar is fetched from: https as given, webcal and
// webcals as https (their meaning today), a file path or file: URL as a local file. Plain http
// only to this machine itself: elsewhere the address, often a secret, would cross the network
// in the clear. Otherwise a message for the user.
std::variant<QUrl, QString> parse(const QString& typed);

// A calendar address as logs and windows may show it: the host alone (path, query and user
// name left out, since they carry the secret), or a local file's name.
QString redacted(const QUrl& address);

// A name for a calendar that has none of its own yet: the host, or the file's base name.
QString defaultName(const QUrl& address);

} // namespace tembrel::FeedAddress
