#pragma once

#include "orders/clearscreencheck.h"
#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/files/counterfile.h"
#include "pricing/invoicerecorder.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <chrono>
#include <optional>

namespace tarvonel {

class Clock;
class OrderContext;
class OrderRecordLock;
class Prompts;
struct SharedState;

// The open order of the order screen: its number and customer, its header row, the query of its
// lines, its running totals and the customer's balances, with the operations that open a new
// order on them. Widget-free; the order screen and every dialog that adds lines work on it. Its
// state changes only through its operations, each of which announces what it changed by one
// signal, so that whoever shows the order refreshes without being called by the dialogs.
class OpenOrder : public QObject {
    Q_OBJECT
public:
    static constexpr int CaptionCount = 11; // the header captions CLabel(0) to CLabel(10)
    using Captions = std::array<QString, CaptionCount>;

    OpenOrder(OrderContext &context, Prompts &prompts, const Clock &clock);

    // Takes the next number of the local order counter into myOrderCounter, past every order
    // number of the local database (numberTaken). False when the user cancelled the Retry/Cancel
    // question: myOrderCounter keeps its value and the counter file is closed. Other failures are
    // errors.
    bool getOrderNumber();
    // The number is an order's (Order_Header) or an invoice's order number (Invoices).
    bool numberUsed(qint32 number);

    // Creates the header row of a new order for the customer at the current row of `customer`:
    // takes the order number, holds the order in `hold` before the row is stored (so no other
    // copy ever meets the header alone), stores the row, makes it the current header row held in
    // edit, and sets currentOrder and currentCustomer. `cash` is the cash/delivered choice of the
    // QEM pricing code. False, with nothing written or changed, when taking the number was
    // cancelled; a row that cannot be stored lets the hold go again.
    bool createOrderHeader(const db::Recordset &customer, bool cash, OrderRecordLock &hold);

    // A stored order becomes the open one (a recall): its number and its customer (headerChanged).
    void openOrder(qint32 orderNumber, qint32 customer);
    // The open order's customer is this one (headerChanged).
    void setCustomer(qint32 customer);
    // Reads the stored header row of currentOrder (a recall); the caller holds it in edit once
    // the order is locked (headerChanged).
    void openHeader();
    // Holds the header row in edit while the order is open, so that its changes are stored with
    // the row as the screen left it. Nothing of the row changes, so nothing is announced.
    void holdHeader();
    // The header fields the salesperson edits while the order is open; a field not given keeps
    // its value.
    struct HeaderEdit {
        std::optional<QString> message;
        std::optional<QString> truck;
        std::optional<qint16> stop;
    };
    // Stores the header row with the edit's fields and whatever else is pending in its edit, and
    // holds the row in edit again (headerChanged). After a failure the row is still in edit with
    // the change pending, and nothing is announced.
    void storeHeaderEdit(const HeaderEdit &edit);
    // Records the open order's invoice with its header row (InvoiceRecorder), dated the day the
    // order screen was loaded: the new invoice number (headerChanged).
    qint64 recordInvoice(const InvoiceRecorder::Entries &entries, const InvoiceFigures::Rates &rates,
                         qint64 salesmanNumber);
    // The open order goes back to 'NON-TRANSMITTED': the stored header and the row held in edit
    // (headerChanged).
    void setNotTransmitted();

    // The header captions of the open order: customer lines from `customer`, truck, stop, order
    // number, date and invoice number from the header row.
    Captions headerCaptions(const db::Recordset &customer) const;

    // The customer balances of currentCustomer: open receivables (Amount - Applied) and the sum
    // of Invoice_Total of every local invoice; Null amounts count as 0. The receivable balance
    // is none when an amount, or the sum, lies beyond what money can hold (a damaged host row).
    // Each announces balancesChanged.
    void getReceivableBalance();
    void getCurrentBalance();

    // The lines sorted by line number or by category and description: OrderDetail_SQL follows
    // (linesQueryChanged).
    void setSortByLine(bool byLine);

