/*
 * Records and tests the route day in the local database's one-row Route_Day table. record replaces
 * any earlier date, clear empties the table and recorded reads the date back. isOpen counts the
 * day open when the recorded date is today, when pending route work is found, or when a route-mode
 * copy holds the data folder.
 */
#include "exchange/routeday.h"

#include "exchange/pendingroutework.h"
#include "exchange/routecopyhold.h"
#include "platform/db/database.h"

namespace tarvonel {

const QString RouteDay::Table = QStringLiteral("Route_Day");
const QString RouteDay::BegunElsewhereText =
    QStringLiteral("The route day was begun in another copy of the program.\r\n\r\nExit and start the program again.");

void RouteDay::record(db::Database &local, const QDateTime &begun)
{
    // In one transaction, so the table creation, the delete and the insert take effect together or
    // not at all.
    db::Transaction tx(local);
    if (!local.hasTable(Table))
        local.execute(QStringLiteral("CREATE TABLE Route_Day (Route_Date DATETIME)"));
    local.execute(QStringLiteral("DELETE FROM Route_Day"));
    local.execute(QStringLiteral("INSERT INTO Route_Day (Route_Date) VALUES (?)"), {begun});
    tx.commit();
}

void RouteDay::clear(db::Database &local)
{
    if (local.hasTable(Table))
        local.execute(QStringLiteral("DELETE FROM Route_Day"));
}

QDate RouteDay::recorded(db::Database &local)
{
    // A data folder that never saw a route day has no table.
    if (!local.hasTable(Table))
        return {};
    const QString text = local.scalar(QStringLiteral("SELECT max(Route_Date) FROM Route_Day")).toString();
    // Only the first ten characters are read as yyyy-MM-dd; text that does not parse gives an
    // invalid date, which never equals a valid today.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

bool RouteDay::isOpen(db::Database &local, const QDate &today)
{
    // With an invalid today, only pending route work can keep the day open.
    return (today.isValid() && recorded(local) == today) || PendingRouteWork::found(local) ||
           (today.isValid() && RouteCopyHold::heldOn(local.path()));
}

} // namespace tarvonel
