#pragma once

#include <QString>

namespace tarvonel {

class Prompts;
struct SharedState;
namespace db {
class Database;
}

// Decides whether an update of the local data or of the program must wait for the route upload,
// from the local data as it is at that moment (another copy on the same data folder may have
// started a route day since this one started), and shows the refusal.
class UpdateRefusal {
public:
    static const QString Text;
    static const QString Title;

    // True when the update may not run: route work waits for the upload (in any mode), or, in
    // route-sales mode, anything at all waits in Order_Header.
    static bool refuses(db::Database &local, bool routeMode);
    // Opens the local database read-only and decides; on a refusal shows the message and returns
    // true. A local database that cannot be read throws, and the update does not start.
    static bool refuseShown(const SharedState &state, Prompts &prompts);
};

} // namespace tarvonel
