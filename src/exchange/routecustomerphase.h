#pragma once

namespace tarvonel {

class RouteUploadSession;

// The first phase of the route upload: every temporary customer added on the laptop becomes a
// customer of the host under the next host customer number, which the laptop keeps in the
// customer's c_retailcode.
class RouteCustomerPhase {
public:
    // Returns the number of customers created.
    static int run(RouteUploadSession &session);
};

} // namespace tarvonel
