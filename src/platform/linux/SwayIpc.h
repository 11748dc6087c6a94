#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

// sway's IPC, which speaks i3's protocol on the socket that SWAYSOCK names: what the panel needs
// of it where neither X11 nor Wayland tells a client (the room its bars leave, moving a window).
namespace tembrel::SwayIpc {

enum class Message : quint32 { runCommand = 0, getWorkspaces = 1 };

// The socket of the sway this session runs in; empty elsewhere.
QString socketPath();

// One request and the payload of its reply; nullopt when sway does not answer within a
// moment or answers out of shape.
std::optional<QByteArray> request(const QString& socketPath, Message type, const QByteArray& payload);

// From the answer to getWorkspaces: the rectangles of the workspaces on show, what sway leaves to
// windows on each output once bars and panels have taken their room; nullopt when it makes no
// sense.
std::optional<QList<QRect>> visibleWorkspaceAreas(const QByteArray& reply);

// From the answer to runCommand: whether every command took effect.
bool commandsSucceeded(const QByteArray& reply);

} // namespace tembrel::SwayIpc
