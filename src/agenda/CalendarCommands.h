#pragma once

#include <QString>
#include <QTextStream>

namespace tembrel::CalendarCommands {

// tembrel calendars add, list, remove and refresh (see cli/AgendaModule.h); each returns the exit
// status.
int add(const QString& address, const QString& name, QTextStream& out, QTextStream& err);
int list(bool json, QTextStream& out, QTextStream& err);
int remove(const QString& name, QTextStream& out, QTextStream& err);
int refresh(QTextStream& out, QTextStream& err);

} // namespace tembrel::CalendarCommands
