/*
 * Opens or attaches an update's source database read-only, with trusted_schema off on the
 * connection. Reads a table's column names only after that schema's sqlite_master shows the name
 * to be a table and not a view. probe opens the source by path and looks for two optional columns
 * by exact, case-sensitive name. A missing Customer or Inventory table throws instead of giving
 * false.
 */
#include "exchange/sourcedatabase.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace tarvonel::SourceDatabase {

using db::Database;

namespace {

// Views, triggers and defaults of the source may not call functions with side effects.
void distrustSchema(Database &db)
{
    db.execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

} // namespace

Database open(const QString &path)
{
    Database db = Database::open(path, Database::Mode::ReadOnly);
    distrustSchema(db);
    return db;
}

void attach(Database &db, const QString &path, const QString &alias)
{
    distrustSchema(db);
    db.attachReadOnly(path, alias);
}

QStringList columns(Database &db, const QString &alias, const QString &table)
{
    // The alias is spliced in as text because a schema name cannot be bound, so it goes through
    // quoteIdentifier.
    const QString master = Database::quoteIdentifier(alias) + QStringLiteral(".sqlite_master");
    // NOCASE matches the name as SQLite resolves it, so "customer" finds Customer.
    const QVariant type =
        db.scalar(QStringLiteral("SELECT type FROM %1 WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view') "
                                 "ORDER BY type = 'table' DESC")
                      .arg(master),
                  {table});
    if (type.isNull())
        throw AppError(AppError::TableNotFound, QStringLiteral("The source database has no table '%1'.").arg(table),
                       table);
    // A trigger cannot share a table's name in SQLite; a view can stand where a table should.
    if (type.toString() != QLatin1String("table"))
        throw AppError(AppError::TableNotFound,
                       QStringLiteral("'%1' in the source database is not a table; it is not read.").arg(table), table);

    QStringList names;
    db::Recordset info =
        db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, alias}, true);
    for (; !info.eof(); info.moveNext())
        names << info.value(QStringLiteral("name")).toString();
    return names;
}

SourceColumns probe(const QString &path)
{
    SourceColumns found;
    Database db = open(path);
    // The name was found without regard to case, but the column must match exactly:
    // c_salestaxselect gives false.
    found.hasSalesTaxSelect = columns(db, QStringLiteral("main"), QStringLiteral("Customer"))
                                  .contains(QStringLiteral("C_SalesTaxSelect"), Qt::CaseSensitive);
    found.hasSpecialTaxUnits = columns(db, QStringLiteral("main"), QStringLiteral("Inventory"))
                                   .contains(QStringLiteral("SpecialTaxUnits"), Qt::CaseSensitive);
    return found;
}

} // namespace tarvonel::SourceDatabase
