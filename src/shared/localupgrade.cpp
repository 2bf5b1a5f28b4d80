#include "shared/localupgrade.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"

namespace tarvonel {

using db::Database;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;

namespace {

const QString DatabaseUpdate = QStringLiteral("Database Update");
const QString NewInventoryFields = QStringLiteral("New Inventory Fields Were Created");

FieldDef field(const char *name, FieldType type, QVariant defaultValue = {}, int size = 0)
{
    FieldDef f;
    f.name = QLatin1String(name);
    f.type = type;
    f.size = size;
    f.defaultValue = std::move(defaultValue);
    return f;
}

FieldDef text(const char *name, int size, QVariant defaultValue = {})
{
    return field(name, FieldType::Text, std::move(defaultValue), size);
}

QString errorTitle(int number)
{
    return QStringLiteral("Error: %1").arg(number);
}

// SQLite gives the rows a table already has the default of a column added with one; rows
// that existed before a field was added hold no value in it.
void clearForExistingRows(Database &db, const QString &table, const QList<FieldDef> &added)
{
    QStringList assignments;
    for (const FieldDef &f : added) {
        if (!f.defaultValue.isNull())
            assignments << Database::quoteIdentifier(f.name) + QStringLiteral(" = NULL");
    }
    if (!assignments.isEmpty())
        db.execute(QStringLiteral("UPDATE %1 SET %2").arg(Database::quoteIdentifier(table), assignments.join(", ")));
}

} // namespace

// ---- definitions -------------------------------------------------------------------------

QList<FieldDef> LocalUpgrade::optionsOtherFields()
{
    return {
        field("ID_Number", FieldType::Long, 0),
        text("Description", 30),
        text("Option_Value", 100),
    };
}

QList<FieldDef> LocalUpgrade::invoicesChangedFields()
{
    return {
        field("Order_Number", FieldType::Long),
        field("Invoice_Number", FieldType::Long),
        field("Invoice_Date", FieldType::Date),
        field("C_Number", FieldType::Long),
        field("Original_Invoice_Amount", FieldType::Currency, 0),
        field("Date_Changed", FieldType::Date),
        field("UserNumber", FieldType::Long),
        text("Reference", 10),
        field("Final_Invoice_Number", FieldType::Long),
    };
}

QList<FieldDef> LocalUpgrade::taxRatesOtpFields()
{
    return {
        field("Tax_Type", FieldType::Long, 0),
        field("Tax_Code_State", FieldType::Long, 0),
        field("Tax_Code_County", FieldType::Long, 0),
        field("Tax_Code_City", FieldType::Long, 0),
        text("Tax_Description", 25),
        field("OTP_Number", FieldType::Long, 0),
        field("OTP_Rate", FieldType::Currency, 0),
        field("OTP_Option", FieldType::Long, 0),
        field("OTP_Pct", FieldType::Boolean, false),
        field("OTP_Stamp", FieldType::Long, 0),
        field("OTP_StampCost", FieldType::Currency, 0),
        field("OTP_StampsOnHand", FieldType::Double, 0),
        field("OTP_SpecialRule", FieldType::Long, 0),
        field("OTP_BreakPoint", FieldType::Currency, 0),
        field("OTP_Rate2", FieldType::Currency, 0),
    };
}

QList<FieldDef> LocalUpgrade::inventoryFields()
{
    return {
        field("Price5", FieldType::Double, 0),
        field("Price6", FieldType::Double, 0),
        field("Price7", FieldType::Double, 0),
        text("MSA_Description", 50),
        text("ALT_Description2", 50),
        field("Manufacturer", FieldType::Long, 0),
        field("Invoice_Cost", FieldType::Double, 0),
        text("Taxable_Status", 1, QStringLiteral("S")),
        field("Breakable", FieldType::Boolean, false),
        text("I_SalesTaxSelect", 1, QStringLiteral("N")),
        field("I_NeverDiscount", FieldType::Boolean, false),
        field("BumpToMinimum", FieldType::Long, 0),
        field("AvgCost", FieldType::Currency, 0),
        field("NACS", FieldType::Long, 0),
    };
}

QList<FieldDef> LocalUpgrade::orderDetailFields()
{
    return {
        text("Item_MessageX", 100),
        field("Confirmed", FieldType::Boolean, false),
        field("OTP_Amount_State", FieldType::Currency, 0),
        field("OTP_Amount_County", FieldType::Currency, 0),
        field("OTP_Amount_City", FieldType::Currency, 0),
        field("OTP_CalcOption", FieldType::Long, 0),
    };
}

FieldDef LocalUpgrade::customerSalesTaxSelectField()
{
    return text("C_SalesTaxSelect", 1, QStringLiteral("N"));
}

FieldDef LocalUpgrade::stateTaxCodeField()
{
    return field("StateTaxCode", FieldType::Long, 0);
}

// ---- presence tests ----------------------------------------------------------------------

bool LocalUpgrade::tablePresent(const Database &db, const QString &table)
{
    return db.hasTable(table);
}

bool LocalUpgrade::fieldPresent(Database &db, const QString &table, const QString &field)
{
    return fieldNames(db, table).contains(field);
}

QStringList LocalUpgrade::fieldNames(Database &db, const QString &table)
{
    // The table is looked up without regard to letter case (a missing table is an error); only
    // the names are read, not the fields' types and defaults.
    db::Recordset fields =
        db.openSnapshot(QStringLiteral("SELECT f.name FROM sqlite_master AS m, pragma_table_info(m.name) AS f "
                                       "WHERE m.type = 'table' AND m.name = ? COLLATE NOCASE"),
                        {table});
    QStringList names;
    for (; !fields.eof(); fields.moveNext())
        names << fields.value(0).toString();
    if (names.isEmpty())
        throw AppError(AppError::TableNotFound, QStringLiteral("Table '%1' not found.").arg(table), db.path());
    return names;
}

Database &LocalUpgrade::openDatabase() const
{
    // One connection serves every test and step of the pass: each opening would read the whole
    // schema again. It is opened at the first need, so a missing file is still error 3024 there.
    if (!m_db.isOpen())
        m_db = Database::open(m_path);
    return m_db;
}

Database LocalUpgrade::takeDatabase()
{
    return std::move(m_db);
}

bool LocalUpgrade::testTable(const QString &table) const
{
    Database &db = openDatabase();
    return tablePresent(db, table);
}

bool LocalUpgrade::testField(const QString &table, const QString &field) const
{
    // The pass tests some tables several times: their field names are read once, again only
    // after a step (or anyone else) changed the schema.
    Database &db = openDatabase();
    const qint64 version = db.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    if (version != m_fieldNamesVersion) {
        m_fieldNames.clear();
        m_fieldNamesVersion = version;
    }
    const QString key = table.toLower();
    auto found = m_fieldNames.constFind(key);
    if (found == m_fieldNames.constEnd())
        found = m_fieldNames.insert(key, fieldNames(db, table));
    return found->contains(field);
}

// ---- the pass ----------------------------------------------------------------------------

void LocalUpgrade::run()
{
    patchCheckRemove();
    patchCheckRemoveNACS();
    patchCheck();
}

void LocalUpgrade::patchCheckRemove()
{
    if (testField(QStringLiteral("Inventory"), QStringLiteral("OT_Number")))
        patchInventoryTableRemove();
}

void LocalUpgrade::patchCheckRemoveNACS()
{
    if (testField(QStringLiteral("Inventory"), QStringLiteral("NACS_ID")))
        patchInventoryTableRemoveNACS();
}

void LocalUpgrade::patchCheck()
{
    if (!testTable(QStringLiteral("Options_Other")))
        createOptionTable();
    if (!testTable(QStringLiteral("Invoices_Changed")))
        CreateInvoicesChangedTable();
    if (!testField(QStringLiteral("Inventory"), QStringLiteral("AvgCost")))
        patchInventoryTable();
    if (!testField(QStringLiteral("Inventory"), QStringLiteral("NACS")))
        patchInventoryTableNACS();
    if (!testTable(QStringLiteral("TaxRates_OTP")))
        CreateTaxRatesOTPTable();
    if (!testField(QStringLiteral("TaxRates_County"), QStringLiteral("StateTaxCode"))) {
        patchTaxRateCountyTable1();
        patchTaxRateCountyTable2();
    }
    if (!testField(QStringLiteral("TaxRates_City"), QStringLiteral("StateTaxCode"))) {
        patchTaxRateCityTable1();
        patchTaxRateCityTable2();
    }
    if (!testField(QStringLiteral("Order_Detail"), QStringLiteral("Item_MessageX")))
        patchOrderDetailTable();
    if (!testField(QStringLiteral("Customer"), QStringLiteral("C_SalesTaxSelect")))
        patchCustomerTable();
    if (!testField(QStringLiteral("TaxRates_OTP"), QStringLiteral("OTP_Rate2")))
        patch_OTP_Table();
    if (!testField(QStringLiteral("Inventory"), QStringLiteral("SpecialTaxUnits")))
        patchInventoryTable2();
    if (testField(QStringLiteral("Inventory"), QStringLiteral("Sequence")) &&
        testField(QStringLiteral("Inventory"), QStringLiteral("Price_Class")) &&
        testField(QStringLiteral("Inventory"), QStringLiteral("Sales_Category")) && !sequenceIndexPresent())
        createSequenceIndex();
}

// ---- helpers of the steps ----------------------------------------------------------------

void LocalUpgrade::done(const QString &message)
{
    m_prompts.message(message, DatabaseUpdate, Prompts::Buttons::Ok, Prompts::Icon::None);
}

void LocalUpgrade::failed(const QString &text, const QString &title)
{
    m_prompts.message(text, title, Prompts::Buttons::Ok, Prompts::Icon::None);
}

void LocalUpgrade::createTable(const QString &table, const QList<FieldDef> &fields, const QList<IndexDef> &indexes)
{
    Database &db = openDatabase();
    try {
        db::Transaction tx(db);
        db.createTable(table, fields);
        for (const IndexDef &index : indexes)
            db.createIndex(table, index);
        tx.commit();
    } catch (const AppError &e) {
        failed(QStringLiteral("Error Creating Table"), errorTitle(e.number()));
    }
}

void LocalUpgrade::appendStep(const QString &table, const QList<FieldDef> &fields, const QString &success)
{
    // Fields are appended in the order given, all in one transaction. A field the table
    // already has (letter case aside: SQLite cannot hold two such columns) is left as it is,
    // so a table that has part of the step still receives the rest instead of failing on the
    // duplicate name at every start. The success message shows only when something was added.
    Database &db = openDatabase();
    QList<FieldDef> appended;
    try {
        QStringList existing;
        for (const FieldDef &f : db.fields(table))
            existing << f.name;
        db::Transaction tx(db);
        for (const FieldDef &f : fields) {
            if (!existing.contains(f.name, Qt::CaseInsensitive)) {
                db.addField(table, f);
                appended << f;
            }
        }
        clearForExistingRows(db, table, appended);
        tx.commit();
    } catch (const AppError &e) {
        failed(e.description(), errorTitle(e.number()));
        return;
    }
    db.close();
    if (!appended.isEmpty() && !success.isEmpty())
        done(success);
}

void LocalUpgrade::removeStep(const QString &field, const QString &success)
{
    Database &db = openDatabase();
    try {
        db::Transaction tx(db);
        db.deleteField(QStringLiteral("Inventory"), field);
        tx.commit();
    } catch (const AppError &e) {
        failed(e.description(), errorTitle(e.number()));
        return;
    }
    db.close();
    done(success);
}

void LocalUpgrade::dropTaxCodeIndex(const QString &table)
{
    // The index is rebuilt by the next step; a table without it has nothing to drop.
    Database &db = openDatabase();
    try {
        bool present = false;
        for (const IndexDef &index : db.indexes(table))
            present = present || index.name.compare(QLatin1String("TaxCode"), Qt::CaseInsensitive) == 0;
        if (present) {
            db::Transaction tx(db);
            db.deleteIndex(table, QStringLiteral("TaxCode"));
            tx.commit();
        }
    } catch (const AppError &e) {
        failed(e.description(), QString());
    }
}

void LocalUpgrade::addStateTaxCode(const QString &table)
{
    Database &db = openDatabase();
    try {
        db::Transaction tx(db);
        db.addField(table, stateTaxCodeField());
        clearForExistingRows(db, table, {stateTaxCodeField()});
        db.createIndex(table, IndexDef{QStringLiteral("TaxCode"), QStringLiteral("TaxCode"), false});
        db.createIndex(table, IndexDef{QStringLiteral("StateTaxCode"), QStringLiteral("StateTaxCode"), false});
        tx.commit();
    } catch (const AppError &e) {
        failed(e.description(), errorTitle(e.number()));
    }
}

// ---- removals ----------------------------------------------------------------------------

void LocalUpgrade::patchInventoryTableRemove()
{
    removeStep(QStringLiteral("OT_Number"), QStringLiteral("Inventory Field Modification Successful (OT_Number)"));
}

void LocalUpgrade::patchInventoryTableRemoveNACS()
{
    removeStep(QStringLiteral("NACS_ID"), QStringLiteral("Inventory Field Modification Successful (NACS)"));
}

// ---- new tables --------------------------------------------------------------------------

void LocalUpgrade::createOptionTable()
{
    createTable(QStringLiteral("Options_Other"), optionsOtherFields(),
                {IndexDef{QStringLiteral("ID_Number"), QStringLiteral("ID_Number"), true}});
}

void LocalUpgrade::CreateInvoicesChangedTable()
{
    createTable(QStringLiteral("Invoices_Changed"), invoicesChangedFields(),
                {IndexDef{QStringLiteral("Order_Number"), QStringLiteral("Order_Number"), false},
                 IndexDef{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Number"), false}});
}

void LocalUpgrade::CreateTaxRatesOTPTable()
{
    // This step reports a failure to open the database under its own message as well.
    try {
        Database &db = openDatabase();
        db::Transaction tx(db);
        const QString table = QStringLiteral("TaxRates_OTP");
        db.createTable(table, taxRatesOtpFields());
        for (const char *name : {"Tax_Code_State", "Tax_Code_County", "Tax_Code_City", "OTP_Number"})
            db.createIndex(table, IndexDef{QLatin1String(name), QLatin1String(name), false});
        tx.commit();
    } catch (const AppError &e) {
        failed(QStringLiteral("Error Creating Tax Rate OTP Table"), errorTitle(e.number()));
    }
}

// ---- appended fields ---------------------------------------------------------------------

void LocalUpgrade::patchInventoryTable()
{
    appendStep(QStringLiteral("Inventory"), inventoryFields(), NewInventoryFields);
}

void LocalUpgrade::patchInventoryTableNACS()
{
    appendStep(QStringLiteral("Inventory"), {field("NACS", FieldType::Long, 0)}, NewInventoryFields);
}

void LocalUpgrade::patchInventoryTable2()
{
    appendStep(QStringLiteral("Inventory"), {field("SpecialTaxUnits", FieldType::Currency, 0)}, NewInventoryFields);
}

void LocalUpgrade::patchCustomerTable()
{
    appendStep(QStringLiteral("Customer"), {customerSalesTaxSelectField()},
               QStringLiteral("New Customer Fields Were Created"));
}

void LocalUpgrade::patchOrderDetailTable()
{
    appendStep(QStringLiteral("Order_Detail"), orderDetailFields(), QString());
}

void LocalUpgrade::patch_OTP_Table()
{
    appendStep(QStringLiteral("TaxRates_OTP"),
               {field("OTP_BreakPoint", FieldType::Currency, 0), field("OTP_Rate2", FieldType::Currency, 0)},
               QStringLiteral("New OTP Tax Rate Fields Were Created"));
}

// ---- the product list's sort -----------------------------------------------------------

bool LocalUpgrade::sequenceIndexPresent() const
{
    // Any index whose first field is Sequence serves the sort.
    Database &db = openDatabase();
    return db
        .scalar(QStringLiteral("SELECT 1 FROM sqlite_master m, pragma_index_info(m.name) i WHERE m.type = 'index' "
                               "AND m.tbl_name = 'Inventory' COLLATE NOCASE AND i.seqno = 0 "
                               "AND i.name = 'Sequence' COLLATE NOCASE LIMIT 1"))
        .isValid();
}

void LocalUpgrade::createSequenceIndex()
{
    // The product list reads its items by sort number within ranges of price class and sales
    // category; without an index every opening scans and sorts the whole catalogue. This one
    // holds the three fields, so the list's keys are read from the index alone, in sort-number
    // order (items of one sort number are then put in stored order among themselves). The
    // refill empties and refills Inventory in place, so the index stays. Made without a
    // message, like the indexes of a new table.
    Database &db = openDatabase();
    try {
        db::Transaction tx(db);
        db.execute(QStringLiteral("CREATE INDEX \"Inventory__Sequence\" ON Inventory (Sequence, Price_Class, "
                                  "Sales_Category)"));
        tx.commit();
    } catch (const AppError &e) {
        failed(e.description(), errorTitle(e.number()));
    }
}

// ---- tax rates of counties and cities ------------------------------------------------------

void LocalUpgrade::patchTaxRateCountyTable1()
{
    dropTaxCodeIndex(QStringLiteral("TaxRates_County"));
}

void LocalUpgrade::patchTaxRateCountyTable2()
{
    addStateTaxCode(QStringLiteral("TaxRates_County"));
}

void LocalUpgrade::patchTaxRateCityTable1()
{
    dropTaxCodeIndex(QStringLiteral("TaxRates_City"));
}

void LocalUpgrade::patchTaxRateCityTable2()
{
    addStateTaxCode(QStringLiteral("TaxRates_City"));
}

} // namespace tarvonel
