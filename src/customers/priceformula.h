#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tarvonel {

// The computed "Calc Price" column of the product list: a base field (a price level or the base
// cost) with an adjustment taken off a price level or added to the base cost, either a money
// amount or a percentage of the base. Built only from these fields and a number, never from
// typed text; evaluated exactly, rounded once to cents.
class PriceFormula {
public:
    // In the order of the formula dialog's "Price Level:" list.
    enum class Base { Price1, Price2, Price3, Price4, BaseCost };
    enum class Adjustment {
        None,   // the base as it stands ("Price1 * 1")
        Amount, // base - amount (price levels) or base + amount (base cost)
        Percent // base - base * factor (price levels) or base + base * factor (base cost)
    };

    // "Price1 * 1": Price 1 unchanged.
    PriceFormula() = default;

    // The formula the dialog makes of its choice: the adjustment as typed (blanks around it, an
    // optional sign, digits with one point, an optional exponent), rounded to cents; with percent
    // it is divided by 100 and the factor rounded to 2 decimals (12.5 gives 0.13, 0.4 gives 0).
    // Nothing when the text is not a number.
    static std::optional<PriceFormula> fromDialog(Base base, const QString &adjustment, bool percent);

    Base base() const { return m_base; }
    Adjustment adjustment() const { return m_adjustment; }
    // The amount or the factor (0 for None).
    Currency value() const { return m_value; }

    // The field the formula starts from: "Price1" .. "Price4" or "BaseCost".
    QString fieldName() const;
    // The formula as the column's expression reads: "Price1 * 1", "Price2 - 0.5",
    // "BaseCost + 1.25", "Price1 - Price1 * 0.1", "BaseCost + BaseCost * 0.15".
    QString text() const;
    // The column's value for a row whose base field holds baseValue, rounded to cents half away
    // from zero; nothing when the field is Null.
    std::optional<Currency> apply(const QVariant &baseValue) const;

    bool operator==(const PriceFormula &) const = default;

private:
    Base m_base = Base::Price1;
    Adjustment m_adjustment = Adjustment::None;
    Currency m_value;
};

} // namespace tarvonel
