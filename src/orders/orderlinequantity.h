#pragma once

#include <QVariant>

namespace tarvonel {

class OpenOrder;
class OrderContext;

// Writes a quantity typed into the order grid into its line: the ordered and shipped quantity
// and, for a taxable line, the sales tax of the new quantity, in one transaction. The line is
// not priced again.
class OrderLineQuantity {
public:
    enum class Outcome { Stored, NotNumeric, CreditRefused, NoSuchLine };

    OrderLineQuantity(OrderContext &context, OpenOrder &order) : m_context(context), m_order(order) {}

    // A quantity that is not a number, or below 0 while credits are not allowed, is refused and
    // nothing is written.
    Outcome setQuantity(qint32 lineNumber, const QVariant &quantity);

private:
    OrderContext &m_context;
    OpenOrder &m_order;
};

} // namespace tarvonel
