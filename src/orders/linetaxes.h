#pragma once

#include "platform/currency.h"
#include "platform/exactnumber.h"

#include <QString>
#include <array>
#include <optional>

namespace tarvonel {

namespace db {
class Recordset;
}

// The taxes of an order line that do not come from the other-tobacco rate table: the cigarette
// and other-tobacco taxes of a tax-rate row (TaxRates, TaxRates_County, TaxRates_City), added
// into the line's price and cost, and the line's sales tax with its rate.
class LineTaxes {
public:
    // What one level's tax-rate row holds for a line.
    struct LevelRates {
        Currency cigTaxRate;   // per 200 sticks
        bool hasOther = false; // the row has the fields of the line's other-tobacco level
        ExactNumber otherRate; // a fraction when otherPercent, else an amount per taxed unit
        bool otherPercent = false;
        qint64 otherOption = 0;

        // The row's rates for the other-tobacco level: level 5 is the Tobacco fields, any other
        // level n the fields "OtherTaxRate0" & n, "Other0" & n & "Pct" and "Other0" & n &
        // "Option". A level whose fields the row lacks has no other-tobacco tax.
        static LevelRates read(const db::Recordset &row, qint64 level);
    };

    // The line as the rate taxes see it.
    struct Line {
        qint32 salesCategory = 0;
        qint64 level = 0;         // the other-tobacco level; 0 none
        ExactNumber sticks;       // of the item, or of every kit component
        ExactNumber pricedSticks; // of the kit components used in pricing
        ExactNumber unitOunces;
        qint32 pack = 0;
        bool addTaxPrice = false;
        bool addTaxCost = false;
    };

    // The line's running amounts, changed by the taxes.
    struct Amounts {
        Currency wsPrice;
        Currency wsCost;
        Currency wsNet;
        Currency wsBase;
        ExactNumber taxunits;    // per-ounce taxes set it for the levels that follow
        ExactNumber myOtherRate; // the rate and option read last
        qint64 myOtherOption = 0;
    };

    // Adds one level's cigarette tax (sales category 1 only, on the sticks when the level taxes
    // free goods, else on the priced sticks) and, for a line with an other-tobacco level, its
    // other-tobacco tax, into the price and the cost as the add flags say.
    static void addLevelTaxes(const LevelRates &rates, bool taxFreeGoods, const Line &line, Amounts &amounts);

    // What decides whether a line is taxable and at which rate.
    struct SalesTaxInput {
        bool marked = false;            // the line's code or second code was T
        QString customerStatus;         // C_Status
        bool useSalesTaxSelect = false; // the option
        QString customerTaxSelect;      // C_SalesTaxSelect
        QString itemTaxSelect;          // I_SalesTaxSelect
        bool itemTaxable = false;       // Inventory.Taxable
        qint64 headerTaxCode = 0;       // the order's TaxCode
        double headerTaxRate = 0;       // the order's TaxRate
        double defaultTaxRate = 0;
        std::array<double, 13> categoryTaxRates{};
        qint32 salesCategory = 0;
        Currency price; // the price written
        double quantity = 0;
    };

    // Whether the line is taxable: a T code, a customer whose status is "TAX", and then either
    // the tax-selection rule (which replaces the mark) or a taxable item on an order with a tax code.
    static bool taxable(const SalesTaxInput &in);
    // The sales tax of a taxable line, nullopt for a line that is not: price x quantity x rate to
    // the cent, negative for a credit.
    static std::optional<Currency> salesTax(const SalesTaxInput &in);
    // The rate of a taxable line: the order's rate, else the default rate; a category rate above
    // 0 wins (a category outside 0 to 12 has none).
    static ExactNumber salesTaxRate(double headerTaxRate, double defaultTaxRate,
                                    const std::array<double, 13> &categoryTaxRates, qint32 salesCategory);
    // price x quantity x rate, to the cent, half away from zero.
    static Currency extendSalesTax(Currency price, double quantity, const ExactNumber &rate);
};

} // namespace tarvonel
