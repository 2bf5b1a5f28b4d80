#include "exchange/updaterefusal.h"

#include "exchange/pendingroutework.h"
#include "exchange/transmittedorders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "shared/sharedstate.h"

namespace tarvonel {

const QString UpdateRefusal::Text = QStringLiteral("Orders, invoices or payments are pending. Update not allowed.");
const QString UpdateRefusal::Title = QStringLiteral("Update Data");

bool UpdateRefusal::refuses(db::Database &local, bool routeMode)
{
    if (routeMode && TransmittedOrders(local).anyPending())
        return true;
    // A copy started before the day's first update is outside route-sales mode while another
    // copy invoices on the same data: the data decides, not this copy's mode.
    return PendingRouteWork::found(local);
}

bool UpdateRefusal::refuseShown(const SharedState &state, Prompts &prompts)
{
    db::Database local = db::Database::open(state.localDatabasePath, db::Database::Mode::ReadOnly);
    if (!refuses(local, state.routeMode()))
        return false;
    prompts.message(Text, Title);
    return true;
}

} // namespace tarvonel
