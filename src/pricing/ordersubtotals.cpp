/*
 * Sums an order's stored detail lines in one pass over a fixed SELECT, reading each column by its
 * position. Counts, money sums and the optional profit and commission all come from the same loop,
 * while the text helpers round the results to cents for display.
 */
#include "pricing/ordersubtotals.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

using conv::toDouble;
using conv::toLong;

OrderSubtotals OrderSubtotals::compute(db::Database &db, qint32 orderNumber, const Rates &rates)
{
    OrderSubtotals s;
    const bool newYork = isNewYork(rates.pricingOption);
    db::Recordset lines = db.openRecordset(
        QStringLiteral("SELECT Sales_Category, Quantity_Shipped, Price, Cost, Sales_Tax, DepositAmount, Pack, Cig_Pack "
                       "FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number"),
        {orderNumber}, true);
    for (; !lines.eof(); lines.moveNext()) {
        // The indexes follow the SELECT list: 0 category, 1 shipped, 2 price, 3 cost, 4 sales tax,
        // 5 deposit, 6 Pack, 7 Cig_Pack.
        const qint64 category = toLong(lines.value(0));
        const double shippedValue = toDouble(lines.value(1));
        const ExactNumber shipped = ExactNumber::fromDouble(shippedValue);
        const ExactNumber price = ExactNumber::fromVariant(lines.value(2));
        const ExactNumber cost = ExactNumber::fromVariant(lines.value(3));

        // Only category 1 lines count as cartons and carry stamp tax.
        if (category == 1) {
            if (shippedValue > 0)
                s.cartons += shippedValue;
            if (newYork) {
                const qint64 sticks = toLong(lines.value(7));
                // A Cig_Pack of 10 or 25 picks that rate, and any other value uses the 20-stick
                // rate; stamp tax is rate × Pack × shipped, for example 0.50 × 10 × 2 = 10.00, and
                // it is not rounded per line.
                const Currency rate = sticks == 10 ? rates.NYSRate10 : sticks == 25 ? rates.NYSRate25 : rates.NYSRate20;
                s.stampTax += ExactNumber(rate) * ExactNumber::fromVariant(lines.value(6)) * shipped;
            }
        }
        // Negative quantities (credits) stay out of pieces and cartons but still enter every money
        // sum.
        if (shippedValue > 0)
            s.pieces += shippedValue;
        // Sales tax is taken as stored on the line, while the deposit is the per-unit amount times
        // shipped, rounded per line.
        s.salesTax += ExactNumber::fromVariant(lines.value(4));
        s.deposit += (ExactNumber::fromVariant(lines.value(5)) * shipped).roundMoney();
        s.subtotal += price * shipped;
        // Without viewProfit, profit and commission stay zero.
        if (rates.viewProfit) {
            const ExactNumber profit = price * shipped - cost * shipped;
            s.profit += profit;
            // A category without a commission rate earns no commission.
            if (category >= 0 && category < qint64(rates.commissionRates.size()))
                s.commission +=
                    (profit * ExactNumber::fromDouble(rates.commissionRates[size_t(category)])).roundMoney();
        }
    }
    return s;
}

bool OrderSubtotals::isNewYork(const QString &pricingOption)
{
    return pricingOption.startsWith(QLatin1String("NY"));
}

QString OrderSubtotals::amountText(const ExactNumber &value)
{
    return value.roundMoney().toString(2);
}

QString OrderSubtotals::dollarText(const ExactNumber &value)
{
    const Currency cents = value.roundMoney();
    // A negative amount puts the minus before the dollar sign: -5 gives "-$5.00".
    if (cents < Currency())
        return QStringLiteral("-$") + (-cents).toString(2);
    return QStringLiteral("$") + cents.toString(2);
}

} // namespace tarvonel
