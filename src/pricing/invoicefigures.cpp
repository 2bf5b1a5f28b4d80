/*
 * Turns the Order_Detail rows of one order into the amounts stored on its invoice: fromRecord
 * copies a recordset row into a Line, and compute folds a list of Lines into one InvoiceFigures
 * using the pricing option, customer state and stamp rates in Rates. Cartons, previous delivery,
 * sticks, the VRD discount and New York stamps come from sales category 1 lines alone. Sales,
 * cost, retail, deposit, sales tax and pieces accumulate over categories 1 to 12. Running sums are
 * kept as ExactNumber so rounding happens only where roundMoney is called.
 */
#include "pricing/invoicefigures.h"

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/valueconversions.h"

namespace tarvonel {

InvoiceFigures::Line InvoiceFigures::Line::fromRecord(const db::Recordset &d)
{
    Line l;
    l.salesCategory = d.value("Sales_Category");
    l.quantityShipped = d.value("Quantity_Shipped");
    l.price = d.value("Price");
    l.cost = d.value("Cost");
    l.retail = d.value("Retail");
    l.pack = d.value("Pack");
    l.depositAmount = d.value("DepositAmount");
    l.salesTax = d.value("Sales_Tax");
    l.priceReference = d.value("Price_Reference");
    l.taxable = conv::toBool(d.value("Taxable"));
    // Trimmed so a padded code such as "D " still matches the "D" and "M" tests in compute.
    l.deliveryCode = conv::toText(d.value("Delivery_Code")).trimmed();
    l.cartonGroup = d.value("Cig_Total");
    l.sticks = d.value("Cig_Sticks");
    l.sticksLive = d.value("Cig_SticksLive");
    l.cigPack = d.value("Cig_Pack");
    return l;
}

Currency InvoiceFigures::totalSales() const
{
    Currency sum;
    // compute never fills index 0, so only categories 1 to 12 are added.
    for (int n = 1; n <= 12; ++n)
        sum += sales[n];
    return sum;
}

InvoiceFigures InvoiceFigures::compute(const QList<Line> &lines, const Rates &rates)
{
    InvoiceFigures f;
    // Stamps are counted for an option starting with NY and a customer in NY, but the total adds
    // their tax only for the exact option NYS; option NYX with state NY counts stamps without
    // charging them.
    const bool vrd = rates.pricingOption == QLatin1String("VRD");
    const bool newYork = rates.pricingOption.startsWith(QLatin1String("NY")) &&
                         rates.customerState.trimmed().toUpper() == QLatin1String("NY");
    const ExactNumber zero;
    ExactNumber discount, stamps10, stamps20, stamps25, tax10, tax20, tax25, sticks, sticksLive, previous, pieces;
    std::array<ExactNumber, 10> cartons{};

    // Categories form the outer loop, so every line is scanned once per category; a line whose
    // category is Null, non-numeric or outside 1 to 12 matches no pass and adds to nothing.
    for (int n = 1; n <= 12; ++n) {
        for (const Line &line : lines) {
            if (line.salesCategory.isNull() || !conv::isNumeric(line.salesCategory) ||
                conv::toLong(line.salesCategory) != n)
                continue;
            const ExactNumber qs = ExactNumber::fromVariant(line.quantityShipped);
            const ExactNumber price = ExactNumber::fromVariant(line.price);
            if (n == 1) {
                const bool delivered =
                    line.deliveryCode == QLatin1String("D") || line.deliveryCode == QLatin1String("M");
                const bool hasGroup = !line.cartonGroup.isNull() && conv::isNumeric(line.cartonGroup);
                const qint64 group = hasGroup ? conv::toLong(line.cartonGroup) : -1;
                // Group 9 is kept out of previous delivery but is still counted in cartons[9]
                // below.
                if (delivered && qs > zero && group != 9)
                    previous += qs;
                // A carton group outside 0 to 9 (or none) has no carton column: not counted.
                if (qs > zero && group >= 0 && group <= 9)
                    cartons[group] += qs;
                sticks += qs * ExactNumber::fromVariant(line.sticks);
                sticksLive += qs * ExactNumber::fromVariant(line.sticksLive);
                if (vrd)
                    discount += (ExactNumber::fromVariant(line.priceReference) - price) * qs;
                const qint64 pack = conv::toLong(conv::nzNumber(line.cigPack));
                if (newYork && (pack == 10 || pack == 20 || pack == 25)) {
                    // Quantity 2 with Cig_Sticks 200 and pack 20 gives 2 * 200 / 20 = 20 stamps;
                    // the tax is stamps times the rate for that pack size.
                    const ExactNumber stamps = qs * ExactNumber::fromVariant(line.sticks) / ExactNumber(pack);
                    if (pack == 10) {
                        stamps10 += stamps;
                        tax10 += stamps * ExactNumber(rates.NYSRate10);
                    } else if (pack == 20) {
                        stamps20 += stamps;
                        tax20 += stamps * ExactNumber(rates.NYSRate20);
                    } else {
                        stamps25 += stamps;
                        tax25 += stamps * ExactNumber(rates.NYSRate25);
                    }
                }
            }
            // Only positive quantities add to pieces, while negative quantities still lower sales,
            // cost, retail and deposit below.
            if (qs > zero)
                pieces += qs;
            // Each line is rounded to cents before it is added, so every category sum equals the
            // sum of its rounded line amounts.
            const Currency lineSales = (qs * price).roundMoney();
            const Currency lineCost = (qs * ExactNumber::fromVariant(line.cost)).roundMoney();
            // Pack times quantity times unit retail: pack 10, 2 shipped and retail 1.25 give
            // 25.00.
            const Currency lineRetail =
                (ExactNumber::fromVariant(line.pack) * qs * ExactNumber::fromVariant(line.retail)).roundMoney();
            (line.taxable ? f.salesTaxable : f.salesNonTaxable) += lineSales;
            f.sales[n] += lineSales;
            f.cost[n] += lineCost;
            f.retail[n] += lineRetail;
            f.deposit += (qs * ExactNumber::fromVariant(line.depositAmount)).roundMoney();
            // Sales tax is summed from each line's stored Sales_Tax, not computed here.
            f.salesTax += Currency::fromVariant(line.salesTax);
        }
    }

    for (int g = 0; g < 10; ++g)
        f.cartons[g] = cartons[g].toDouble();
    f.previousDelivery = previous.toDouble();
    f.sticks = sticks.toDouble();
    f.sticksLive = sticksLive.toDouble();
    f.cig10 = stamps10.toDouble();
    f.cig20 = stamps20.toDouble();
    f.cig25 = stamps25.toDouble();
    f.cigDiscount = discount.roundMoney();
    f.cig10tax = tax10.roundMoney();
    f.cig20tax = tax20.roundMoney();
    f.cig25tax = tax25.roundMoney();
    f.pieces = pieces.toDouble();
    // The discount is added, not subtracted; with option NYS the three stamp taxes are added as
    // well.
    f.total = f.totalSales() + f.salesTax + f.deposit + f.cigDiscount;
    if (rates.pricingOption == QLatin1String("NYS"))
        f.total += f.cig10tax + f.cig20tax + f.cig25tax;
    return f;
}

} // namespace tarvonel
