/*
 * Implements WindowOpeners by forwarding each call to a concrete customer or order window. The two
 * openers that return a value build the window on the stack, run it modally through context.modal
 * and read its result after it has closed.
 */
#include "app/windows/appwindowopeners.h"

#include "customers/windows/addcustomerwindow.h"
#include "customers/windows/customerinfowindow.h"
#include "customers/windows/customerproductlistwindow.h"
#include "customers/windows/paymentswindow.h"
#include "orders/windows/quickselect.h"
#include "shared/windows/uicontext.h"

namespace tarvonel {

void AppWindowOpeners::showCustomer(UiContext &context, qint32 customer, QWidget *parent) const
{
    CustomerInfoWindow::showCustomer(context, customer, parent);
}

void AppWindowOpeners::processPayments(UiContext &context, OrderContext &orderContext, OpenOrder &order,
                                       QWidget *parent) const
{
    PaymentsWindow::process(context, orderContext, order, parent);
}

void AppWindowOpeners::orderProductList(UiContext &context, LineAdder &adder, bool mergeIntoExisting,
                                        QWidget *parent) const
{
    CustomerProductListWindow::open(context, adder, mergeIntoExisting, parent);
}

qint64 AppWindowOpeners::addCustomer(UiContext &context, QWidget *parent) const
{
    // The window outlives modal.run, so addedNumber() is read from the closed window before it is
    // destroyed on return.
    AddCustomerWindow window(context, parent);
    context.modal.run(window);
    return window.addedNumber();
}

std::optional<QuickSelection> AppWindowOpeners::productListSelection(UiContext &context, QWidget *parent) const
{
    // OpenedFrom::ProductList tells QuickSelect which caller opened it; the selection is empty
    // when nothing was chosen.
    QuickSelect window(context, QuickSelect::OpenedFrom::ProductList, parent);
    context.modal.run(window);
    return window.selection();
}

} // namespace tarvonel
