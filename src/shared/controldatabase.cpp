#include "shared/controldatabase.h"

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
    Database control = Database::open(m_path);
    patchCheckLocal(control, prompts);
}

void ControlDatabase::patchCheckLocal(Database &control, Prompts &prompts)
{
    if (control.hasField("LocalControl", "Portrait_Factor"))
        return;
    // The fields are added on connections of their own; this one is opened again after them.
    control.close();
    setLocalValues(patchLocalTable(prompts));
    control = Database::open(m_path);
}

QStringList ControlDatabase::patchLocalTable(Prompts &prompts)
{
    QStringList added;
    try {
        Database control = Database::open(m_path);
        // Only what is still missing is added (a table that already has Desktop_Mode would otherwise
        // fail on it at every start and never get Portrait_Factor). Each field is stored as it is
        // appended: one added before a failure stays.
        const FieldDef fields[] = {FieldDef{"Desktop_Mode", FieldType::Boolean, 0, true},
                                   FieldDef{"Portrait_Factor", FieldType::Long, 0, 70}};
        for (const FieldDef &field : fields) {
            if (control.hasField("LocalControl", field.name))
                continue;
            control.addField("LocalControl", field);
            added << field.name;
        }
        prompts.message("New Local Settings Were Created", "Database Update");
    } catch (const AppError &e) {
        prompts.showError(e.number(), e.description());
    }
    return added;
}

void ControlDatabase::setLocalValues(const QStringList &added)
{
    try {
        Database control = Database::open(m_path);
        // The new fields' defaults apply to new rows only; the stored row gets them here. A field
        // that was there before keeps what the workstation set.
        if (added.contains("Desktop_Mode"))
            control.execute("UPDATE LocalControl SET Desktop_Mode = ?", {true});
        if (added.contains("Portrait_Factor"))
            control.execute("UPDATE LocalControl SET Portrait_Factor = ?", {70});
    } catch (const AppError &) {
        // The row keeps what it had; the next start tries nothing again (the field exists).
    }
}

QVariantMap ControlDatabase::patchCheckLocalAndReadRow(Prompts &prompts)
{
    // The usual case (nothing to add) reads the row on the connection of the test.
    Database control = Database::open(m_path);
    patchCheckLocal(control, prompts);
    return rowOf(control);
}

QVariantMap ControlDatabase::readRow() const
{
    Database control = Database::open(m_path, Database::Mode::ReadOnly);
    return rowOf(control);
}

QVariantMap ControlDatabase::rowOf(Database &control)
{
    db::Recordset rs = control.openSnapshot("SELECT * FROM LocalControl");
    if (rs.eof())
        throw AppError(AppError::NoCurrentRecord, "No current record.", "LocalControl");
    QVariantMap row;
    for (const QString &name : rs.fieldNames())
        row.insert(name, rs.value(name));
    return row;
}

QVariant ControlDatabase::value(const QVariantMap &row, const QString &field)
{
    auto it = row.find(field);
    if (it != row.end())
        return it.value();
    for (auto i = row.begin(); i != row.end(); ++i)
        if (i.key().compare(field, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

} // namespace tarvonel
