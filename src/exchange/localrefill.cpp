#include "exchange/localrefill.h"

#include "exchange/refillstaging.h"
#include "exchange/updatefieldlists.h"
#include "platform/apperror.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace tarvonel {

using db::Database;
using db::Transaction;

namespace {

const QString Source = QStringLiteral("src");
const QString Staging = QStringLiteral("stg");
// The numbers of the customers a salesperson's (or point-of-sale) refill copies.
const QString Selection = QStringLiteral("RefillCustomers");

QString q(const QString &name)
{
    return Database::quoteIdentifier(name);
}

QString columnList(const QStringList &columns)
{
    QStringList quoted;
    quoted.reserve(columns.size());
    for (const QString &c : columns)
        quoted << q(c);
    return quoted.join(QStringLiteral(", "));
}

QString inSelection()
{
    return QStringLiteral("C_Number IN (SELECT C_Number FROM %1.%2)").arg(q(Staging), q(Selection));
}

// A Yes/No value as the host writes it: 0 or 1 (-1 for Yes too, as older host data carries
// it), or the words true and false. Anything else in a Yes/No field is no value the local
// table can test.
QString yesNoSound(const QString &column)
{
    return QStringLiteral("(%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND %1 IN (0, 1, -1)) OR "
                          "(typeof(%1) = 'text' AND lower(trim(%1)) IN ('true', 'false')))")
        .arg(q(column));
}

// The value stored: a word becomes 1 or 0.
QString yesNoValue(const QString &column)
{
    return QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN lower(trim(%1)) = 'true' ELSE %1 END").arg(q(column));
}

// Whether a Yes/No field says Yes, as true or false, never Null: an empty field says No, as
// yesNoSound takes it. A value that is no Yes/No value does not say Yes either, so the row it is
// in reaches the copy and is counted there with the rows not copied.
QString yesNoTrue(const QString &column)
{
    return QStringLiteral("(%1 IS NOT NULL AND (%1 IN (1, -1) OR (typeof(%1) = 'text' AND lower(trim(%1)) = 'true')))")
        .arg(q(column));
}

const QString ActiveCustomer = QStringLiteral("NOT ") + yesNoTrue(QStringLiteral("C_Inactive"));

// The field types that hold numbers (dates and Yes/No fields are not among them).
bool isNumberType(db::FieldType type)
{
    using db::FieldType;
    switch (type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Counter:
        return true;
    case FieldType::Boolean:
    case FieldType::Date:
    case FieldType::Text:
    case FieldType::Memo:
        return false;
    }
    return false;
}

} // namespace

qint64 RefillResult::rejectedTotal() const
{
    qint64 total = 0;
    for (const auto &[table, rows] : rejected)
        total += rows;
    return total;
}

LocalRefill::LocalRefill(RefillRequest request) : m_request(std::move(request))
{
}

void LocalRefill::openSource()
{
    m_source = SourceDatabase::open(m_request.sourcePath);
}

bool LocalRefill::hasActiveCustomers()
{
    SourceDatabase::columns(m_source, QStringLiteral("main"), QStringLiteral("Customer"));
    return !m_source
                .scalar(QStringLiteral("SELECT 1 FROM main.Customer WHERE %1 AND C_Salesman = ? LIMIT 1")
                            .arg(ActiveCustomer),
                        {m_request.salesmanNumber})
                .isNull();
}

// ---- what is copied ------------------------------------------------------------------------

QStringList LocalRefill::customerTables() const
{
    QStringList tables = {"Customer",         "Cust_Receivables", "Distributor",  "Settings",    "Price_Classes",
                          "Sales_Categories", "Cust_Authorized",  "Cust_Pricing", "Cust_ShipTo", "Vendor"};
    // In all-customers mode the sales history is replaced; appending it again would double it.
    if (!m_request.posMode && m_request.scope.allCustomers)
        tables << QStringLiteral("Cust_Sales_History");
    return tables;
}

QStringList LocalRefill::inventoryTables() const
{
    QStringList tables = {"Inventory",           "Inventory_Components", "Inventory_ExpandPrice",
                          "Inventory_Promotion", "Inventory_OpenPromo",  "Inventory_QtyDiscounts",
                          "Inventory_Subclass",  "Inventory_Specials",   "Inventory_xRef",
                          "InputScreenDesc",     "InputScreens"};
    if (m_request.routeMode)
        tables << QStringLiteral("Delivery_Charge");
    tables << QStringList{"TaxRates", "TaxRates_City",          "TaxRates_County", "TaxRates_OTP", "NYS_SalesTax",
                          "Salesman", "Salesman_Sales_History", "Invoice_Terms",   "Options_Other"};
    return tables;
}

