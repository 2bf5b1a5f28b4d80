/*
 * Builds the test fixtures: four folders under a temporary root, the control, local and temp
 * databases from their schema scripts, and rows added with bound parameters. Each create function
 * returns the database open, so a test can go straight on to insertRow, insertRows or
 * insertRequiredRows on it. The helpers that add several rows run all their inserts inside one
 * transaction and commit it at the end.
 */
#include "support/fixtures.h"

#include "schema/baseschema.h"

#include <QDir>
#include <QStringList>

namespace tarvonel::test {

using db::Database;

FixtureFolders::FixtureFolders()
{
    // Creates each of the four folders, with any missing parent, under the temporary root.
    for (const QString &path : {programPath(), dataPath(), hostPath(), outputPath()})
        QDir().mkpath(path);
}

QVariantMap defaultLocalControl(const FixtureFolders &folders)
{
    // The folder paths keep the trailing "/" that FixtureFolders gives them.
    return {
        {"DataPath", folders.dataPath()},
        {"RemotePath", folders.hostPath()},
        {"Transfer_App", folders.outputPath()},
        {"Invoice_Code", "7"},
        {"password", ""},
        {"POS_Flag", false},
        {"dialupPhoneNumber", QVariant()},
        {"PicklistPrinter", 0},
        {"Registration_Number", 30},
        {"invoice_flag", false},
    };
}

Database createControlDatabase(const QString &path, const QVariantMap &values)
{
    Database db = Database::create(path);
    // The schema script and the LocalControl row are committed together in one transaction.
    db::Transaction transaction(db);
    db.executeScript(schema::controlSchemaSql());
    insertRow(db, "LocalControl", values);
    transaction.commit();
    return db;
}

Database createLocalDatabase(const QString &path)
{
    Database db = Database::create(path);
    db::Transaction transaction(db); // one write to disk for the whole script
    db.executeScript(schema::hostSchemaSql());
    transaction.commit();
    return db;
}

Database createTempDatabase(const QString &path)
{
    Database db = Database::create(path);
    // Unlike the control and local databases, the schema script here runs without a transaction.
    db.executeScript(schema::tempSchemaSql());
    return db;
}

void insertRow(Database &db, const QString &table, const QVariantMap &values)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    // Builds the quoted column names, one "?" per column and the bound values in the same order,
    // so each name lines up with its value; a QVariantMap iterates in key order.
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << Database::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    // An empty map would give an empty column list, so one row of column defaults is inserted
    // instead.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quoteIdentifier(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(Database::quoteIdentifier(table), names.join(", "), marks.join(", "));
    db.execute(sql, params);
}

void insertRows(Database &db, const QString &table, const QList<QVariantMap> &rows)
{
    // One transaction covers all the rows, and it is committed only after every insert has run.
    db::Transaction transaction(db);
    for (const QVariantMap &row : rows)
        insertRow(db, table, row);
    transaction.commit();
}

void insertRequiredRows(Database &db)
{
    // All six rows are committed together.
    db::Transaction transaction(db);
    insertRow(db, "Distributor",
              {{"D_Name", "Test Distributing"},
               {"D_Addr1", "1 Main St"},
               {"D_City", "Albany"},
               {"D_State", "NY"},
               {"D_Zip", "12203"},
               {"D_Phone", "5185550100"}});
    insertRow(db, "Settings", {{"Pricing_Option", "STD"}, {"Flag05", false}, {"Invoice_Copies", 1}});
    insertRow(db, "Salesman", {{"S_Number", 1}, {"S_Desc", "House Account"}});
    insertRow(db, "Sales_Categories",
              {{"Sales_Category", 1}, {"Category_Desc", "Cigarettes"}, {"category_taxrate", 0.0}});
    insertRow(db, "TaxRates", {{"TaxCode", 1}, {"TaxDescription", "State"}, {"TaxRate", 0.04}});
    insertRow(db, "NYS_SalesTax",
              {{"Desc10", "10'S"},
               {"Desc20", "20'S"},
               {"Desc25", "25'S"},
               {"Tax10", 0.26},
               {"Tax20", 0.52},
               {"Tax25", 0.65}});
    transaction.commit();
}

} // namespace tarvonel::test
