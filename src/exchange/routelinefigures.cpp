/*
 * Computes an order line's host figures from its stored values alone. The constructor fixes the
 * line quantity, the tax amounts and the tax information text once. The other methods derive
 * tracking prices, history changes and stock changes from those values and the raw line.
 * Off-invoice amounts lower prices and costs, but never below zero, and loose-unit lines move
 * units rather than cases.
 */
#include "exchange/routelinefigures.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/valueconversions.h"
#include "pricing/packrule.h"

#include <cmath>
#include <limits>

namespace tarvonel {

namespace {

Currency atLeastZero(Currency value)
{
    return value < Currency() ? Currency() : value;
}

QString flagText(const QVariant &value)
{
    // A Null or invalid flag adds nothing, so the tax information keeps only its digits.
    if (value.isNull() || !value.isValid())
        return {};
    return conv::toText(value);
}

bool anyNonZero(const std::array<Currency, 3> &group)
{
    return !group[0].isZero() || !group[1].isZero() || !group[2].isZero();
}

} // namespace

RouteLineFigures::RouteLineFigures(Line line, const TaxCodes &codes, int otpTaxMode) : m_line(std::move(line))
{
    // Category 1 loose units are reported as a share of a case: if unitsPerCase gives 24, then 6
    // units give 0.25, and the ordered quantity takes the same share.
    if (isUnits() && m_line.salesCategory == 1) {
        const double pack = PackRule::unitsPerCase(m_line.pack);
        m_lineQuantity = Currency::roundMoney(m_line.quantityShipped / pack);
        m_orderedQuantity = m_lineQuantity;
    } else {
        m_lineQuantity = m_line.quantityShipped;
        m_orderedQuantity = m_line.quantityOrdered;
    }

    m_taxInfoText = "0";
    // In OTP mode 2 the OTP amounts are used as they stand; the text stays "0" with no group code
    // or tax codes, and only the flags are added.
    if (otpTaxMode == 2) {
        m_taxAmounts = m_line.otpAmounts;
    } else {
        static const char *groupCodes[] = {"6", "1", "2", "3", "4", "5"};
        bool found = false;
        // The first group with any non-zero amount wins: cigarette first, with code 6, then the
        // other groups 1 to 5.
        for (int g = 0; g < 6 && !found; ++g) {
            if (anyNonZero(m_line.taxGroups[g])) {
                m_taxAmounts = m_line.taxGroups[g];
                m_taxInfoText = groupCodes[g];
                found = true;
            }
        }
        // With no taxed group, a non-zero OTP level replaces the leading "0".
        if (!found && m_line.otpLevel != 0)
            m_taxInfoText = QString::number(m_line.otpLevel);
        // Example: group code 1 with state 5, county 12 and city 0 gives "1051200", before any
        // flags.
        m_taxInfoText += conv::zeroPad(codes.state, 2) + conv::zeroPad(codes.county, 2) + conv::zeroPad(codes.city, 2);
    }
    m_taxInfoText += flagText(m_line.taxAddedToPrice) + flagText(m_line.taxAddedToCost);
}

bool RouteLineFigures::isEarlierDelivery() const
{
    return m_line.deliveryCode.compare("D", Qt::CaseInsensitive) == 0 ||
           m_line.deliveryCode.compare("M", Qt::CaseInsensitive) == 0;
}

Currency RouteLineFigures::trackingPrice() const
{
    // A non-zero off-invoice amount or cost triggers the reduction: a price of 2.00 with 2.50 off
    // invoice tracks as 0.
    const bool off = !m_line.offInvoiceAmount.isZero() || !m_line.offInvoiceCost.isZero();
    return off ? atLeastZero(m_line.price - m_line.offInvoiceAmount) : m_line.price;
}

Currency RouteLineFigures::trackingCost() const
{
    const bool off = !m_line.offInvoiceAmount.isZero() || !m_line.offInvoiceCost.isZero();
    return off ? atLeastZero(m_line.cost - m_line.offInvoiceCost) : m_line.cost;
}

Currency RouteLineFigures::trackingNetCost() const
{
    const bool off = !m_line.offInvoiceAmount.isZero() || !m_line.offInvoiceCost.isZero();
    return off ? atLeastZero(m_line.netCost - m_line.offInvoiceCost) : m_line.netCost;
}

qint32 RouteLineFigures::taxInfo() const
{
    bool ok = false;
    const qint64 value = m_taxInfoText.toLongLong(&ok);
    // Text that does not parse, or a value outside 32 bits, throws instead of being truncated.
    if (!ok || value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        throw AppError(
            AppError::Overflow,
            QString("The tax information \"%1\" of an order line is too large for the host's Tax_Info field.")
                .arg(m_taxInfoText),
            m_taxInfoText);
    return qint32(value);
}

RouteLineFigures::History RouteLineFigures::history() const
{
    History h;
    const double q = m_lineQuantity;
    // Loose units move only the broken-units counters, never the sales or cost figures.
    if (isUnits()) {
        h.brokenUnits = q;
        return h;
    }
    h.week01 = q;
    h.unitsYtd = q;
    Currency unitSale = m_line.price;
    Currency unitCost = m_line.cost;
    // Only the off-invoice amount counts here, unlike the tracking figures, which also react to
    // the off-invoice cost.
    if (!m_line.offInvoiceAmount.isZero()) {
        // The history lowers the cost by the off-invoice amount too.
        unitSale = atLeastZero(m_line.price - m_line.offInvoiceAmount);
        unitCost = atLeastZero(m_line.cost - m_line.offInvoiceAmount);
    }
    h.salesMtd = unitSale.toDouble() * q;
    h.costMtd = unitCost.toDouble() * q;
    // A positive quantity counts as a month sale; a return counts only when credited back to
    // stock, as its absolute value, so -3 gives 3.
    if (q > 0)
        h.monthSales = q;
    else if (m_line.creditReturnToStock)
        h.monthReturns = std::fabs(q);
    return h;
}

RouteLineFigures::Stock RouteLineFigures::truckTaken() const
{
    Stock taken;
    // Uses the shipped quantity, not the case share in the line quantity, so a loose-unit line
    // takes raw units from the truck.
    const double shipped = Currency::roundMoney(m_line.quantityShipped);
    if (isUnits())
        taken.unitsOnHand = shipped;
    else
        taken.onHand = shipped;
    return taken;
}

RouteLineFigures::Stock RouteLineFigures::warehouseAfter(const Stock &before, double hostPack) const
{
    Stock after = before;
    const double q = m_lineQuantity;
    if (q > 0 && isUnits()) {
        if (after.unitsOnHand >= q) {
            after.unitsOnHand -= q;
        } else if (hostPack > 0) {
            // Example: 5 units wanted, 2 on hand and a pack of 12 give a shortfall of 3, and
            // floor(0.25 + 0.99) = 1 case opened; the units become 2 + 12 - 5 = 9.
            const double shortfall = q - after.unitsOnHand;
            const double opened = std::floor(shortfall / hostPack + 0.99);
            after.onHand -= opened;
            after.unitsOnHand += hostPack * opened - q;
        } else {
            after.unitsOnHand -= q; // no pack: no case can be opened
        }
    } else if (q > 0) {
        after.onHand -= q;
    } else if (m_line.creditReturnToStock) {
        if (isUnits())
            after.unitsOnHand -= q;
        else
            after.onHand -= q;
    }
    return after;
}

} // namespace tarvonel
