/*
 * Decides whether Clear Screen must stop, and gives the message and title for each kind of stop;
 * for Stop::None both text and title return an empty string.
 */
#include "orders/clearscreencheck.h"

namespace tarvonel {

ClearScreenCheck::Stop ClearScreenCheck::check(bool routeMode, bool recalled, bool changed, double status)
{
    // A stop needs a recalled order, a change and a non-zero status together, so a new order with
    // changes never stops.
    if (!recalled || !changed || status == 0)
        return Stop::None;
    // routeMode only chooses which message applies.
    return routeMode ? Stop::ReprintInvoice : Stop::TransmittedChanged;
}

QString ClearScreenCheck::text(Stop stop)
{
    switch (stop) {
    case Stop::ReprintInvoice:
        return QStringLiteral(
            "Changes have been made to the current invoice.\rYou must re-print the invoice before proceeding.");
    case Stop::TransmittedChanged:
        return QStringLiteral("Changes have been made to an order that was already transmitted.\r"
                              "Set its status to 'NON-TRANSMITTED' (Change Order Status, F5) so that the changes "
                              "are sent with the next send.");
    case Stop::None:
        break;
    }
    return {};
}

QString ClearScreenCheck::title(Stop stop)
{
    switch (stop) {
    case Stop::ReprintInvoice:
        return QStringLiteral("Invoice: Changes Made");
    case Stop::TransmittedChanged:
        return QStringLiteral("Order Previously Transmitted");
    case Stop::None:
        break;
    }
    return {};
}

} // namespace tarvonel
