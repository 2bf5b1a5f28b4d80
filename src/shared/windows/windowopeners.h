#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

namespace tarvonel {

class LineAdder;
class OpenOrder;
class OrderContext;
struct QuickSelection;
struct UiContext;

// The windows one subsystem's windows open from another's: the order screen opens customer
// windows, the customer product list opens the record selection. Whoever builds the windows (the
// main menu's program) fills them in, so a window names what it needs and not the other window.
class WindowOpeners {
public:
    virtual ~WindowOpeners() = default;

    // Customer Information, showing one customer.
    virtual void showCustomer(UiContext &context, qint32 customer, QWidget *parent) const = 0;
    // Process Payments: the customer chosen, then its payments taken; each payment's number comes
    // from the order counter of `order`.
    virtual void processPayments(UiContext &context, OrderContext &orderContext, OpenOrder &order,
                                 QWidget *parent) const = 0;
    // The customer product list with ordering: its typed quantities are added through `adder`.
    virtual void orderProductList(UiContext &context, LineAdder &adder, bool mergeIntoExisting,
                                  QWidget *parent) const = 0;
    // Add New Customer: the number of the customer added, 0 when none was.
    virtual qint64 addCustomer(UiContext &context, QWidget *parent) const = 0;
    // The record selection of the product list (no vendor, no history): the selection made with
    // OK, none after Cancel.
    virtual std::optional<QuickSelection> productListSelection(UiContext &context, QWidget *parent) const = 0;
};

} // namespace tarvonel
