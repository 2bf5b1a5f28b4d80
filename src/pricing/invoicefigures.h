#pragma once

#include "platform/currency.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>

namespace tarvonel {

namespace db {
class Recordset;
}

// The figures of an order's invoice computed from its lines: sales, cost and retail by sales
// category 1 to 12, taxable and non-taxable sales, sales tax, deposit, the "VRD" cigarette
// discount, cartons by carton group, sticks, New York stamps and their tax, the piece count and
// the total. Money is exact: line values are rounded to cents per line; the cigarette discount
// and the stamp taxes are summed exactly and rounded to cents once, so every stored amount and
// the total are in cents.
struct InvoiceFigures {
    // One order line as the invoicing reads it.
    struct Line {
        QVariant salesCategory;
        QVariant quantityShipped;
        QVariant price, cost, retail, pack, depositAmount, salesTax, priceReference;
        bool taxable = false;
        QString deliveryCode;
        QVariant cartonGroup; // Cig_Total
        QVariant sticks, sticksLive, cigPack;

        static Line fromRecord(const db::Recordset &detail);
    };
    struct Rates {
        QString pricingOption;
        QString customerState; // C_State of the order's customer
        Currency NYSRate10, NYSRate20, NYSRate25;
    };

    std::array<Currency, 13> sales{}, cost{}, retail{}; // by category; index 0 unused
    Currency salesTaxable, salesNonTaxable, salesTax, deposit, cigDiscount;
    std::array<double, 10> cartons{};
    double previousDelivery = 0, sticks = 0, sticksLive = 0;
    double cig10 = 0, cig20 = 0, cig25 = 0;
    Currency cig10tax, cig20tax, cig25tax;
    double pieces = 0;
    Currency total;

    Currency totalSales() const;

    static InvoiceFigures compute(const QList<Line> &lines, const Rates &rates);
};

} // namespace tarvonel
