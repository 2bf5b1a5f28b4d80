/*
 * Reads the single LocalControl row into a Row of texts and flags, checks it against what start-up
 * needs, and writes it back. load goes through ControlDatabase::readRow and fromValues. save first
 * runs validate and throws on a refusal. It then opens the control database and matches each Row
 * value to a table field by case-insensitive name. Each value is converted to that field's type
 * through stored, and the first row is updated in one edit.
 */
#include "app/workstationsettings.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"
#include "shared/controldatabase.h"

#include <QList>
#include <QRegularExpression>
#include <utility>

namespace tarvonel {

using db::FieldType;

namespace {

// Shorthands that read one field of the row map as text or as a flag; finding the field is left to
// ControlDatabase::value.
QString text(const QVariantMap &values, const char *field)
{
    return conv::toText(ControlDatabase::value(values, field));
}

bool flag(const QVariantMap &values, const char *field)
{
    return conv::toBool(ControlDatabase::value(values, field));
}

// After trimming, accepts only an optional sign and one to nine digits, so the number always fits
// 32 bits. " -12 " gives -12, while "", "1.5", "1e3" and "1234567890" give no value.
std::optional<qint64> wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

// The value to store for a field of the given type, from the window's text or flag.
QVariant stored(FieldType type, const QVariant &value)
{
    // The conversion is chosen by the field's declared type, not by the value's own type.
    switch (type) {
    case FieldType::Boolean:
        return conv::toBool(value);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: {
        const QString t = value.toString().trimmed();
        // Empty text stores Null rather than 0: " 42 " stores 42 and "" stores Null.
        return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
    }
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: {
        const QString t = value.toString().trimmed();
        // Fractional types parse the same way: "2.5" stores 2.5 and blank text stores Null.
        return t.isEmpty() ? QVariant() : QVariant(t.toDouble());
    }
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Date:
        break;
    }
    // Text, Memo and Date fields, and any type not listed, store a flag as the integer 1 or 0 and
    // everything else as its text.
    return value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : QVariant(value.toString());
}

} // namespace

WorkstationSettings::Row WorkstationSettings::load() const
{
    // Errors from readRow, such as an empty table or a missing file, pass through to the caller.
    return fromValues(ControlDatabase(m_path).readRow());
}

WorkstationSettings::Row WorkstationSettings::fromValues(const QVariantMap &values)
{
    Row row;
    row.dataPath = text(values, "DataPath");
    row.remotePath = text(values, "RemotePath");
    row.transferApp = text(values, "Transfer_App");
    row.invoiceCode = text(values, "Invoice_Code");
    row.password = text(values, "password");
    row.posFlag = flag(values, "POS_Flag");
    row.dialupPhoneNumber = text(values, "dialupPhoneNumber");
    row.modemPort = text(values, "ModemPort");
    row.pcType = text(values, "PicklistPrinter");
    row.timeout = text(values, "Registration_Number");
    row.invoiceFlag = flag(values, "invoice_flag");
    row.deviceName = text(values, "deviceName");
    row.connectHost = text(values, "connect_Host");
    row.connectRemote = text(values, "connect_Remote");
    row.desktopMode = flag(values, "Desktop_Mode");
    // An empty or 0 factor means 70 to the start-up; the window shows the value in effect.
    const QVariant factor = ControlDatabase::value(values, "Portrait_Factor");
    // Any other stored value is shown as it is, for example 85 as "85". Its range is only checked
    // by validate when saving.
    row.resizeFactor = conv::toLong(factor) == 0 ? QStringLiteral("70") : conv::toText(factor);
    return row;
}

std::optional<WorkstationSettings::Refusal> WorkstationSettings::validate(const Row &row)
{
    // The checks run in a fixed order and only the first failure is reported. A row with both a
    // bad salesman number and a bad PC type is refused for the salesman number alone.
    if (!wholeNumber(row.invoiceCode))
        return Refusal{"Invoice_Code", "Salesman (Cust #) must be a whole number."};
    const auto pcType = wholeNumber(row.pcType);
    // The PC type must parse and be 0 or 1: " 1 " passes, while "2" and "" are refused.
    if (!pcType || (*pcType != 0 && *pcType != 1))
        return Refusal{"PicklistPrinter", "PC Type must be 0 or 1."};
    if (!wholeNumber(row.timeout))
        return Refusal{"Registration_Number", "Timeout must be a whole number of seconds (15, 30, 45 or 60)."};
    // An empty resize factor is accepted and, in a numeric field, is stored as Null by stored.
    // Otherwise the factor must lie from 50 to 100: "49" is refused and "100" passes.
    if (!row.resizeFactor.trimmed().isEmpty()) {
        const auto factor = wholeNumber(row.resizeFactor);
        if (!factor || *factor < 50 || *factor > 100)
            return Refusal{"Portrait_Factor", "Resize Factor % must be a whole number from 50 to 100."};
    }
    return std::nullopt;
}

void WorkstationSettings::save(const Row &row) const
{
    // The refusal becomes a type-mismatch error with its field prefixed by "LocalControl.". It is
    // raised before the database is opened, so nothing is written.
    if (const auto refusal = validate(row))
        throw AppError(AppError::TypeMismatch, refusal->message, "LocalControl." + refusal->field);

    // The fields that validate checked are trimmed here the same way. Names are written in
    // LocalControl spelling but are matched case-insensitively below.
    const QList<std::pair<QString, QVariant>> values = {
        {"DataPath", row.dataPath},
        {"RemotePath", row.remotePath},
        {"Transfer_App", row.transferApp},
        {"Invoice_Code", row.invoiceCode.trimmed()},
        {"password", row.password},
        {"POS_Flag", row.posFlag},
        {"dialupPhoneNumber", row.dialupPhoneNumber},
        {"ModemPort", row.modemPort},
        {"PicklistPrinter", row.pcType.trimmed()},
        {"Registration_Number", row.timeout.trimmed()},
        {"invoice_flag", row.invoiceFlag},
        {"deviceName", row.deviceName},
        {"connect_Host", row.connectHost},
        {"connect_Remote", row.connectRemote},
        {"Desktop_Mode", row.desktopMode},
        {"Portrait_Factor", row.resizeFactor.trimmed()},
    };

    db::Database control = db::Database::open(m_path);
    // The field list is read once, so each value can be converted to the type its column declares.
    const QList<db::FieldDef> fields = control.fields("LocalControl");
    db::Recordset rs = control.openRecordset("SELECT * FROM LocalControl");
    // An empty table is reported as no current record before anything is edited.
    if (rs.eof())
        throw AppError(AppError::NoCurrentRecord, "No current record.", "LocalControl");
    rs.edit();
    // For each value, a linear search finds its field. A name the table lacks is skipped silently,
    // and the table's own spelling of the name is used when setting.
    for (const auto &[name, value] : values) {
        for (const db::FieldDef &field : fields) {
            if (field.name.compare(name, Qt::CaseInsensitive) == 0) {
                rs.setValue(field.name, stored(field.type, value));
                break;
            }
        }
    }
    // All the field changes are written by this single update.
    rs.update();
}

} // namespace tarvonel