QList<LocalRefill::Copy> LocalRefill::customerCopies() const
{
    const UpdateScope &scope = m_request.scope;
    const bool everyCustomer = !m_request.posMode && scope.allCustomers;
    const QString perCustomer = everyCustomer ? QString() : inSelection();

    QList<Copy> copies;
    Copy customer{QStringLiteral("Customer"), m_customerFields, perCustomer, {}};
    if (everyCustomer && !m_request.allowInactive)
        customer.condition = ActiveCustomer;
    copies << customer;
    copies << Copy{QStringLiteral("Cust_Authorized"), {}, perCustomer, {}};
    if (everyCustomer)
        copies << Copy{QStringLiteral("Cust_Sales_History"), {}, {}, {}};
    copies << Copy{QStringLiteral("Cust_Pricing"), {}, perCustomer, {}};
    copies << Copy{QStringLiteral("Cust_ShipTo"), {}, perCustomer, {}};
    if (scope.rLoad)
        copies << Copy{QStringLiteral("Cust_Receivables"), {}, perCustomer, {}};

    Copy history{QStringLiteral("Item_Tracking"),
                 {"c_number", "promo_number", "item_number", "quantity_shipped", "quantity_ordered", "invoice_date",
                  "invoice_number", "delivery_code", "credit_returnToStock", "price", "warehouseID", "cost"},
                 perCustomer,
                 {}};
    if (!scope.allData) {
        // Dates are stored as ISO text; the day alone compares below every time of that day.
        const QString since = QStringLiteral("Invoice_Date >= ?");
        history.condition = history.condition.isEmpty() ? since : history.condition + QStringLiteral(" AND ") + since;
        history.params << scope.cutoffDate.toString(QStringLiteral("yyyy-MM-dd"));
    }
    copies << history;
    return copies;
}

QList<LocalRefill::Copy> LocalRefill::distributorCopies() const
{
    return {
        {QStringLiteral("Distributor"), {}, {}, {}},
        {QStringLiteral("Sales_Categories"), {}, {}, {}},
        {QStringLiteral("Price_Classes"), {"price_class", "class_desc"}, {}, {}},
        {QStringLiteral("Settings"), {}, {}, {}},
        {QStringLiteral("Vendor"), {"Primary_Vendor", "V_Description"}, {}, {}},
    };
}

QList<LocalRefill::Copy> LocalRefill::inventoryCopies(const QStringList &inventoryFields) const
{
    QList<Copy> copies = {
        {QStringLiteral("Inventory"),
         inventoryFields,
         QStringLiteral("NOT ") + yesNoTrue(QStringLiteral("I_Inactive")),
         {}},
        {QStringLiteral("Inventory_Components"),
         {"item_number", "component_number", "quantity", "use_in_pricing", "apply_subclass_discount"},
         {},
         {}},
    };
    for (const char *table : {"Inventory_ExpandPrice", "Inventory_OpenPromo", "Inventory_Promotion",
                              "Inventory_QtyDiscounts", "Inventory_Specials", "Inventory_xRef"})
        copies << Copy{QLatin1String(table), {}, {}, {}};
    if (m_request.routeMode) {
        copies << Copy{QStringLiteral("Inventory_Subclass"),
                       {"Price_Subclass", "Cutoff_Date", "UnlimitedFlag", "Subclass_description", "Discount01",
                        "Discount02", "Discount03", "Discount04", "Discount05", "Discount06", "Discount07",
                        "Discount08", "Discount09", "Discount00", "Off_price", "Apply_to_promo"},
                       {},
                       {}};
        copies << Copy{QStringLiteral("Delivery_Charge"), {}, {}, {}};
    }
    for (const char *table : {"TaxRates", "TaxRates_City", "TaxRates_County", "TaxRates_OTP", "NYS_SalesTax",
                              "InputScreenDesc", "InputScreens", "Salesman", "Salesman_Sales_History", "Invoice_Terms"})
        copies << Copy{QLatin1String(table), {}, {}, {}};
    copies << Copy{QStringLiteral("Options_Other"),
                   {"ID_Number", "Description", "Option_Value"},
                   QStringLiteral("(ID_Number >= 1000 AND ID_Number <= 1999) OR ID_Number = 213 OR ID_Number = 5093"),
                   {}};
    return copies;
}

