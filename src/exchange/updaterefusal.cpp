#include "exchange/updaterefusal.h"

#include "exchange/localdatainuse.h"
#include "exchange/pendingroutework.h"
#include "exchange/routeday.h"
#include "exchange/transmittedorders.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "shared/sharedstate.h"

namespace tarvonel {

const QString UpdateRefusal::Text = QStringLiteral("Orders, invoices or payments are pending. Update not allowed.");
const QString UpdateRefusal::Title = QStringLiteral("Update Data");

QString UpdateRefusal::refusal(db::Database &local, bool routeMode, const QDate &today)
{
    if (routeMode)
        return TransmittedOrders(local).anyPending() || PendingRouteWork::found(local) ? Text : QString();
    // A copy started before the day's first update is outside route-sales mode while another
    // copy works the route day on the same data: the data decides, not this copy's mode.
    return RouteDay::isOpen(local, today) ? RouteDay::BegunElsewhereText : QString();
}

bool UpdateRefusal::refuseShown(const SharedState &state, Prompts &prompts, const QDate &today)
{
    QString text;
    try {
        db::Database local = db::Database::open(state.localDatabasePath, db::Database::Mode::ReadOnly);
        text = refusal(local, state.routeMode(), today);
    } catch (const AppError &e) {
        // Another copy holds the data (its route upload, its update): the update cannot tell
        // whether it may run, and does not.
        if (e.number() != AppError::Locked)
            throw;
        prompts.message(LocalDataInUse::Text, Title);
        return true;
    }
    if (text.isEmpty())
        return false;
    prompts.message(text, Title);
    return true;
}

} // namespace tarvonel
