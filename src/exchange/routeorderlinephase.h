#pragma once

#include <QtGlobal>

namespace tarvonel {

class RouteUploadSession;
class RouteLineFigures;

// The order-line phase of the route upload: each line of every invoiced order goes to the
// host's item_tracking under the host's invoice and customer numbers, and moves the item's
// sales history and the truck or warehouse stock; then the order's local lines are deleted.
class RouteOrderLinePhase {
public:
    static void run(RouteUploadSession &session);

private:
    static void takeTruckStock(RouteUploadSession &session, qint64 item, const RouteLineFigures &figures);
    static void addHistory(RouteUploadSession &session, qint64 item, const RouteLineFigures &figures);
    static void takeWarehouseStock(RouteUploadSession &session, qint64 item, const RouteLineFigures &figures);
};

} // namespace tarvonel
