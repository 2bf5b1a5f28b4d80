#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarvonel {

namespace db {
class Database;
}

// The route day as the local data holds it, so that every copy of the program on the data folder
// knows it: the moment an update from the host began route-sales mode, kept in a table of the
// program's own (Route_Day, one row) that the refill never empties. A route day is open while it
// is today's, while route work waits for the upload, or while a copy runs in route-sales mode on
// the data folder; a copy outside route-sales mode then leaves the data to the copy that began it.
class RouteDay {
public:
    static const QString Table;
    // What a copy outside route-sales mode says when an open route day stops a send or an update.
    static const QString BegunElsewhereText;

    // Records the route day begun at `begun`, in place of any earlier one; the table is made
    // the first time.
    static void record(db::Database &local, const QDateTime &begun);
    // Clears the route day recorded, if any: an update whose options turn route delivery off
    // leaves no route day for a restart to take up or for other copies to wait on.
    static void clear(db::Database &local);
    // The day of the route day recorded; invalid when none was.
    static QDate recorded(db::Database &local);
    // Whether the data holds an open route day on `today`: the route day recorded is today's,
    // or route work waits for the upload (PendingRouteWork), or a copy runs in route-sales mode
    // on the data folder (RouteCopyHold; with a valid `today` only).
    static bool isOpen(db::Database &local, const QDate &today);
};

} // namespace tarvonel
