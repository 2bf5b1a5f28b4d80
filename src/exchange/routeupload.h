#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
}
class Clock;
class Prompts;
class ProgressReport;
struct SharedState;

// The route upload of "&Send Orders" in route-sales mode: asks for confirmation, backs the
// local data database up, holds the host database exclusively and writes the day's temporary
// customers, invoices, payments and invoiced order lines into it (the receivables it books into
// the local ones too), removes them locally (an order still stored keeps its invoices) and
// checks the first and last invoice on the host. The writes to both databases are one
// transaction: any error or a Cancel leaves both files as they were.
class RouteUpload {
public:
    // What one run leaves behind, as the main menu keeps it in its public variables.
    struct Result {
        bool OK_BACKUP = false;
        bool okDatabase = false;
        bool committed = false; // everything reached the host
        int invoiceCount = 0;
        int paymentCount = 0;
        int errorCount = 0; // first/last invoices not found on the host
        qint32 myInvoiceCounter = 0;
        qint32 myARCounter = 0;
        qint32 newCustomerNumber = 0;
        qint32 newInvoiceNumber = 0;
    };

    RouteUpload(const SharedState &state, Prompts &prompts, const Clock &clock, ProgressReport &progress);

    // The confirmation's text, naming the truck when the salesperson's stock is kept.
    QString confirmationText() const;
    // Asks "Upload Orders" (Yes/No); true on Yes.
    bool confirm();
    // The upload itself (after a Yes).
    Result run();

private:
    bool openHostDatabaseExclusive(db::Database &host);
    void verify(db::Database &host, const QString &reference, const QVariant &date, const QString &which);

    const SharedState &m_state;
    Prompts &m_prompts;
    const Clock &m_clock;
    ProgressReport &m_progress;
    Result m_result;
};

} // namespace tarvonel
