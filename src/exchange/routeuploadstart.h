#pragma once

#include <QString>
#include <functional>

namespace tarvonel {

struct SharedState;
struct Services;

// What "&Send Orders" hands to the route upload in route-sales mode.
struct RouteUploadRequest {
    SharedState &state;
    Services &services;
    // Writes the progress line of the main menu (its Label2); an empty text hides it.
    std::function<void(const QString &)> showProgress;
};

// The route upload of route-sales mode, the one place where "&Send Orders" hands over:
// asks the upload's own confirmation and runs the whole upload, showing its own messages.
void runRouteUpload(RouteUploadRequest &request);

} // namespace tarvonel
