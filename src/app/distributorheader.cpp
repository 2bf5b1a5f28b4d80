/*
 * Builds the main menu's distributor header from the first row of Distributor. Text fields pass
 * through conv::nzText, city, state and zip are joined into one line, and the phone is formatted.
 * The logo is copied only when the column exists.
 */
#include "app/distributorheader.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

QString DistributorHeader::formatPhone(const QVariant &phone)
{
    return conv::phoneText(phone);
}

QString DistributorHeader::formatCityLine(const QVariant &city, const QVariant &state, const QVariant &zip)
{
    // A Null part becomes an empty string but both separators stay. For example, "Salem", Null and
    // "97301" give "Salem    97301".
    auto part = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    return part(city) + "  " + part(state) + "  " + part(zip);
}

DistributorHeader DistributorHeader::read(db::Database &local)
{
    // One row, read once: a snapshot, not a recordset walked by row id.
    db::Recordset distributor = local.openSnapshot(QStringLiteral("SELECT * FROM Distributor"));
    // An empty table is an error that names Distributor; it is not an empty header.
    if (distributor.eof())
        throw AppError(AppError::NoCurrentRecord, "No current record.", "Distributor");
    return fromRow(distributor);
}

DistributorHeader DistributorHeader::fromRow(const db::Recordset &distributor)
{
    DistributorHeader h;
    h.name = conv::nzText(distributor.value("D_Name")).toString();
    h.address1 = conv::nzText(distributor.value("D_Addr1")).toString();
    h.address2 = conv::nzText(distributor.value("D_Addr2")).toString();
    h.cityLine = formatCityLine(distributor.value("D_City"), distributor.value("D_State"), distributor.value("D_Zip"));
    h.phone = formatPhone(distributor.value("D_Phone"));
    // When the row has no D_Logo field, logo stays an invalid QVariant.
    if (distributor.hasField("D_Logo"))
        h.logo = distributor.value("D_Logo");
    return h;
}

} // namespace tarvonel
