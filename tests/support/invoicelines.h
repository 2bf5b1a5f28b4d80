#pragma once

#include <QVariantMap>

namespace tarvonel::test {

// The order lines the invoicing and report tests share, as Order_Detail fields without the order
// and line numbers; `more` adds fields or replaces them.
class InvoiceLines {
public:
    // 20011 MARLBORO KS BOX, 20S, pack 10, category 1, at 50.00 (cost 45.00): a carton of 200
    // sticks in packs of 20, stamp total code 3.
    static QVariantMap carton(double quantity, const QVariantMap &more = {});
    // 30007 BIG RED GUM, 15CT, pack 12, category 12.
    static QVariantMap gum(double quantity, double price, const QVariantMap &more = {});
};

} // namespace tarvonel::test
