/*
 * Reads and writes the Options_Other rows of the local data database for the workstation window.
 * Each call opens its own connection to the path given at construction: read-only for listing and
 * counting, and writable for adding the default FTP rows or changing one value. rows() returns
 * each row's rowid as RowKey, and setValue uses that key to find the row it updates.
 */
#include "app/workstationoptions.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

namespace {

// Gives the WHERE condition of each view. Ftp and Other split ID_Number at the 1100 to 1105 range,
// so they are complementary. Selected picks row 1032 alone.
const char *criteria(WorkstationOptions::View view)
{
    switch (view) {
    case WorkstationOptions::View::Ftp:
        return "ID_Number BETWEEN 1100 AND 1105";
    case WorkstationOptions::View::Other:
        return "ID_Number < 1100 OR ID_Number > 1105";
    case WorkstationOptions::View::Selected:
        // The break falls through to the return below, so Selected and any value outside the enum
        // both get the row-1032 condition.
        break;
    }
    return "ID_Number = 1032";
}

} // namespace

QList<WorkstationOptions::Row> WorkstationOptions::rows(View view) const
{
    db::Database local = db::Database::open(m_path, db::Database::Mode::ReadOnly);
    // The view's condition is spliced into the SQL text rather than bound. It only ever comes from
    // the fixed strings in criteria, so no caller text reaches the statement.
    db::Recordset rs = local.openRecordset(
        QStringLiteral("SELECT rowid AS RowKey, ID_Number, Description, Option_Value FROM Options_Other WHERE %1 "
                       "ORDER BY ID_Number")
            .arg(QLatin1String(criteria(view))),
        {}, true);
    QList<Row> result;
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        row.rowId = conv::toLong(rs.value("RowKey"));
        row.id = conv::toLong(rs.value("ID_Number"));
        row.description = conv::toText(rs.value("Description"));
        row.value = conv::toText(rs.value("Option_Value"));
        result.append(row);
    }
    return result;
}

bool WorkstationOptions::hasFtpRows() const
{
    db::Database local = db::Database::open(m_path, db::Database::Mode::ReadOnly);
    // COUNT(*) yields one number, so any FTP row, from a single one to all six, gives true.
    return conv::toLong(local.scalar("SELECT COUNT(*) FROM Options_Other WHERE ID_Number BETWEEN 1100 AND 1105")) > 0;
}

void WorkstationOptions::addDefaultFtpRows(const QString &defaultFtpSite) const
{
    db::Database local = db::Database::open(m_path);
    const char *insert = "INSERT INTO Options_Other (ID_Number, Description, Option_Value) VALUES (?, ?, ?)";
    // Each insert is its own statement. If a later insert fails, the rows already inserted stay
    // stored.
    local.execute(insert, {1100, QStringLiteral("FTP SITE"), defaultFtpSite});
    local.execute(insert, {1101, QStringLiteral("FTP REMOTE USER"), QString("")});
    local.execute(insert, {1103, QStringLiteral("FTP DEFAULT SEND"), QStringLiteral("Y")});
}

void WorkstationOptions::setValue(qint64 rowId, const QString &value) const
{
    // The length is checked before any file is opened, so an over-long value touches nothing. For
    // example, 101 characters throw and 100 are stored.
    if (value.size() > ValueLength)
        throw AppError(AppError::FieldTooSmall,
                       "The field is too small to accept the amount of data you attempted to add.",
                       "Options_Other.Option_Value");
    db::Database local = db::Database::open(m_path);
    local.execute("UPDATE Options_Other SET Option_Value = ? WHERE rowid = ?", {value, rowId});
}

} // namespace tarvonel
