#include "exchange/routeuploadstart.h"

namespace tarvonel {

// Stands in until the route upload is part of the program.
bool runRouteUpload(RouteUploadRequest &)
{
    return false;
}

} // namespace tarvonel
