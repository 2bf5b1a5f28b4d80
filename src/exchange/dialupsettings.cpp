/*
 * Reads the dial-up settings from the LocalControl row of the control database, and writes the
 * chosen modem back into that same row.
 */
#include "exchange/dialupsettings.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shared/controldatabase.h"

namespace tarvonel {

DialupSettings DialupSettings::read(const QString &controlDatabasePath, int transferTimeoutMs)
{
    const QVariantMap row = ControlDatabase(controlDatabasePath).readRow();
    auto text = [&row](const char *field) { return ControlDatabase::value(row, field).toString(); };
    DialupSettings s;
    s.hostPrompt = text("connect_Host");
    s.remoteAnswer = text("connect_Remote");
    s.deviceName = text("deviceName");
    const QVariant number = ControlDatabase::value(row, "dialupPhoneNumber");
    // A Null number sets noPhoneNumber, so a missing number can be told from a stored empty one;
    // phoneNumber itself then reads as empty text.
    s.noPhoneNumber = number.isNull();
    s.phoneNumber = number.toString();
    // The timeout comes from the caller, not from the row.
    s.timeoutMs = transferTimeoutMs;
    return s;
}

void DialupSettings::storeDevice(const QString &controlDatabasePath, const QString &deviceName)
{
    db::Database control = db::Database::open(controlDatabasePath);
    db::Recordset rs = control.openRecordset("SELECT * FROM LocalControl");
    // With no row to edit, the modem cannot be stored: NoCurrentRecord is thrown and no row is
    // added.
    if (rs.eof())
        throw AppError(AppError::NoCurrentRecord, "No current record.", "LocalControl");
    rs.edit();
    rs.setValue("deviceName", deviceName);
    rs.update();
}

} // namespace tarvonel
