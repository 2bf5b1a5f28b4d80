/*
 * Patches and reads the LocalControl table of the control database. A missing Portrait_Factor
 * field is taken to mean the table was never patched, so both new fields are added and then set
 * before anything reads the row. readRow turns the first row into a map from field name to value,
 * and value looks a field up in that map.
 */
#include "app/controldatabase.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"

namespace tarvonel {

using db::Database;
using db::FieldDef;
using db::FieldType;

void ControlDatabase::patchCheckLocal(Prompts &prompts)
{
    {
        // The block ends this handle's scope before patchLocalTable and setLocalValues each open
        // the database again.
        Database control = Database::open(m_path);
        // Portrait_Factor is appended after Desktop_Mode, so its presence shows that the patch got
        // that far.
        if (control.hasField("LocalControl", "Portrait_Factor"))
            return;
    }
    patchLocalTable(prompts);
    setLocalValues();
}

void ControlDatabase::patchLocalTable(Prompts &prompts)
{
    try {
        Database control = Database::open(m_path);
        // Each field is stored as it is appended: one added before a failure stays.
        control.addField("LocalControl", FieldDef{"Desktop_Mode", FieldType::Boolean, 0, true});
        control.addField("LocalControl", FieldDef{"Portrait_Factor", FieldType::Long, 0, 70});
        // This message appears only when both fields were added. On an error its number and
        // description are shown instead, and patchCheckLocal still goes on to setLocalValues.
        prompts.message("New Local Settings Were Created", "Database Update");
    } catch (const AppError &e) {
        prompts.showError(e.number(), e.description());
    }
}

void ControlDatabase::setLocalValues()
{
    try {
        Database control = Database::open(m_path);
        // There is no WHERE clause, so every LocalControl row gets Desktop_Mode true and
        // Portrait_Factor 70.
        control.execute("UPDATE LocalControl SET Desktop_Mode = ?, Portrait_Factor = ?", {true, 70});
    } catch (const AppError &) {
        // The row keeps what it had; the next start tries nothing again (the field exists).
    }
}

QVariantMap ControlDatabase::readRow() const
{
    Database control = Database::open(m_path, Database::Mode::ReadOnly);
    db::Recordset rs = control.openRecordset("SELECT * FROM LocalControl", {}, true);
    // An empty table is reported as NoCurrentRecord rather than returned as an empty map.
    if (rs.eof())
        throw AppError(AppError::NoCurrentRecord, "No current record.", "LocalControl");
    QVariantMap row;
    for (const QString &name : rs.fieldNames())
        row.insert(name, rs.value(name));
    return row;
}

QVariant ControlDatabase::value(const QVariantMap &row, const QString &field)
{
    // The exact key is tried first, then a case-insensitive scan, so "portrait_factor" finds
    // "Portrait_Factor". When neither matches, an invalid QVariant is returned.
    auto it = row.find(field);
    if (it != row.end())
        return it.value();
    for (auto i = row.begin(); i != row.end(); ++i)
        if (i.key().compare(field, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

} // namespace tarvonel
