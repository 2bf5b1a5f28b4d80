#pragma once

#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace tarvonel {

class Clock;
class CounterFile;
class Prompts;
class ProgressReport;
class SendHolds;
struct SharedState;

// An insert into one table of the host database prepared once for many rows: the columns are
// named once, each row gives its values in their order; the fields not named keep their defaults.
class HostInsert {
public:
    HostInsert(db::Database &db, const QString &table, const QStringList &columns);
    void run(const QVariantList &values);
    // The statement's text.
    static QString sql(const QString &table, const QStringList &columns, const QString &schema = "main");

private:
    db::Statement m_statement;
};

// One run of the route upload as its phases share it: the one connection that holds the host
// database (main) with the local data database attached as "local", the services, the host
// number counters and the look-ups that turn local numbers into host numbers.
class RouteUploadSession {
public:
    // A customer number above this is a local (temporary) one, translated to its host number.
    static constexpr qint64 LastHostCustomer = 999999;

    RouteUploadSession(db::Database &db, const SharedState &state, Prompts &prompts, const Clock &clock,
                       ProgressReport &progress);

    db::Database &db() { return m_db; }
    const SharedState &state() const { return m_state; }
    Prompts &prompts() { return m_prompts; }
    const Clock &clock() const { return m_clock; }
    ProgressReport &progress() { return m_progress; }
    QDate today() const;

    // The next numbers of the host's counter files (Counters/LASTNUMBER_INVOICE.INF and
    // LASTNUMBER_AR.INF): silent retries, then Retry or Cancel. Cancel is error Cancelled. A
    // counter behind the host's tables (restored from a backup) is raised past the highest
    // invoice or receivable number they hold, so no number is given out twice.
    qint32 getInvoiceNumberHost();
    qint32 getPNumberHost();
    // Takes the upload's invoice and receivable numbers from the counters at once, each counter
    // held and written once; getInvoiceNumberHost and getPNumberHost then hand them out in order
    // (and take from the file again only past them). Numbers of an upload that fails are lost.
    void reserveHostNumbers(int invoices, int receivables);

    // Takes the hold of every order the upload would send or delete (an invoiced order, a field
    // payment, the order of an invoice row), as the order screen holds an open order. An order
    // another copy holds is left out of every selection below, with its invoice rows, for the
    // next upload (holds.leftOpen()). The held orders are kept in a table of the connection.
    void holdOrders(SendHolds &holds);
    // The condition that the order in orderColumn is one this upload holds.
    static QString held(const QString &orderColumn);
    // The condition on Order_Header (columns under prefix) for an invoiced order the upload
    // sends: not a payment, invoiced (an order sent earlier by order file has status 1, which is
    // no invoice), and held here.
    static QString invoicedOrder(const QString &prefix = {});
    // The condition on Invoices (columns under prefix) for an invoice the upload sends: a current
    // row of an order held here whose order, while it is stored, is an invoiced order reading this
    // invoice's number. The invoiced orders' lines go with exactly these invoices; a current row
    // of an order that is not invoiced under it (re-opened, sent by order file) stays here.
    static QString sentInvoice(const QString &prefix);
    // The lines of the final message naming what the upload keeps for the next one because it is
    // not invoiced: current invoices not sent, their order not invoiced under them, and re-opened
    // orders not invoiced again (their superseded invoices kept with them). Empty when none.
    QString notInvoicedText();
    // The error that stops an upload holding more orders than this computer can hold at once.
    static constexpr int TooManyToHold = 20531;

    // The rows the upload would send under customer 0 or invoice 0: an invoice, payment or
    // invoiced order whose customer has no host number (nor gets one from this upload), an
    // invoiced order whose invoice is not among the invoices sent. One line each, naming the
    // order and the customer; empty when every row has its numbers.
    QStringList untranslatableRows();
    // The error that stops an upload with such rows before anything is written.
    static constexpr int Untranslatable = 20530;

    // The host number of a temporary customer (its c_retailcode); 0 after a message when the
    // local customer is missing.
    qint32 getNewCust(qint64 localNumber);
    // The customer's statement account, 0 when it has none.
    qint32 getStatementAccount(qint64 customerNumber);
    // The host invoice number that the invoice phase stored in a local invoice's reference; 0
    // after a message when the local invoice is missing.
    qint32 getNewInvoiceNumber(qint64 localInvoiceNumber);
    // The number under which a local customer goes to the host: itself up to 999999, else
    // getNewCust.
    qint32 hostCustomerNumber(qint64 localNumber);

    // Adds one row to a table of the host database; the fields not named keep their defaults.
    void insertHost(const QString &table, const QList<std::pair<QString, QVariant>> &fields);
    // Adds a receivable the upload books on the host to the local receivables too, as the next
    // update from the host would bring it, so that a balance read before that update counts it.
    // Its C_Number (given or not) is the account it is booked to: the statement account when the
    // last look-up found one, else `localCustomer`, so that a temporary customer's stays under the
    // local number the local data knows the customer by until that update.
    void addLocalReceivable(qint64 localCustomer, QList<std::pair<QString, QVariant>> fields);

    // Results of the last number and look-up operations, as the main menu keeps them.
    qint32 myInvoiceCounter = 0;
    qint32 myARCounter = 0;
    qint32 newCustomerNumber = 0;
    qint32 newInvoiceNumber = 0;
    qint32 statementAccount = 0;

private:
    // Adds one row to a table of the host ("main") or the local data ("local").
    void insertRow(const QString &schema, const QString &table, const QList<std::pair<QString, QVariant>> &fields);
    // Whether a local customer goes to the host under a number: its own up to 999999, else the
    // host number kept in c_retailcode, or the one the customer phase gives a new temporary one.
    bool hasHostCustomer(qint64 localNumber);
    // Stops the upload, before any counter is written, when the block of `count` numbers would
    // go past what the counter holds because a host table already holds `highest`; the message
    // names the table and the number.
    void checkRoomForBlock(const CounterFile &counter, int count, qint64 highest, const QStringList &tables,
                           const QString &field, const QString &what);
    // The highest numbers the host's tables hold, read once per run.
    qint64 highestHostInvoice();
    qint64 highestHostReceivable();
    // Gives a host table that has the field but no index beginning with it an index on it, so that
    // its highest number is read from the index instead of the whole table.
    void indexForHighest(const QString &table, const QString &field);
    qint64 highestHeld(std::optional<qint64> &cached, const QString &sql);

    // Numbers taken ahead and not handed out yet: the next one and how many are left.
    struct Reserved {
        qint32 next = 0;
        int left = 0;
    };
    static qint32 handOut(Reserved &reserved);

    Reserved m_invoiceNumbers;
    Reserved m_receivableNumbers;
    std::optional<qint64> m_highestInvoice;
    std::optional<qint64> m_highestReceivable;
    db::Database &m_db;
    const SharedState &m_state;
    Prompts &m_prompts;
    const Clock &m_clock;
    ProgressReport &m_progress;
};

} // namespace tarvonel