    // Recomputes runningTotal (units ordered above 0) and runningTotalDollars (each line's price
    // and deposit extensions, rounded to cents) from the stored lines of currentOrder.
    void getRunningTotal();
    // The same from lines of currentOrder already read (every stored line, each with its number,
    // Quantity_Ordered, Price and DepositAmount as stored).
    struct StoredLine {
        qint32 lineNumber = 0;
        QVariant quantity;
        QVariant price;
        QVariant deposit;
    };
    void setRunningTotal(const QList<StoredLine> &lines);
    // A recalled order's stored lines read once: lastLine becomes the highest stored line number
    // (new lines are numbered on from it, whatever the grid's sort) and the running totals are
    // theirs.
    void readStoredLines();
    // The same from every stored line of currentOrder already read (the grid's rows).
    void takeStoredLines(const QList<StoredLine> &stored);
    // One stored line of currentOrder was added, changed or deleted: the running totals take that
    // line's share as it is stored now in place of the share it had (totalsChanged).
    void lineChanged(qint32 lineNumber);
    // The same for a line written outside the grid: lineChanged, then lineStored announces it.
    void lineWritten(qint32 lineNumber);
    // The number of a new line about to be stored: one past lastLine, which becomes it. The line
    // is announced by lineWritten once it is stored; an add that fails sets lastLine back.
    qint32 takeLineNumber();
    void setLastLine(qint32 lastLine);
    // The count shows the order's pieces instead of its units (a recall): totalsChanged.
    void showPieceCount(double pieces);
    // Lines were added or changed since the order was last invoiced (invoiceStateChanged).
    void markChanged();
    // Neither changed since its invoice nor invoiced here (a load, a recall): invoiceStateChanged.
    void clearInvoiceMarks();
    // The running-total label texts: "Count: " and the count; "$ " and the value as ".00".
    QString countLabelText() const;
    QString dollarsLabelText() const;
    static QString countText(double count);
    static QString dotZeroZero(Currency value);

    // Whether the order may leave the screen now (Clear Screen), from the header's invoice number:
    // a recalled order with changes that has an invoice (route-sales mode) must be invoiced
    // again first; one already transmitted (elsewhere) must be set to not transmitted.
    ClearScreenCheck::Stop clearStop(bool routeMode, bool recalled) const;

    // Releases the customer's receivable lock when the open order had a live invoice
    // (hasBeenInvoiced), then clears hasBeenInvoiced (invoiceStateChanged).
    void unlockAR(qint32 customer);

    // No order open: numbers and flags back to 0/False, the header row's pending edit dropped,
    // running totals 0. The stored header is left as it is.
    void clear();

    bool isOpen() const { return m_currentOrder != 0; }
    // The header row as stored and held; it changes only through the operations above.
    const db::Recordset &header() const { return m_header; }
    // The held row itself, for tests that set up a stored or pending header value.
    db::Recordset &headerForTests() { return m_header; }

    qint32 currentOrder() const { return m_currentOrder; }
    qint32 currentCustomer() const { return m_currentCustomer; }
    // The number the order counter gave last.
    qint32 myOrderCounter() const { return m_myOrderCounter; }
    // The highest line number of the open order: new lines are numbered on from it.
    qint32 lastLine() const { return m_lastLine; }
    bool invoiceChanges() const { return m_invoiceChanges; }
    bool hasBeenInvoiced() const { return m_hasBeenInvoiced; }
    const std::optional<Currency> &AR_Balance() const { return m_arBalance; }
    Currency currentInvoice_Balance() const { return m_currentInvoiceBalance; }
    double runningTotal() const { return m_runningTotal; }
    Currency runningTotalDollars() const { return m_runningTotalDollars; }
    bool sortByLine() const { return m_sortByLine; }
    // The query of the open order's lines in the current sort; its one parameter is currentOrder.
    QString OrderDetail_SQL() const;

    // The wait before each silent retry of the order counter (0 in tests).
    void setCounterPause(std::chrono::milliseconds pause) { m_counterPause = pause; }

signals:
    // A line of the open order was stored, changed or deleted by an add or a correction.
    void lineStored(qint32 lineNumber);
    // runningTotal and runningTotalDollars have new values.
    void totalsChanged();
    // The order's header row or its customer was opened, changed or closed.
    void headerChanged();
    // invoiceChanges or hasBeenInvoiced has a new value.
    void invoiceStateChanged();
    // AR_Balance or currentInvoice_Balance has a new value.
    void balancesChanged();
    // The sort of the lines, and OrderDetail_SQL with it, has a new value.
    void linesQueryChanged();
    // The order counter gave myOrderCounter.
    void numberTaken(qint32 number);

private:
    // What one line adds to the running totals.
    struct LineShare {
        ExactNumber count;
        Currency value;
    };
    static QString headerSql();
    QList<StoredLine> storedLines() const;
    static LineShare shareOf(const QVariant &quantity, const QVariant &price, const QVariant &deposit);
    void showShares();

    OrderContext &m_context;
    Prompts &m_prompts;
    const Clock &m_clock;
    qint32 m_currentOrder = 0;
    qint32 m_currentCustomer = 0;
    qint32 m_myOrderCounter = 0;
    qint32 m_lastLine = 0;
    bool m_invoiceChanges = false;
    bool m_hasBeenInvoiced = false;
    std::optional<Currency> m_arBalance = Currency();
    Currency m_currentInvoiceBalance;
    double m_runningTotal = 0.0;
    Currency m_runningTotalDollars;
    bool m_sortByLine = true;
    std::chrono::milliseconds m_counterPause = CounterFile::DefaultPause;
    db::Recordset m_header; // the open order's Order_Header row
    // The share of each stored line of m_sharesOrder, and their sums.
    QHash<qint32, LineShare> m_shares;
    qint32 m_sharesOrder = -1;
    ExactNumber m_count;
    Currency m_value;
};

} // namespace tarvonel