// ---- the run ---------------------------------------------------------------------------------

RefillResult LocalRefill::run(const Progress &progress)
{
    RefillResult result;
    Database local = Database::open(m_request.localDatabasePath);

    const UpdateFieldLists lists = UpdateFieldLists::load(local, m_request.sourceColumns);
    m_customerFields = lists.customerFields;
    QList<Copy> customers = customerCopies();
    QList<Copy> distributor = distributorCopies();
    QList<Copy> inventory = inventoryCopies(lists.inventoryFields);

    // The local tables of the copies, read before anything is attached.
    QHash<QString, LocalTable> localTables;
    for (const QList<Copy> *group : {&customers, &distributor, &inventory})
        for (const Copy &c : *group)
            if (!localTables.contains(c.table))
                localTables.insert(c.table, {local.fields(c.table), local.uniqueKeyFields(c.table)});

    // The staging file lies beside the local database and goes with its folder at the end.
    const RefillStaging stagingFolder(QFileInfo(m_request.localDatabasePath).absolutePath());
    const QString stagingPath = stagingFolder.filePath(QStringLiteral("staging.mdb"));
    Database::create(stagingPath).close();
    local.attach(stagingPath, Staging);
    // A scratch copy: it needs no journal and no flush to the disk.
    local.execute(QStringLiteral("PRAGMA %1.journal_mode = OFF").arg(q(Staging)));
    local.execute(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(q(Staging)));

    // Read the source in one read transaction: the host is held only for this.
    SourceDatabase::attach(local, m_request.sourcePath, Source);
    m_source.close();
    if (progress)
        progress(QStringLiteral("Reading Host Data ..."));
    {
        Transaction read(local);
        const bool perCustomer = m_request.posMode || !m_request.scope.allCustomers;
        if (perCustomer)
            result.noCustomersFound = !stageSelection(local);
        for (QList<Copy> *group : {&customers, &distributor, &inventory})
            for (Copy &c : *group)
                stage(local, c, localTables.value(c.table));
        read.commit();
    }
    local.detach(Source);

    // Swap: every local table emptied and refilled in one transaction.
    {
        Transaction swap(local);
        // No other copy can write the local data until the swap ends: the last word on whether
        // it may be replaced.
        if (m_request.refusal)
            result.refusal = m_request.refusal(local);
        if (!result.refusal.isEmpty())
            return result;
        const auto empty = [&](const QString &text, const QStringList &tables) {
            if (progress)
                progress(text);
            for (const QString &table : tables)
                local.execute(QStringLiteral("DELETE FROM main.%1").arg(q(table)));
        };
        empty(QStringLiteral("Deleting Customer Data ..."), customerTables());
        empty(QStringLiteral("Deleting Customer History ..."), {QStringLiteral("Item_Tracking")});
        empty(QStringLiteral("Deleting Inventory Data ..."), inventoryTables());

        const auto fill = [&](const QString &text, const QList<Copy> &copies) {
            if (progress)
                progress(text);
            for (const Copy &c : copies)
                insert(local, c, localTables.value(c.table), result);
        };
        fill(QStringLiteral("Updating Customer Data ..."), customers);
        fill(QStringLiteral("Updating Distributor Data ..."), distributor);
        fill(QStringLiteral("Updating Inventory Data ..."), inventory);

        result.customerTotal = local.scalar(QStringLiteral("SELECT Count(C_Number) FROM main.Customer")).toLongLong();
        result.itemTotal = local.scalar(QStringLiteral("SELECT Count(Item_Number) FROM main.Inventory")).toLongLong();
        if (m_request.beforeCommit)
            m_request.beforeCommit(local);
        swap.commit();
    }
    local.detach(Staging);
    local.close();
    return result;
}

