#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <array>

namespace tarvonel {

// What one invoiced order line moves on the host: the quantities, prices and taxes of its
// item_tracking row, its change to the item's sales history, to the truck stock and to the
// warehouse stock. Plain arithmetic on the line's values, no database.
class RouteLineFigures {
public:
    // The line's fields (Order_Detail) that the upload reads.
    struct Line {
        QString deliveryCode; // "U" loose units, "D"/"M" earlier deliveries, "" cases
        qint64 salesCategory = 0;
        double quantityShipped = 0;
        double quantityOrdered = 0;
        double pack = 0;
        Currency price, cost, netCost;
        Currency offInvoiceAmount, offInvoiceCost;
        std::array<Currency, 3> otpAmounts{};               // state, county, city
        std::array<std::array<Currency, 3>, 6> taxGroups{}; // cigarette, other 01 .. 05
        qint64 otpLevel = 0;
        QVariant taxAddedToPrice, taxAddedToCost; // Null adds nothing to Tax_Info
        bool creditReturnToStock = false;
    };
    // The order's tax codes (Null counts as 0).
    struct TaxCodes {
        QVariant state, county, city;
    };
    // Changes to the item's inventory_history row.
    struct History {
        double week01 = 0, unitsYtd = 0, salesMtd = 0, costMtd = 0; // sales and cost also go to YTD
        double monthSales = 0, monthReturns = 0;
        double brokenUnits = 0; // Units_Week01 and the three Broken_Units counters
    };
    struct Stock {
        double onHand = 0;
        double unitsOnHand = 0;
    };

    RouteLineFigures(Line line, const TaxCodes &codes, int otpTaxMode);

    bool isUnits() const { return m_line.deliveryCode.compare("U", Qt::CaseInsensitive) == 0; }
    bool isEarlierDelivery() const; // "D" or "M"

    // Cases for most lines; for loose units of category 1, the share of a case (rounded to cents).
    double lineQuantity() const { return m_lineQuantity; }
    double orderedQuantity() const { return m_orderedQuantity; }

    // The item_tracking price, cost and net cost: less the off-invoice values, never below 0.
    Currency trackingPrice() const;
    Currency trackingCost() const;
    Currency trackingNetCost() const;

    const std::array<Currency, 3> &taxAmounts() const { return m_taxAmounts; }
    // The digits of the tax information and their value; a value beyond 32 bits is an error
    // (AppError Overflow) naming the text.
    const QString &taxInfoText() const { return m_taxInfoText; }
    qint32 taxInfo() const;

    History history() const;
    // The truck stock taken (cases and units as shipped, rounded to cents).
    Stock truckTaken() const;
    // The warehouse stock after the line, from the host item's stock and pack. Lines of earlier
    // deliveries are not called for. Units short of a loose-unit sale open whole cases; with no
    // pack no case is opened and the units go below zero.
    Stock warehouseAfter(const Stock &before, double hostPack) const;

private:
    Line m_line;
    double m_lineQuantity = 0;
    double m_orderedQuantity = 0;
    std::array<Currency, 3> m_taxAmounts{};
    QString m_taxInfoText;
};

} // namespace tarvonel
