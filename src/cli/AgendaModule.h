#pragma once

#include <QDate>
#include <QString>
#include <QTextStream>

namespace tembrel {

// What `tembrel agenda` asks for: the days, both included, of the frame chosen.
struct AgendaRequest {
    QDate from;
    QDate to;
    bool json = false;
    bool localTime = false; // the machine's zone rather than China's
    bool offline = false;   // the copies on disk only, even stale ones
};

// The calendar subscriptions' commands (`tembrel calendars`, `tembrel agenda`). The feeds need
// libical and the network, so these live in the private module "agenda" (built from src/agenda),
// which only those commands load. Each prints its outcome and returns the exit status; addresses
// appear only as FeedAddress::redacted shows them.
struct AgendaFunctions {
    int (*addCalendar)(const QString& address, const QString& name, QTextStream& out, QTextStream& err);
    int (*listCalendars)(bool json, QTextStream& out, QTextStream& err);
    int (*removeCalendar)(const QString& name, QTextStream& out, QTextStream& err);
    int (*refreshCalendars)(QTextStream& out, QTextStream& err);
    int (*printAgenda)(const AgendaRequest& request, QTextStream& out, QTextStream& err);
};

// What the module exports: a function of this name returning its functions.
inline constexpr char agendaModuleName[] = "agenda";
inline constexpr char agendaModuleSymbol[] = "tembrel_agenda_functions";
using AgendaModuleEntry = const AgendaFunctions* (*)();

// The loaded module's functions; nullptr after a log line when it cannot be loaded.
const AgendaFunctions* agendaFunctions();

} // namespace tembrel
