/*
 * Reads the order screen's settings from the first row of Settings and the stamp rates from the
 * first row of NYS_SalesTax, normalizing the pricing code and splitting Text01 into two flags on
 * the way. Every field not read here keeps its default from the struct.
 */
#include "orders/ordersettings.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

using conv::toBool;
using conv::toLong;
using conv::toText;

QString OrderSettings::pricingCode(const QString &stored)
{
    // Only an exact "JPX" is mapped; any other text, lower case included, passes through
    // unchanged.
    return stored == QLatin1String("JPX") ? QStringLiteral("VRD") : stored;
}

void OrderSettings::applyText01(const QString &text01, bool &addTaxCost, bool &addTaxPrice)
{
    // Both flags are cleared first, so text of any other length leaves them false. Example: "10"
    // sets only addTaxCost; "1" or "101" sets neither.
    addTaxCost = false;
    addTaxPrice = false;
    if (text01.size() != 2)
        return;
    addTaxCost = text01.at(0) == '1';
    addTaxPrice = text01.at(1) == '1';
}

OrderSettings OrderSettings::read(db::Database &db)
{
    OrderSettings s;
    {
        // This recordset is confined to its block and goes out of scope before NYS_SalesTax is
        // opened.
        db::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM Settings"), {}, true);
        if (row.eof())
            throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Settings"));
        s.pricingOption = pricingCode(toText(row.value(QStringLiteral("Pricing_Option"))));
        // The stored number is narrowed to 32 bits by a plain cast.
        s.invoiceCopies = qint32(toLong(row.value(QStringLiteral("Invoice_Copies"))));
        s.bundleFlag = toBool(row.value(QStringLiteral("Bundle_Flag")));
        s.allowCash = toBool(row.value(QStringLiteral("Flag01")));
        s.cascadeFlag = toBool(row.value(QStringLiteral("Cascade_Pricing")));
        applyText01(toText(row.value(QStringLiteral("Text01"))), s.addTaxCost, s.addTaxPrice);
        // The state and county settings are kept as numbers, the city one only as a flag.
        s.taxFreeState = qint32(toLong(row.value(QStringLiteral("taxFreeGoods_State"))));
        s.taxFreeCounty = qint32(toLong(row.value(QStringLiteral("taxFreeGoods_County"))));
        s.taxFreeCity = toBool(row.value(QStringLiteral("taxFreeGoods_City")));
    }
    db::Recordset stamps = db.openRecordset(QStringLiteral("SELECT * FROM NYS_SalesTax"), {}, true);
    if (!stamps.eof()) {
        s.NYSDesc10 = toText(stamps.value(QStringLiteral("Desc10")));
        s.NYSDesc20 = toText(stamps.value(QStringLiteral("Desc20")));
        s.NYSDesc25 = toText(stamps.value(QStringLiteral("Desc25")));
        s.NYSRate10 = Currency::fromVariant(stamps.value(QStringLiteral("Tax10")));
        s.NYSRate20 = Currency::fromVariant(stamps.value(QStringLiteral("Tax20")));
        s.NYSRate25 = Currency::fromVariant(stamps.value(QStringLiteral("Tax25")));
    }
    return s;
}

} // namespace tarvonel
