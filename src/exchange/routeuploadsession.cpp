/*
 * Holds the state that the route upload's phases share over one host connection with the local
 * file attached. It decides which local rows are held and may be sent, and it stops the upload on
 * rows that would reach the host under customer or invoice 0. It gives out host invoice and
 * receivable numbers from blocks reserved once and checked against the highest numbers the host
 * holds, and it translates local customer and invoice numbers into host ones. It also writes rows
 * into either schema. holdOrders must run before any filter built by held() is used, and
 * reserveHostNumbers must run before numbers are handed out; otherwise each number is taken singly
 * from its counter.
 */
#include "exchange/routeuploadsession.h"

#include "exchange/messagelist.h"
#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

#include <QStringList>
#include <algorithm>

namespace tarvonel {

namespace {

// The next `count` numbers of a host counter (the first returned), raised past the highest one the
// host already holds; the highest is read only when the counter is behind it.
qint32 takeOrCancel(CounterFile counter, const std::function<qint64()> &highest, int count = 1)
{
    // The host's highest number is read lazily and only once per call; both the used-number test
    // and the fallback share the cached value.
    std::optional<qint64> held;
    const auto highestHeld = [&] {
        if (!held)
            held = highest();
        return *held;
    };
    // A number at or below the host's highest counts as used. If no block comes back, the upload
    // is cancelled, which rolls the whole transaction back.
    const std::optional<qint32> number = counter.takeUnusedBlock(
        count, [&](qint32 n) { return n <= highestHeld(); }, highestHeld);
    if (!number)
        throw AppError(AppError::Cancelled, "No host number was taken from " + counter.path() + ".", counter.path());
    return *number;
}

// A whole number the host keeps in a LONG field; anything else stops the upload.
qint32 hostLong(const QVariant &value, const QString &what)
{
    // A null value becomes 0, which the untranslatable-row check has already kept from reaching
    // the host as a customer.
    if (value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    // Rejects text that is not a number, fractions, and values outside the 32-bit range: "1234"
    // gives 1234, while "12.5" and "3000000000" throw TypeMismatch.
    if (!ok || number != double(qint64(number)) || number > 2147483647.0 || number < -2147483648.0)
        throw AppError(
            AppError::TypeMismatch,
            QString("%1 holds \"%2\", which is not a whole number the host can keep.").arg(what, value.toString()),
            what);
    return qint32(number);
}

} // namespace

RouteUploadSession::RouteUploadSession(db::Database &db, const SharedState &state, Prompts &prompts, const Clock &clock,
                                       ProgressReport &progress)
    : m_db(db)
    , m_state(state)
    , m_prompts(prompts)
    , m_clock(clock)
    , m_progress(progress)
{
}

QDate RouteUploadSession::today() const
{
    return m_clock.today();
}

void RouteUploadSession::checkRoomForBlock(const CounterFile &counter, int count, qint64 highest,
                                           const QStringList &tables, const QString &field, const QString &what)
{
    // An empty block needs no room; the caller then passes 0 as the highest number without reading
    // the host.
    if (count < 1)
        return;
    // The stored number as the counter holds it now; a counter that cannot be read here is left
    // to the taking, which retries and says what is wrong with it.
    qint64 stored = 0;
    try {
        stored = CounterFile::read(counter.path());
    } catch (const AppError &) {
    }
    // Room is measured from whichever is higher, the counter or the host. With stored 50, host
    // highest 100 and count 5, the block ends at 105 and must not pass MaxValue.
    if (std::max(stored, highest) + count <= CounterFile::MaxValue)
        return;
    // Only when the host's number, not the counter, is what pushes past the limit does the code
    // name a host table.
    if (stored >= highest)
        return; // the counter itself is full: the taking names it
    // Finds the first listed table that holds the highest number, so the message can point to it;
    // the table stays empty if none matches.
    QString table;
    for (const QString &name : tables) {
        if (m_db.scalar("SELECT 1 FROM main." + db::Database::quoteIdentifier(name) + " WHERE " +
                            db::Database::quoteIdentifier(field) + " = ? LIMIT 1",
                        {highest})
                .isValid()) {
            table = name;
            break;
        }
    }
    throw AppError(AppError::CounterTooLarge,
                   QString("The host table %1 holds the %2 number %3: the %4 numbers this upload needs would go "
                           "past %5, the largest number the counter %6 can give. Neither counter was changed.")
                       .arg(table, what)
                       .arg(highest)
                       .arg(count)
                       .arg(CounterFile::MaxValue)
                       .arg(counter.path()),
                   table);
}

// The invoice check runs in full, and may throw, before the receivable counter is even checked, so
// a failure leaves both counter files as they were.
void RouteUploadSession::reserveHostNumbers(int invoices, int receivables)
{
    // Both blocks are checked against the host's highest numbers before either counter is written:
    // a number the counters cannot reach stops the upload without using up any number.
    checkRoomForBlock(CounterFile::hostInvoice(m_state.remotePath, m_prompts), invoices,
                      invoices > 0 ? highestHostInvoice() : 0,
                      {"Invoices_Updated", "cust_receivables", "item_tracking"}, "Invoice_Number", "invoice");
    checkRoomForBlock(CounterFile::hostAr(m_state.remotePath, m_prompts), receivables,
                      receivables > 0 ? highestHostReceivable() : 0, {"cust_receivables", "AR_Updated", "AR_Details"},
                      "P_Number", "receivable");
    // Each block is kept as its first number and its size; handOut then walks it upward.
    if (invoices > 0)
        m_invoiceNumbers = {takeOrCancel(
                                CounterFile::hostInvoice(m_state.remotePath, m_prompts),
                                [this] { return highestHostInvoice(); }, invoices),
                            invoices};
    if (receivables > 0)
        m_receivableNumbers = {takeOrCancel(
                                   CounterFile::hostAr(m_state.remotePath, m_prompts),
                                   [this] { return highestHostReceivable(); }, receivables),
                               receivables};
}

// With next 500 and left 3, this returns 500 and leaves next 501 and left 2.
qint32 RouteUploadSession::handOut(Reserved &reserved)
{
    --reserved.left;
    return reserved.next++;
}

qint32 RouteUploadSession::getInvoiceNumberHost()
{
    // Once the reserved block is spent, a single number is taken straight from the counter,
    // checked against the host's highest in the same way.
    myInvoiceCounter = m_invoiceNumbers.left > 0 ? handOut(m_invoiceNumbers)
                                                 : takeOrCancel(CounterFile::hostInvoice(m_state.remotePath, m_prompts),
                                                                [this] { return highestHostInvoice(); });
    return myInvoiceCounter;
}

qint32 RouteUploadSession::getPNumberHost()
{
    myARCounter = m_receivableNumbers.left > 0 ? handOut(m_receivableNumbers)
                                               : takeOrCancel(CounterFile::hostAr(m_state.remotePath, m_prompts),
                                                              [this] { return highestHostReceivable(); });
    return myARCounter;
}

qint64 RouteUploadSession::highestHostInvoice()
{
    // The indexes are made only on the first call, before the maximum is cached. Invoices_Updated
    // is read in the query but is not indexed here.
    if (!m_highestInvoice) {
        for (const char *table : {"Item_Tracking", "Cust_Receivables"})
            indexForHighest(QLatin1String(table), QStringLiteral("Invoice_Number"));
    }
    // With all three tables empty, MAX gives NULL, which highestHeld turns into 0.
    return highestHeld(m_highestInvoice,
                       "SELECT MAX(n) FROM (SELECT MAX(Invoice_Number) AS n FROM main.Invoices_Updated "
                       "UNION ALL SELECT MAX(Invoice_Number) FROM main.cust_receivables "
                       "UNION ALL SELECT MAX(Invoice_Number) FROM main.item_tracking)");
}

qint64 RouteUploadSession::highestHostReceivable()
{
    if (!m_highestReceivable) {
        for (const char *table : {"Cust_Receivables", "AR_Updated", "AR_Details"})
            indexForHighest(QLatin1String(table), QStringLiteral("P_Number"));
    }
    return highestHeld(m_highestReceivable, "SELECT MAX(n) FROM (SELECT MAX(P_Number) AS n FROM main.cust_receivables "
                                            "UNION ALL SELECT MAX(P_Number) FROM main.AR_Updated "
                                            "UNION ALL SELECT MAX(P_Number) FROM main.AR_Details)");
}

void RouteUploadSession::indexForHighest(const QString &table, const QString &field)
{
    // item_tracking holds a row per invoiced line, the receivable tables a row per invoice and
    // payment (cust_receivables is read for both numbers): without an index that begins with the
    // number, the highest one is found by reading the whole table, at every upload. The index is
    // made once, without a message, inside the upload's transaction (and made again by the next
    // upload should this one fail). An index of that name over another field is left alone.
    const bool indexed = m_db.scalar("SELECT 1 FROM main.sqlite_master m, pragma_index_info(m.name, 'main') i "
                                     "WHERE m.type = 'index' AND m.tbl_name = ? COLLATE NOCASE "
                                     "AND i.seqno = 0 AND i.name = ? COLLATE NOCASE LIMIT 1",
                                     {table, field})
                             .isValid();
    if (indexed)
        return;
    // A table without the column gets no index and raises no error; the maximum query is left to
    // deal with it.
    const bool present =
        m_db.scalar("SELECT 1 FROM pragma_table_info(?, 'main') WHERE name = ? COLLATE NOCASE", {table, field})
            .isValid();
    if (!present)
        return;
    // An index that already exists under that name is taken as done; any other failure stops the
    // upload.
    try {
        m_db.createIndex(table, {field, field, false});
    } catch (const AppError &e) {
        if (e.number() != AppError::IndexExists)
            throw;
    }
}

// The value is cached for the session, so rows this upload writes later never raise it.
qint64 RouteUploadSession::highestHeld(std::optional<qint64> &cached, const QString &sql)
{
    // The upload holds the host exclusively: only its own rows, numbered above this, come later.
    if (!cached)
        cached = m_db.scalar(sql).toLongLong();
    return *cached;
}

void RouteUploadSession::holdOrders(SendHolds &holds)
{
    QList<qint64> orders;
    {
        // Collects payments, invoiced orders and orders that have local invoices; UNION removes
        // the duplicates, so each order is held at most once.
        db::Recordset rs = m_db.openRecordset(
            "SELECT Order_Number FROM local.Order_Header WHERE Wand_Order <> 0 OR Invoice_Number > 1 "
            "UNION SELECT Invoice_Order_Number FROM local.Invoices",
            {}, true);
        for (; !rs.eof(); rs.moveNext())
            orders << conv::toLong(rs.value(0));
    }
    const qint64 room = SendHolds::room();
    // Too many orders stop the upload before any hold is taken or any temp row is written.
    if (orders.size() > room)
        throw AppError(TooManyToHold, SendHolds::tooManyText(orders.size(), room));
    // The temp table lives on the connection; it is emptied so that only this run's holds count.
    m_db.execute("CREATE TEMP TABLE IF NOT EXISTS route_upload_held (Order_Number INTEGER PRIMARY KEY)");
    m_db.execute("DELETE FROM temp.route_upload_held");
    db::Statement keep(m_db, "INSERT INTO temp.route_upload_held (Order_Number) VALUES (?)", QVariantList(1));
    for (qint64 order : std::as_const(orders)) {
        // An order whose hold cannot be taken stays out of the table, so every held() filter skips
        // it and it waits for the next upload.
        if (!holds.take(order))
            continue;
        keep.bind({order});
        keep.run();
    }
}

// Returns an SQL fragment, not a result; it depends on the temp table that holdOrders fills.
QString RouteUploadSession::held(const QString &orderColumn)
{
    return orderColumn + " IN (SELECT Order_Number FROM temp.route_upload_held)";
}

// The prefix lets the same test run on an aliased table: invoicedOrder("h.") tests h.Wand_Order,
// h.Invoice_Number and h.Order_Number.
QString RouteUploadSession::invoicedOrder(const QString &prefix)
{
    return prefix + "Wand_Order = 0 AND " + prefix + "Invoice_Number > 1 AND " + held(prefix + "Order_Number");
}

QString RouteUploadSession::sentInvoice(const QString &prefix)
{
    // An invoice is sent only if it is live, its order is held, and its order is either gone
    // locally or is an invoiced order under this same invoice number. COALESCE turns a NULL
    // comparison into "not matching": if order 77 is invoiced as 1205, its invoice 1199 stays
    // behind.
    return prefix + "Invoice_ChangedTo = 0 AND " + prefix + "Invoice_Deleted = 0 AND " +
           held(prefix + "Invoice_Order_Number") +
           " AND NOT EXISTS (SELECT 1 FROM local.Order_Header o WHERE o.Order_Number = " + prefix +
           "Invoice_Order_Number AND NOT COALESCE(" + invoicedOrder("o.") + " AND o.Invoice_Number = " + prefix +
           "Invoice_Number, 0))";
}

// Returns an empty string when neither list has rows, so the caller's message gains no paragraph.
QString RouteUploadSession::notInvoicedText()
{
    QStringList invoices;
    {
        db::Recordset rs = m_db.openRecordset(
            "SELECT Invoice_Number, Invoice_Order_Number FROM local.Invoices WHERE Invoice_ChangedTo = 0 AND "
            "Invoice_Deleted = 0 AND " +
                held("Invoice_Order_Number") + " AND NOT (" + sentInvoice("Invoices.") +
                ") ORDER BY Invoice_Number, rowid",
            {}, true);
        for (; !rs.eof(); rs.moveNext())
            invoices << QString("invoice %1 of order %2").arg(conv::toText(rs.value(0)), conv::toText(rs.value(1)));
    }
    QList<qint64> reopened;
    {
        // Orders that are neither payments nor invoiced, whose local invoices are all changed or
        // deleted.
        db::Recordset rs = m_db.openRecordset(
            "SELECT h.Order_Number FROM local.Order_Header h WHERE COALESCE(h.Wand_Order, 0) = 0 AND "
            "COALESCE(h.Invoice_Number, 0) <= 1 AND " +
                held("h.Order_Number") +
                " AND EXISTS (SELECT 1 FROM local.Invoices i WHERE i.Invoice_Order_Number = h.Order_Number) "
                "AND NOT EXISTS (SELECT 1 FROM local.Invoices i WHERE i.Invoice_Order_Number = h.Order_Number "
                "AND i.Invoice_ChangedTo = 0 AND i.Invoice_Deleted = 0) ORDER BY h.Order_Number",
            {}, true);
        for (; !rs.eof(); rs.moveNext())
            reopened << conv::toLong(rs.value(0));
    }
    QStringList lines;
    if (!invoices.isEmpty()) {
        lines << "Not uploaded, the order not being invoiced under it: " + MessageList::text(invoices) +
                     ". Recall the order and invoice it again, or delete it.";
    }
    if (!reopened.isEmpty())
        lines << "Re-opened and not invoiced again, kept for the next upload: order(s) " +
                     SendHolds::numbersText(reopened) + ". Invoice each one, or delete it.";
    return lines.join("\r\n\r\n");
}

bool RouteUploadSession::hasHostCustomer(qint64 localNumber)
{
    // Numbers in the host range are host numbers as they stand.
    if (localNumber <= LastHostCustomer)
        return true;
    const QVariant code =
        m_db.scalar("SELECT c_retailcode FROM local.Customer WHERE C_Number = ? ORDER BY rowid LIMIT 1", {localNumber});
    // A temporary customer with no row, or with a null c_retailcode, has no host number.
    if (!code.isValid() || code.isNull())
        return false;
    // Text that is not a number counts as translatable here, so only hostLong's TypeMismatch
    // reports it.
    bool numeric = false;
    const double number = code.toString().trimmed().toDouble(&numeric);
    if (!numeric)
        return true; // not a number: getNewCust stops the upload with its own error
    // A temporary customer without a host number yet gets one from the customer phase.
    return number != 0 || localNumber > 9000000;
}

QStringList RouteUploadSession::untranslatableRows()
{
    // Each selection names its rows ("what"), gives their customer and whether their invoice is
    // among those sent (only an invoiced order's can be missing).
    static const QStringList selections = {
        "SELECT 'Invoice ' || Invoice_Number || ' of order ' || Invoice_Order_Number AS what, C_Number, "
        "1 AS invoiced, NULL AS Invoice_Number FROM local.Invoices WHERE " +
            sentInvoice("Invoices.") + " ORDER BY rowid",
        "SELECT 'Payment ' || Order_Number AS what, C_Number, 1 AS invoiced, NULL AS Invoice_Number "
        "FROM local.Order_Header WHERE Wand_Order <> 0 AND " +
            held("Order_Number") + " ORDER BY rowid",
        "SELECT 'Order ' || h.Order_Number AS what, h.C_Number, EXISTS (SELECT 1 FROM local.Invoices i "
        "WHERE i.Invoice_Order_Number = h.Order_Number AND " +
            sentInvoice("i.") +
            ") AS invoiced, "
            "h.Invoice_Number FROM local.Order_Header h WHERE " +
            invoicedOrder("h.") + " ORDER BY h.rowid",
    };
    // One row can produce two messages, one for the customer and one for the missing invoice.
    // Invoice and payment rows select invoiced as 1, so they get only the customer test.
    QStringList rows;
    for (const QString &sql : selections) {
        db::Recordset rs = m_db.openRecordset(sql, {}, true);
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 customer = conv::toLong(rs.value("C_Number"));
            const QString row = QString("%1 (customer %2): ").arg(conv::toText(rs.value("what"))).arg(customer);
            if (!hasHostCustomer(customer))
                rows << row + QString("customer %1 has no host customer number.").arg(customer);
            if (!conv::toBool(rs.value("invoiced")))
                rows << row + QString("its invoice %1 is not among the invoices to upload.")
                                  .arg(conv::toText(rs.value("Invoice_Number")));
        }
    }
    return rows;
}

qint32 RouteUploadSession::getNewCust(qint64 localNumber)
{
    // Reset first, so a failed lookup never leaves the previous customer's number in the public
    // field.
    newCustomerNumber = 0;
    const QVariant code =
        m_db.scalar("SELECT c_retailcode FROM local.Customer WHERE C_Number = ? ORDER BY rowid LIMIT 1", {localNumber});
    // A missing customer row returns 0 with a message and does not throw; a null code also returns
    // 0, through hostLong.
    if (!code.isValid()) {
        m_prompts.message("Error: New Customer Assignment.  New number set to zero.", "New Customer Error");
        return 0;
    }
    newCustomerNumber = hostLong(code, QString("c_retailcode of customer %1").arg(localNumber));
    return newCustomerNumber;
}

qint32 RouteUploadSession::getStatementAccount(qint64 customerNumber)
{
    // The member is what the payment phase reads; only a nonzero C_StatementAccount sets it, so
    // any other case leaves 0.
    statementAccount = 0;
    const QVariant account = m_db.scalar("SELECT C_StatementAccount FROM local.Customer WHERE C_StatementAccount <> 0 "
                                         "AND C_Number = ? ORDER BY rowid LIMIT 1",
                                         {customerNumber});
    if (account.isValid())
        statementAccount = hostLong(account, QString("C_StatementAccount of customer %1").arg(customerNumber));
    return statementAccount;
}

qint32 RouteUploadSession::getNewInvoiceNumber(qint64 localInvoiceNumber)
{
    // Reset first, like newCustomerNumber, so the public field never keeps the previous invoice's
    // value.
    newInvoiceNumber = 0;
    bool found = false;
    QVariant reference;
    {
        // The statement lives only in this block, so it is finished before a message box can be
        // shown.
        db::Statement invoice(m_db,
                              "SELECT reference FROM local.Invoices WHERE Invoice_Number = ? ORDER BY rowid LIMIT 1",
                              {localInvoiceNumber}, db::Statement::Reuse::Yes);
        found = invoice.step();
        if (found)
            reference = invoice.value(0);
    }
    // An unknown invoice gives 0 with a message; a reference that is not a whole number throws
    // instead.
    if (!found) {
        m_prompts.message("Error: New Invoice Number Assignment.  New number set to zero.", "New Invoice Error");
        return 0;
    }
    newInvoiceNumber = hostLong(reference, QString("The reference of invoice %1").arg(localInvoiceNumber));
    return newInvoiceNumber;
}

qint32 RouteUploadSession::hostCustomerNumber(qint64 localNumber)
{
    // This passes through hostLong for its 32-bit range check: a number in the host range that
    // does not fit throws TypeMismatch.
    if (localNumber <= LastHostCustomer)
        return hostLong(localNumber, "A customer number");
    return getNewCust(localNumber);
}

void RouteUploadSession::insertHost(const QString &table, const QList<std::pair<QString, QVariant>> &fields)
{
    insertRow(QStringLiteral("main"), table, fields);
}

void RouteUploadSession::insertRow(const QString &schema, const QString &table,
                                   const QList<std::pair<QString, QVariant>> &fields)
{
    QStringList names;
    QVariantList values;
    for (const auto &[name, value] : fields) {
        names << name;
        values << value;
    }
    // The values bind to the placeholders in the order of the fields, so names and values stay
    // paired.
    m_db.execute(HostInsert::sql(table, names, schema), values);
}

void RouteUploadSession::addLocalReceivable(qint64 localCustomer, QList<std::pair<QString, QVariant>> fields)
{
    // Uses the same account the host rows went under when a statement account is set; otherwise
    // the local customer number, not the host one.
    const QVariant account = statementAccount != 0 ? qint64(statementAccount) : localCustomer;
    const auto customer =
        std::find_if(fields.begin(), fields.end(), [](const auto &field) { return field.first == "C_Number"; });
    // fields is the caller's list copied by value, so replacing C_Number here leaves the host rows
    // untouched.
    if (customer != fields.end())
        customer->second = account;
    else
        fields.prepend({"C_Number", account});
    insertRow(QStringLiteral("local"), QStringLiteral("Cust_Receivables"), fields);
}

HostInsert::HostInsert(db::Database &db, const QString &table, const QStringList &columns)
    : m_statement(db, sql(table, columns), QVariantList(columns.size()))
{
}

void HostInsert::run(const QVariantList &values)
{
    m_statement.bind(values);
    m_statement.run();
}

// The table and column names are quoted and the schema is not; two columns give two "?"
// placeholders, bound positionally by run or insertRow.
QString HostInsert::sql(const QString &table, const QStringList &columns, const QString &schema)
{
    QStringList names;
    for (const QString &column : columns)
        names << db::Database::quoteIdentifier(column);
    return "INSERT INTO " + schema + '.' + db::Database::quoteIdentifier(table) + " (" + names.join(", ") +
           ") VALUES (" + QStringList(columns.size(), "?").join(", ") + ")";
}

} // namespace tarvonel
