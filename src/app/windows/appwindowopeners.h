#pragma once

#include "shared/windows/windowopeners.h"

namespace tarvonel {

// The program's own windows behind WindowOpeners: the customer windows and the record selection.
class AppWindowOpeners : public WindowOpeners {
public:
    void showCustomer(UiContext &context, qint32 customer, QWidget *parent) const override;
    void processPayments(UiContext &context, OrderContext &orderContext, OpenOrder &order,
                         QWidget *parent) const override;
    void orderProductList(UiContext &context, LineAdder &adder, bool mergeIntoExisting, QWidget *parent) const override;
    qint64 addCustomer(UiContext &context, QWidget *parent) const override;
    std::optional<QuickSelection> productListSelection(UiContext &context, QWidget *parent) const override;
};

} // namespace tarvonel
