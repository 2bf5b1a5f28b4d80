#pragma once

namespace tarvonel {

class RouteUploadSession;

// The order-line phase of the route upload: each line of every invoiced order goes to the
// host's item_tracking under the host's invoice and customer numbers, and moves the item's
// sales history and the truck or warehouse stock; then the order's local lines are deleted.
class RouteOrderLinePhase {
public:
    static void run(RouteUploadSession &session);
};

} // namespace tarvonel
