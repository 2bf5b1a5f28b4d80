#pragma once

#include <QDate>
#include <QString>

namespace tarvonel {

class Prompts;
struct SharedState;
namespace db {
class Database;
}

// Decides whether an update of the local data or of the program must wait for the route upload,
// from the local data as it is at that moment (another copy on the same data folder may have
// begun a route day since this one started), and shows the refusal.
class UpdateRefusal {
public:
    static const QString Text;
    static const QString Title;

    // The text of the refusal; empty when the update may run. In route-sales mode: anything at
    // all waiting in Order_Header, or other route work. Outside it: a route day open on `today`
    // (RouteDay: today's, or route work), begun in another copy; without a valid `today` only
    // route work counts.
    static QString refusal(db::Database &local, bool routeMode, const QDate &today);
    // Opens the local database read-only and decides; on a refusal shows the message and returns
    // true. A local database that another copy holds is refused with LocalDataInUse's text; one
    // that cannot be read for another reason throws, and the update does not start.
    static bool refuseShown(const SharedState &state, Prompts &prompts, const QDate &today = QDate());
};

} // namespace tarvonel
