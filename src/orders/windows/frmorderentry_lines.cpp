// The order screen's handlers for the input line, the item lookup and adding a priced line.
#include "orders/windows/frmorderentry.h"

#include "platform/apperror.h"

namespace tarvonel {

void frmOrderEntry::wireLineEntry()
{
}

bool frmOrderEntry::addNewItem(const QVariant &)
{
    throw AppError(AppError::Generic, "Adding lines is not available yet.");
}

void frmOrderEntry::getPrice(const QVariant &)
{
    throw AppError(AppError::Generic, "Pricing is not available yet.");
}

void frmOrderEntry::calcOTP(const QVariant &, int)
{
    throw AppError(AppError::Generic, "Other-tobacco taxes are not available yet.");
}

} // namespace tarvonel
