#pragma once

#include "platform/currency.h"
#include "platform/exactnumber.h"

#include <QString>
#include <array>

namespace tarvonel {

namespace db {
class Database;
}

// What an order comes to, summed from its stored lines: pieces and cartons (credits left out),
// goods subtotal, sales tax, deposits, the New York cigarette stamp tax, the invoice total and,
// where profit may be seen, profit and commission. Nothing is repriced or written.
class OrderSubtotals {
public:
    // What the sums depend on besides the lines.
    struct Rates {
        QString pricingOption; // a value beginning "NY" adds the stamp tax
        Currency NYSRate10;    // stamp tax per pack of 10, 20 and 25 sticks
        Currency NYSRate20;
        Currency NYSRate25;
        bool viewProfit = false;
        std::array<double, 13> commissionRates{}; // per sales category 0 to 12
    };

    double pieces = 0;
    double cartons = 0;
    ExactNumber subtotal;
    ExactNumber salesTax;
    ExactNumber deposit;
    ExactNumber stampTax;
    ExactNumber profit;
    ExactNumber commission;

    // The sums over the stored lines of the order (none for order 0 when it has no lines).
    static OrderSubtotals compute(db::Database &db, qint32 orderNumber, const Rates &rates);

    static bool isNewYork(const QString &pricingOption);
    ExactNumber invoiceTotal() const { return subtotal + salesTax + deposit + stampTax; }

    // "###0.00": 145.80, 0.00, -4.25.
    static QString amountText(const ExactNumber &value);
    // "$###0.00": $5.00, -$5.00.
    static QString dollarText(const ExactNumber &value);
};

} // namespace tarvonel
