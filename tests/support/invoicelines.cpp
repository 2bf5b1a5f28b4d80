/*
 * Builds Order_Detail field maps for a cigarette carton and for gum from fixed base values, which
 * the caller's extra fields can add to or replace.
 */
#include "support/invoicelines.h"

namespace tarvonel::test {

namespace {

// Takes the base row by value and writes each extra field into it, so a key in `more` wins: for
// example, {"Price", 55.0} makes the carton's Price 55.0.
QVariantMap with(QVariantMap row, const QVariantMap &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

} // namespace

QVariantMap InvoiceLines::carton(double quantity, const QVariantMap &more)
{
    // Quantity_Ordered and Quantity_Shipped both take the given quantity.
    return with({{"Item_Number", 20011},
                 {"Description", "MARLBORO KS BOX"},
                 {"Size", "20S"},
                 {"Pack", 10},
                 {"Sales_Category", 1},
                 {"Quantity_Ordered", quantity},
                 {"Quantity_Shipped", quantity},
                 {"Price", 50.0},
                 {"Cost", 45.0},
                 {"Cig_Sticks", 200.0},
                 {"Cig_Pack", 20},
                 {"Cig_Total", 3}},
                more);
}

QVariantMap InvoiceLines::gum(double quantity, double price, const QVariantMap &more)
{
    // Price comes from the caller here, not from the base row.
    return with({{"Item_Number", 30007},
                 {"Description", "BIG RED GUM"},
                 {"Size", "15CT"},
                 {"Pack", 12},
                 {"Sales_Category", 12},
                 {"Quantity_Ordered", quantity},
                 {"Quantity_Shipped", quantity},
                 {"Price", price}},
                more);
}

} // namespace tarvonel::test
