#pragma once

#include "platform/db/database.h"
#include "platform/db/fielddef.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tarvonel {

class Prompts;

// Brings the schema of the local data database up to date at every start: each step runs only
// when the table or field it tests for is missing (for the two removals: present), and each
// step is one transaction, so a step that fails leaves nothing half-done and runs again at the
// next start. Steps report success and failure through the prompts.
class LocalUpgrade {
public:
    LocalUpgrade(QString localDatabasePath, Prompts &prompts) : m_path(std::move(localDatabasePath)), m_prompts(prompts)
    {
    }

    // One upgrade pass: patchCheckRemove, patchCheckRemoveNACS, patchCheck.
    void run();
    // The pass's connection to the local database, for the caller's reads that follow; closed
    // when the pass never opened it or a step closed it.
    db::Database takeDatabase();

    // The tests. An error here (no database file: 3024; no Inventory table: 3078) ends the
    // pass and reaches the caller.
    void patchCheckRemove();
    void patchCheckRemoveNACS();
    void patchCheck();

    // The steps.
    void patchInventoryTableRemove();
    void patchInventoryTableRemoveNACS();
    void createOptionTable();
    void CreateInvoicesChangedTable();
    void CreateTaxRatesOTPTable();
    void patchInventoryTable();
    void patchInventoryTableNACS();
    void patchInventoryTable2();
    void patchCustomerTable();
    void patchOrderDetailTable();
    void patch_OTP_Table();
    void patchTaxRateCountyTable1();
    void patchTaxRateCountyTable2();
    void patchTaxRateCityTable1();
    void patchTaxRateCityTable2();
    // An index "Sequence" of Inventory over the sort number, price class and sales category,
    // made when the table has those fields and no index that begins with the sort number.
    void createSequenceIndex();

    // The definitions the steps create, for the steps and for checks of a current schema.
    static QList<db::FieldDef> optionsOtherFields();
    static QList<db::FieldDef> invoicesChangedFields();
    static QList<db::FieldDef> taxRatesOtpFields();
    static QList<db::FieldDef> inventoryFields(); // the fourteen of patchInventoryTable
    static QList<db::FieldDef> orderDetailFields();
    static db::FieldDef customerSalesTaxSelectField();
    static db::FieldDef stateTaxCodeField();

    // Presence tests, names compared exactly. A field test on a table that does not exist
    // (whatever its letter case) is error 3078.
    static bool tablePresent(const db::Database &db, const QString &table);
    static bool fieldPresent(db::Database &db, const QString &table, const QString &field);
    // The names of a table's fields in stored order (3078 when there is no such table).
    static QStringList fieldNames(db::Database &db, const QString &table);

private:
    db::Database &openDatabase() const;
    bool testTable(const QString &table) const;
    bool testField(const QString &table, const QString &field) const;
    bool sequenceIndexPresent() const;
    void createTable(const QString &table, const QList<db::FieldDef> &fields, const QList<db::IndexDef> &indexes);
    void appendStep(const QString &table, const QList<db::FieldDef> &fields, const QString &success);
    void removeStep(const QString &field, const QString &success);
    void dropTaxCodeIndex(const QString &table);
    void addStateTaxCode(const QString &table);
    void done(const QString &message);
    void failed(const QString &text, const QString &title);

    QString m_path;
    Prompts &m_prompts;
    mutable db::Database m_db;                        // opened by the first test of the pass
    mutable QHash<QString, QStringList> m_fieldNames; // by table name in lower case
    mutable qint64 m_fieldNamesVersion = -1;          // the schema they were read from
};

} // namespace tarvonel