bool LocalRefill::stageSelection(Database &local)
{
    SourceDatabase::columns(local, Source, QStringLiteral("Customer")); // a real table
    const QString selection = q(Staging) + QLatin1Char('.') + q(Selection);
    if (m_request.posMode) {
        // The one customer whose number is the workstation's.
        local.execute(QStringLiteral("CREATE TABLE %1 (C_Number LONG)").arg(selection));
        local.execute(QStringLiteral("INSERT INTO %1 (C_Number) VALUES (?)").arg(selection),
                      {m_request.salesmanNumber});
        return true;
    }
    QString sql = QStringLiteral("CREATE TABLE %1 AS SELECT DISTINCT C_Number FROM %2.Customer WHERE C_Salesman = ?")
                      .arg(selection, q(Source));
    if (!m_request.allowInactive)
        sql += QStringLiteral(" AND ") + ActiveCustomer;
    local.execute(sql, {m_request.salesmanNumber});
    return !local.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(selection)).isNull();
}

void LocalRefill::stage(Database &local, Copy &copy, const LocalTable &table)
{
    const QStringList sourceColumns = SourceDatabase::columns(local, Source, copy.table);
    const auto inSource = [&](const QString &column) { return sourceColumns.contains(column, Qt::CaseInsensitive); };
    if (copy.columns.isEmpty()) {
        // Every local column the source has; the others keep their defaults.
        for (const db::FieldDef &field : table.fields)
            if (inSource(field.name))
                copy.columns << field.name;
        if (copy.columns.isEmpty())
            throw AppError(
                AppError::ItemNotFound,
                QStringLiteral("The source table '%1' has none of the local table's fields.").arg(copy.table),
                copy.table);
    } else {
        for (const QString &column : std::as_const(copy.columns))
            if (!inSource(column))
                throw AppError(AppError::ItemNotFound,
                               QStringLiteral("The source table '%1' has no field '%2'.").arg(copy.table, column),
                               copy.table);
    }
    // The staged columns take the local fields' types, so a value is staged as the local table
    // would store it: number text in a number field becomes that number, anything else stays.
    QStringList definitions;
    for (const QString &column : std::as_const(copy.columns)) {
        const db::FieldDef *field = table.field(column);
        definitions << (field ? q(column) + QLatin1Char(' ') + field->declaredType() : q(column));
    }
    const QString staged = q(Staging) + QLatin1Char('.') + q(copy.table);
    local.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(staged, definitions.join(QStringLiteral(", "))));
    // A plain scan keeps the source's stored order (an index would sort the rows by its key):
    // of two rows with one key the first is kept, and option rows are read in their order.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%4 NOT INDEXED")
                      .arg(staged, columnList(copy.columns), q(Source), q(copy.table));
    if (!copy.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + copy.condition;
    local.execute(sql, copy.params);
}

void LocalRefill::insert(Database &local, const Copy &copy, const LocalTable &table, RefillResult &result)
{
    const QString staged = q(Staging) + QLatin1Char('.') + q(copy.table);
    const qint64 offered = local.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(staged)).toLongLong();
    const QString columns = columnList(copy.columns);
    // Rows the local table would not hold are skipped: a key field without a value, a number
    // field holding text that is no number or a blob, or a Yes/No field holding anything but a
    // Yes/No value (its words are stored as 1 and 0).
    QStringList sound;
    QStringList values;
    for (const QString &column : copy.columns) {
        if (table.keys.contains(column, Qt::CaseInsensitive))
            sound << q(column) + QStringLiteral(" IS NOT NULL");
        const db::FieldDef *field = table.field(column);
        const bool yesNo = field && field->type == db::FieldType::Boolean;
        if (field && isNumberType(field->type))
            sound << QStringLiteral("typeof(%1) NOT IN ('text', 'blob')").arg(q(column));
        else if (yesNo)
            sound << yesNoSound(column);
        values << (yesNo ? yesNoValue(column) : q(column));
    }
    const QString where = sound.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sound.join(QStringLiteral(" AND "));
    // Rows the local table refuses (a key already present, a broken rule) are skipped too; the
    // staging order is the source's, so of two rows with one key the first stays.
    const qint64 inserted =
        local.execute(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %3 FROM %4%5 ORDER BY rowid")
                          .arg(q(copy.table), columns, values.join(QStringLiteral(", ")), staged, where));
    if (inserted < offered)
        result.rejected.append({copy.table, offered - inserted});
}

const db::FieldDef *LocalRefill::LocalTable::field(const QString &name) const
{
    for (const db::FieldDef &f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace tarvonel
