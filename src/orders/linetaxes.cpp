/*
 * Computes the taxes of an order line that are not in the other-tobacco table. It reads one
 * level's rates from a tax-rate row and adds that level's cigarette and other-tobacco taxes into
 * the running price and cost. It also decides whether the line takes sales tax, picks the rate and
 * extends it to the cent. A caller reads each level's rates with LevelRates::read, then passes
 * them to addLevelTaxes. The same Amounts go through every level in turn, so earlier levels change
 * what later ones tax.
 */
#include "orders/linetaxes.h"

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

LineTaxes::LevelRates LineTaxes::LevelRates::read(const db::Recordset &row, qint64 level)
{
    LevelRates rates;
    rates.cigTaxRate = Currency::fromVariant(row.value(QStringLiteral("CigTaxRate")));
    // Level 0 reads only the cigarette rate, so hasOther stays false.
    if (level == 0)
        return rates;
    QString rateField;
    QString pctField;
    QString optionField;
    if (level == 5) {
        rateField = QStringLiteral("TobaccoTaxRate");
        pctField = QStringLiteral("TobaccoTaxPct");
        optionField = QStringLiteral("TobaccoTaxOption");
    } else {
        // Level 2, for example, reads "OtherTaxRate02", "Other02Pct" and "Other02Option".
        rateField = QStringLiteral("OtherTaxRate0%1").arg(level);
        pctField = QStringLiteral("Other0%1Pct").arg(level);
        optionField = QStringLiteral("Other0%1Option").arg(level);
    }
    // A row lacking any one of the three fields leaves hasOther false, and addLevelTaxes then
    // stops after the cigarette tax.
    if (!row.hasField(rateField) || !row.hasField(pctField) || !row.hasField(optionField))
        return rates;
    rates.hasOther = true;
    rates.otherRate = ExactNumber::fromVariant(row.value(rateField));
    rates.otherPercent = conv::toBool(row.value(pctField));
    rates.otherOption = conv::toLong(row.value(optionField));
    return rates;
}

void LineTaxes::addLevelTaxes(const LevelRates &rates, bool taxFreeGoods, const Line &line, Amounts &amounts)
{
    // Cigarette tax, per 200 sticks.
    const ExactNumber sticks = taxFreeGoods ? line.sticks : line.pricedSticks;
    // Worked out for every line but added only for category 1 with a nonzero rate; 400 sticks at
    // 5.00 per 200 give 10.00.
    const Currency cigaretteTax = (sticks * ExactNumber(rates.cigTaxRate) / ExactNumber(200)).roundMoney();
    if (line.salesCategory == 1 && !rates.cigTaxRate.isZero()) {
        if (line.addTaxCost)
            amounts.wsCost += cigaretteTax;
        if (line.addTaxPrice)
            amounts.wsPrice += cigaretteTax;
    }

    if (line.level == 0 || !rates.hasOther)
        return;
    // Each level with other-tobacco fields overwrites these, so after all levels they hold the
    // last such level's values.
    amounts.myOtherRate = rates.otherRate;
    amounts.myOtherOption = rates.otherOption;
    const ExactNumber &rate = rates.otherRate;
    Currency tax;
    Currency costTax;
    bool ownCostTax = false;
    if (rates.otherPercent) {
        switch (rates.otherOption) {
        case 2:
            // Option 2 taxes the net base; a 0.10 rate on a 12.00 net gives 1.20.
            tax = (rate * ExactNumber(amounts.wsNet)).roundMoney();
            break;
        case 3:
            tax = (rate * ExactNumber(amounts.wsBase)).roundMoney();
            break;
        default:
            // On the price reached so far, with the taxes of the earlier levels.
            tax = (rate * ExactNumber(amounts.wsPrice)).roundMoney();
            // Option 5 taxes the price as the default does, but the cost gets its own tax on the
            // base cost instead.
            if (rates.otherOption == 5) {
                costTax = (rate * ExactNumber(amounts.wsBase)).roundMoney();
                ownCostTax = true;
            }
            break;
        }
    } else {
        // Only option 1 resets taxunits, to ounces times pack; 1.2 oz in a pack of 10 gives 12
        // units, and 12 × 0.50 = 6.00. The other per-unit options reuse the taxunits an earlier
        // level left in amounts.
        if (rates.otherOption == 1)
            amounts.taxunits = line.unitOunces * ExactNumber(qint64(line.pack)); // per ounce
        tax = (amounts.taxunits * rate).roundMoney();
    }
    if (line.addTaxCost)
        amounts.wsCost += ownCostTax ? costTax : tax;
    if (line.addTaxPrice)
        amounts.wsPrice += tax;
}

bool LineTaxes::taxable(const SalesTaxInput &in)
{
    // The mark starts from the line's code. A customer status of "TAX", in any case, forces it on.
    // The tax-selection rule then replaces it completely, while the header-code rule can only turn
    // it on.
    bool mark = in.marked;
    if (in.customerStatus.compare(QLatin1String("TAX"), Qt::CaseInsensitive) == 0)
        mark = true;
    if (in.useSalesTaxSelect) {
        const QString customer = in.customerTaxSelect.trimmed().toUpper();
        const QString item = in.itemTaxSelect.trimmed().toUpper();
        if (customer == QLatin1String("A"))
            mark = item != QLatin1String("N");
        else if (customer == QLatin1String("N"))
            mark = false;
        else
            mark = item == QLatin1String("A");
    } else if (in.headerTaxCode != 0 && in.itemTaxable) {
        mark = true;
    }
    return mark;
}

std::optional<Currency> LineTaxes::salesTax(const SalesTaxInput &in)
{
    if (!taxable(in))
        return std::nullopt;
    // The rate is looked up only for a line found taxable, so a line that is not taxable yields
    // nullopt rather than zero.
    const ExactNumber rate = salesTaxRate(in.headerTaxRate, in.defaultTaxRate, in.categoryTaxRates, in.salesCategory);
    return extendSalesTax(in.price, in.quantity, rate);
}

ExactNumber LineTaxes::salesTaxRate(double headerTaxRate, double defaultTaxRate,
                                    const std::array<double, 13> &categoryTaxRates, qint32 salesCategory)
{
    // The order's nonzero rate beats the default. A positive category rate beats both: header 0,
    // default 0.06 and category 3 at 0.07 give 0.07.
    double rate = headerTaxRate != 0 ? headerTaxRate : defaultTaxRate;
    const bool inTable = salesCategory >= 0 && salesCategory < qint32(categoryTaxRates.size());
    if (inTable && categoryTaxRates[size_t(salesCategory)] > 0)
        rate = categoryTaxRates[size_t(salesCategory)];
    return ExactNumber::fromDouble(rate);
}

Currency LineTaxes::extendSalesTax(Currency price, double quantity, const ExactNumber &rate)
{
    // Price 2.99 × quantity 3 × rate 0.0825 = 0.740025, which rounds to 0.74. A negative quantity
    // gives a negative tax.
    return (ExactNumber(price) * ExactNumber::fromDouble(quantity) * rate).roundMoney();
}

} // namespace tarvonel
