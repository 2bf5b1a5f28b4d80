/*
 * Manages the order currently open on screen: its header row, its line numbering and its running
 * count and dollar totals. A new order takes a number from the local counter file and stores its
 * header in a transaction under a record hold. The header row is then kept in edit while the order
 * is open. Totals come from a cache of each line's share, keyed by line number, which lineChanged
 * updates one line at a time. A full rebuild happens when the cache belongs to another order.
 * Every change of state is announced by a signal so views can refresh.
 */
#include "orders/openorder.h"

#include "orders/ordercontext.h"
#include "orders/orderrecordlock.h"
#include "orders/storedorders.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

#include <QDateTime>
#include <QScopeGuard>
#include <cmath>

namespace tarvonel {

using conv::toDouble;
using conv::toLong;
using conv::toText;

namespace {

// Stored value as text, with null turned into text by nzText first.
QString nzCaption(const QVariant &value)
{
    return toText(conv::nzText(value));
}

// A stored date as m/d/yyyy.
QString dateCaption(const QVariant &stored)
{
    // Takes a date or date-time value directly; otherwise it parses the first ten characters as
    // yyyy-MM-dd, and text that does not parse is shown as stored.
    QDate day;
    if (stored.typeId() == QMetaType::QDate || stored.typeId() == QMetaType::QDateTime)
        day = stored.toDate();
    else
        day = QDate::fromString(toText(stored).left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("M/d/yyyy")) : toText(stored);
}

} // namespace

// Only references are kept, so the context, prompts and clock must outlive the order.
OpenOrder::OpenOrder(OrderContext &context, Prompts &prompts, const Clock &clock)
    : m_context(context)
    , m_prompts(prompts)
    , m_clock(clock)
{
}

bool OpenOrder::getOrderNumber()
{
    CounterFile counter = CounterFile::localOrder(m_context.state().dataPath, m_prompts, m_counterPause);
    // A counter behind the database (set back, or restored from an old backup) is raised past the
    // highest order number, the rule that starts a new counter.
    const std::optional<qint32> number = counter.takeUnused(
        [this](qint32 n) { return numberUsed(n); }, [this] { return CounterFile::setCounter0(m_context.myDb()); });
    // When no number is taken, m_myOrderCounter keeps its old value and no signal is sent.
    if (!number)
        return false;
    m_myOrderCounter = *number;
    emit numberTaken(m_myOrderCounter);
    return true;
}

bool OpenOrder::createOrderHeader(const db::Recordset &customer, bool cash, OrderRecordLock &hold)
{
    const SharedState &state = m_context.state();
    const bool route = state.routeMode();
    const QVariant customerNumber = customer.value(QStringLiteral("C_Number"));

    // Everything the row needs is read before a number is taken, so that a failure here
    // spends no number.
    const qint64 salesman = route ? state.salesmanNumber : toLong(customer.value(QStringLiteral("C_Salesman")));
    // A salesman number with no Salesman row is stored with the name "Invalid".
    QString salesmanName = QStringLiteral("Invalid");
    if (m_context.rstSalesman().findFirst(QStringLiteral("S_Number = ?"), {salesman}))
        salesmanName = toText(m_context.rstSalesman().value(QStringLiteral("S_Desc"))).trimmed();
    const qint64 taxCode = toLong(customer.value(QStringLiteral("C_SalesTaxCode")));
    double taxRate = 0.0;
    // A customer with tax code 0, or a code with no TaxRates row, gets rate 0.
    if (taxCode != 0 && m_context.rstTaxrates().findFirst(QStringLiteral("TaxCode = ?"), {taxCode}))
        taxRate = toDouble(m_context.rstTaxrates().value(QStringLiteral("TaxRate")));

    if (!getOrderNumber())
        return false;
    const qint32 orderNumber = m_myOrderCounter;
    // The number is fresh: nobody else holds it. Held before the row is stored, the order is never
    // seen by another copy's send or purge as a header without its lines still to come.
    hold.acquire(state.dataPath, orderNumber);
    // What cannot be stored lets the hold go again.
    auto releaseUnlessStored = qScopeGuard([&hold] { hold.release(); });

    // The query is on the new number, so the recordset is empty until addNew.
    db::Recordset row = m_context.myDb().openRecordset(headerSql(), {orderNumber});
    {
        // A number already used (the counter file set back) is a duplicate key: nothing is stored.
        db::Transaction transaction(m_context.myDb());
        row.addNew();
        row.setValue(QStringLiteral("Order_Number"), orderNumber);
        row.setValue(QStringLiteral("C_Number"), customerNumber);
        row.setValue(QStringLiteral("S_Number"), salesman);
        row.setValue(QStringLiteral("S_Name"), salesmanName);
        // In route mode the truck is the salesman number plus 900, so salesman 12 gets truck
        // "912", with stop 0.
        row.setValue(QStringLiteral("C_Truck"), route ? QVariant(QString::number(state.salesmanNumber + 900))
                                                      : customer.value(QStringLiteral("C_Truck")));
        row.setValue(QStringLiteral("C_Stop"), route ? QVariant(0) : customer.value(QStringLiteral("C_Stop")));
        row.setValue(QStringLiteral("Order_Date"), m_clock.today());
        row.setValue(QStringLiteral("TaxCode"), taxCode);
        row.setValue(QStringLiteral("countyCode"), toLong(customer.value(QStringLiteral("C_Field01"))));
        row.setValue(QStringLiteral("cityCode"), toLong(customer.value(QStringLiteral("C_Field02"))));
        row.setValue(QStringLiteral("TaxRate"), taxRate);
        // CashFlag is written only under the isQem setting; otherwise the row keeps the column's
        // default.
        if (m_context.settings().isQem())
            row.setValue(QStringLiteral("CashFlag"), cash);
        row.update();
        transaction.commit();
    }
    // Finding the row after update puts the recordset on the stored header. If that fails, the
    // throw leaves the guard armed, so the hold is released.
    if (!row.findFirst(QStringLiteral("Order_Number = ?"), {orderNumber}))
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Order_Header"));
    // From here on the hold stays with the open order.
    releaseUnlessStored.dismiss();

    m_header = std::move(row);
    m_currentOrder = orderNumber;
    m_currentCustomer = qint32(toLong(customerNumber));
    // A new order starts numbering its lines again, so the first takeLineNumber gives 1.
    m_lastLine = 0;
    // The header row stays in edit while the order is open.
    m_header.edit();
    emit headerChanged();
    return true;
}

QString OpenOrder::headerSql()
{
    return QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = ?");
}

// Only the numbers change; m_header is untouched until openHeader loads the row for this order.
void OpenOrder::openOrder(qint32 orderNumber, qint32 customer)
{
    m_currentOrder = orderNumber;
    m_currentCustomer = customer;
    emit headerChanged();
}

void OpenOrder::setCustomer(qint32 customer)
{
    m_currentCustomer = customer;
    emit headerChanged();
}

// Loads the row but does not put it in edit; holdHeader does that.
void OpenOrder::openHeader()
{
    m_header = m_context.myDb().openRecordset(headerSql(), {m_currentOrder});
    emit headerChanged();
}

void OpenOrder::holdHeader()
{
    // Safe to call repeatedly; a row already in edit is left as it is.
    if (!m_header.editing())
        m_header.edit();
}

// Only the fields set in the edit are written; the rest keep their held values.
void OpenOrder::storeHeaderEdit(const HeaderEdit &edit)
{
    holdHeader();
    if (edit.message)
        m_header.setValue(QStringLiteral("Message"), *edit.message);
    if (edit.truck)
        m_header.setValue(QStringLiteral("C_Truck"), *edit.truck);
    if (edit.stop)
        m_header.setValue(QStringLiteral("C_Stop"), *edit.stop);
    try {
        m_header.update();
    } catch (...) {
        // On a failed update the row is put back in edit before rethrowing, so the header stays
        // held.
        holdHeader();
        throw;
    }
    // Edit is restarted after a successful update, so the row stays held for the next change.
    holdHeader();
    emit headerChanged();
}

qint64 OpenOrder::recordInvoice(const InvoiceRecorder::Entries &entries, const InvoiceFigures::Rates &rates,
                                qint64 salesmanNumber)
{
    const qint64 invoiceNumber =
        InvoiceRecorder::record(m_context.myDb(), m_header, entries, rates, m_context.invoiceDate(), salesmanNumber);
    emit headerChanged();
    return invoiceNumber;
}

void OpenOrder::setNotTransmitted()
{
    // The stored order is marked in the database first; the row held in edit would otherwise keep
    // showing its old invoice number.
    StoredOrders(m_context.myDb()).setNotTransmitted({m_currentOrder});
    // The header row held in edit shows the new status too.
    if (m_header.isOpen() && m_header.editing())
        m_header.setValue(QStringLiteral("Invoice_Number"), 0);
    emit headerChanged();
}

ClearScreenCheck::Stop OpenOrder::clearStop(bool routeMode, bool recalled) const
{
    // With no current header row there is nothing to stop a clear.
    if (!m_header.isOpen() || m_header.eof() || m_header.bof())
        return ClearScreenCheck::Stop::None;
    // A null invoice number counts as 0.
    return ClearScreenCheck::check(routeMode, recalled, m_invoiceChanges,
                                   toDouble(conv::nzNumber(m_header.value(QStringLiteral("Invoice_Number")))));
}

bool OpenOrder::numberUsed(qint32 number)
{
    db::Database &db = m_context.myDb();
    // A number counts as used if any order header or any invoice already has it; takeUnused skips
    // such numbers.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = ?"), {number})
                   .toLongLong() > 0 ||
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE Invoice_Order_Number = ?"), {number})
                   .toLongLong() > 0;
}

OpenOrder::Captions OpenOrder::headerCaptions(const db::Recordset &customer) const
{
    // Slots 0 to 4 come from the customer. Slots 5 to 9 come from the header and are set only when
    // a header row is current.
    Captions c;
    c[0] = nzCaption(customer.value(QStringLiteral("C_Name"))) + QStringLiteral(" : ") +
           toText(customer.value(QStringLiteral("C_Number")));
    c[1] = QStringLiteral("Phone: ") + toText(customer.value(QStringLiteral("C_Phone"))).trimmed();
    const QString careOf = toText(customer.value(QStringLiteral("C_CoName"))).trimmed();
    if (!careOf.isEmpty())
        c[1] += QStringLiteral("   C/O: ") + careOf;
    c[2] = nzCaption(customer.value(QStringLiteral("C_Address")));
    c[3] = nzCaption(customer.value(QStringLiteral("C_City")));
    c[4] = nzCaption(customer.value(QStringLiteral("C_State")));
    if (m_header.isOpen() && !m_header.eof() && !m_header.bof()) {
        c[5] = nzCaption(m_header.value(QStringLiteral("C_Truck")));
        c[6] = nzCaption(m_header.value(QStringLiteral("C_Stop")));
        c[7] = toText(m_header.value(QStringLiteral("Order_Number")));
        c[8] = dateCaption(m_header.value(QStringLiteral("Order_Date")));
        c[9] = toText(conv::nzNumber(m_header.value(QStringLiteral("Invoice_Number"))));
    }
    return c;
}

void OpenOrder::getReceivableBalance()
{
    // The balance is the sum of Amount minus Applied over all the customer's receivables.
    db::Recordset rows = m_context.myDb().openRecordset(
        QStringLiteral("SELECT Amount, Applied FROM Cust_Receivables WHERE C_Number = ?"), {m_currentCustomer}, true);
    m_arBalance = inMoney([&] {
        Currency sum;
        for (; !rows.eof(); rows.moveNext())
            sum += Currency::fromVariant(rows.value(0)) - Currency::fromVariant(rows.value(1));
        return sum;
    });
    emit balancesChanged();
}

void OpenOrder::getCurrentBalance()
{
    // Reset before summing, so repeated calls do not add up.
    m_currentInvoiceBalance = Currency();
    db::Recordset rows = m_context.myDb().openRecordset(
        QStringLiteral("SELECT Invoice_Total FROM Invoices WHERE C_Number = ?"), {m_currentCustomer}, true);
    for (; !rows.eof(); rows.moveNext())
        m_currentInvoiceBalance += Currency::fromVariant(rows.value(0));
    emit balancesChanged();
}

QString OpenOrder::OrderDetail_SQL() const
{
    return OrderContext::orderDetailSql(m_sortByLine);
}

void OpenOrder::setSortByLine(bool byLine)
{
    m_sortByLine = byLine;
    emit linesQueryChanged();
}

OpenOrder::LineShare OpenOrder::shareOf(const QVariant &quantity, const QVariant &price, const QVariant &deposit)
{
    LineShare share;
    const double ordered = toDouble(quantity);
    const ExactNumber units = ExactNumber::fromDouble(ordered);
    if (ordered > 0)
        share.count = units;
    // Credit lines lower the value; a line without a charge still adds its deposit. Each
    // extension is rounded to cents, exactly.
    share.value = (ExactNumber::fromVariant(price) * units).roundMoney() +
                  (units * ExactNumber::fromVariant(deposit)).roundMoney();
    return share;
}

QList<OpenOrder::StoredLine> OpenOrder::storedLines() const
{
    QList<StoredLine> stored;
    db::Recordset lines = m_context.myDb().openSnapshot(
        QStringLiteral("SELECT Line_Number, Quantity_Ordered, Price, DepositAmount FROM Order_Detail "
                       "WHERE Order_Number = ?"),
        {m_currentOrder});
    for (; !lines.eof(); lines.moveNext())
        stored.append({qint32(toLong(lines.value(0))), lines.value(1), lines.value(2), lines.value(3)});
    return stored;
}

// Totals only; m_lastLine is left as it is.
void OpenOrder::getRunningTotal()
{
    setRunningTotal(storedLines());
}

void OpenOrder::readStoredLines()
{
    takeStoredLines(storedLines());
}

// The highest stored line number, or 0 with no lines, becomes the last line, so new lines are
// numbered after it.
void OpenOrder::takeStoredLines(const QList<StoredLine> &stored)
{
    m_lastLine = 0;
    for (const StoredLine &line : stored)
        m_lastLine = qMax(m_lastLine, line.lineNumber);
    setRunningTotal(stored);
}

// Rebuilds the cache from nothing and records which order it belongs to, for lineChanged to check.
void OpenOrder::setRunningTotal(const QList<StoredLine> &lines)
{
    m_shares.clear();
    m_count = ExactNumber();
    m_value = Currency();
    m_sharesOrder = m_currentOrder;
    for (const StoredLine &line : lines) {
        const LineShare share = shareOf(line.quantity, line.price, line.deposit);
        m_shares.insert(line.lineNumber, share);
        m_count += share.count;
        m_value += share.value;
    }
    showShares();
}

void OpenOrder::lineChanged(qint32 lineNumber)
{
    // A cache from another order, or the −1 left by clear, cannot be patched, so every line is
    // read again.
    if (m_sharesOrder != m_currentOrder) {
        getRunningTotal();
        return;
    }
    // The line's old share comes off first, so a rewritten line is not counted twice. A line no
    // longer stored stays out of the totals.
    if (const auto old = m_shares.constFind(lineNumber); old != m_shares.constEnd()) {
        m_count -= old->count;
        m_value -= old->value;
        m_shares.erase(old);
    }
    db::Recordset line =
        m_context.myDb().openSnapshot(QStringLiteral("SELECT Quantity_Ordered, Price, DepositAmount FROM Order_Detail "
                                                     "WHERE Order_Number = ? AND Line_Number = ?"),
                                      {m_currentOrder, lineNumber});
    if (!line.eof()) {
        const LineShare share = shareOf(line.value(0), line.value(1), line.value(2));
        m_shares.insert(lineNumber, share);
        m_count += share.count;
        m_value += share.value;
    }
    showShares();
}

void OpenOrder::lineWritten(qint32 lineNumber)
{
    lineChanged(lineNumber);
    emit lineStored(lineNumber);
}

qint32 OpenOrder::takeLineNumber()
{
    // Numbers only go up; a deleted line's number is not given out again.
    return ++m_lastLine;
}

void OpenOrder::setLastLine(qint32 lastLine)
{
    m_lastLine = lastLine;
}

// Shows a piece count without touching the cache; the next showShares replaces it with the line
// count.
void OpenOrder::showPieceCount(double pieces)
{
    m_runningTotal = pieces;
    emit totalsChanged();
}

void OpenOrder::markChanged()
{
    m_invoiceChanges = true;
    emit invoiceStateChanged();
}

void OpenOrder::clearInvoiceMarks()
{
    m_invoiceChanges = false;
    m_hasBeenInvoiced = false;
    emit invoiceStateChanged();
}

void OpenOrder::showShares()
{
    m_runningTotal = m_count.toDouble();
    m_runningTotalDollars = m_value;
    emit totalsChanged();
}

QString OpenOrder::countText(double count)
{
    // A whole count below 1e15 prints without decimals, so 12.0 gives "12"; anything else prints
    // with 15 significant digits, so 2.5 gives "2.5".
    if (count == std::floor(count) && std::fabs(count) < 1e15)
        return QString::number(qint64(count));
    return QString::number(count, 'g', 15);
}

QString OpenOrder::dotZeroZero(Currency value)
{
    QString text = value.toString(2);
    // No digit before the point below 1: ".50", "-.50", ".00".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString OpenOrder::countLabelText() const
{
    return QStringLiteral("Count: ") + countText(m_runningTotal);
}

QString OpenOrder::dollarsLabelText() const
{
    return QStringLiteral("$ ") + dotZeroZero(m_runningTotalDollars);
}

void OpenOrder::unlockAR(qint32 customer)
{
    // The AR_Lock row is deleted only when the order was invoiced; the flag is cleared either way.
    if (m_hasBeenInvoiced)
        m_context.myDb().execute(QStringLiteral("DELETE FROM AR_Lock WHERE c_number = ?"), {customer});
    m_hasBeenInvoiced = false;
    emit invoiceStateChanged();
}

void OpenOrder::clear()
{
    // Edits pending on the header row are discarded.
    if (m_header.isOpen() && m_header.editing())
        m_header.cancelUpdate();
    m_currentOrder = 0;
    m_currentCustomer = 0;
    m_invoiceChanges = false;
    m_runningTotal = 0.0;
    m_runningTotalDollars = Currency();
    m_shares.clear();
    // −1 matches no order, so the next lineChanged rebuilds the totals in full.
    m_sharesOrder = -1;
    m_count = ExactNumber();
    m_value = Currency();
    emit headerChanged();
    emit invoiceStateChanged();
    emit totalsChanged();
}

} // namespace tarvonel
