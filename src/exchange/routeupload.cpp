#include "exchange/routeupload.h"

#include "exchange/deliveryjournal.h"
#include "exchange/messagelist.h"
#include "exchange/progressreport.h"
#include "exchange/routebackup.h"
#include "exchange/routecustomerphase.h"
#include "exchange/routeinvoicephase.h"
#include "exchange/routeorderlinephase.h"
#include "exchange/routepaymentphase.h"
#include "exchange/routeuploadsession.h"
#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "shared/sharedstate.h"

#include <QDate>
#include <QFileInfo>

namespace tarvonel {

namespace {

const QString LocalAlias = "local";
// The page cache of each file during the upload, in KiB; filled only as pages are read.
constexpr int UploadCacheKiB = 64 * 1024;

// The day of an invoice date as ISO text, or a null value when there is none.
QVariant invoiceDay(const QVariant &date)
{
    if (date.isNull() || !date.isValid())
        return {};
    if (date.typeId() == QMetaType::QDate)
        return date.toDate().toString(Qt::ISODate);
    if (date.typeId() == QMetaType::QDateTime)
        return date.toDateTime().date().toString(Qt::ISODate);
    return date.toString().left(10);
}

// The message of an upload stopped for rows without host numbers: the first ten of them.
QString untranslatableText(const QStringList &rows)
{
    QStringList named = rows.mid(0, MessageList::MaxNamed);
    if (rows.size() > MessageList::MaxNamed)
        named << QString("... and %1 more.").arg(rows.size() - MessageList::MaxNamed);
    return "The upload was stopped: these rows have no customer or invoice number to go to the host under.\r\n\r\n" +
           named.join("\r\n") +
           "\r\n\r\nCorrect the customer, or delete the order (Delete Stray Orders), and upload again.";
}

} // namespace

RouteUpload::RouteUpload(const SharedState &state, Prompts &prompts, const Clock &clock, ProgressReport &progress)
    : m_state(state)
    , m_prompts(prompts)
    , m_clock(clock)
    , m_progress(progress)
{
}

QString RouteUpload::confirmationText() const
{
    QString text = "You are about to upload your invoiced order(s) to the warehouse server.";
    if (m_state.options.salesmanInventory)
        text += "\r\n\r\nUpdate Inventory for Salesman/Route: " + QString::number(m_state.salesmanNumber);
    return text + "\r\n\r\nDo you wish to proceed ?";
}

bool RouteUpload::confirm()
{
    return m_prompts.message(confirmationText(), "Upload Orders", Prompts::Buttons::YesNo, Prompts::Icon::Question) ==
           Prompts::Answer::Yes;
}

bool RouteUpload::openHostDatabaseExclusive(db::Database &host)
{
    m_result.okDatabase = true;
    try {
        host = db::Database::open(m_state.hostDatabasePath, db::Database::Mode::Exclusive);
    } catch (const AppError &e) {
        m_prompts.message("This process requires exclusive use of the system.\r\n\r\n" + e.description(),
                          "Error Number: " + QString::number(e.number()));
        m_result.okDatabase = false;
    }
    return m_result.okDatabase;
}

RouteUpload::Result RouteUpload::run()
{
    m_result = Result();
    // Orders delivered to the office by a send whose marking failed are settled before anything
    // else, so that none of them reaches the host a second time as an invoice.
    if (!DeliveryJournal::settledShown(m_state.dataPath, m_state.localDatabasePath, m_prompts, "Upload Orders"))
        return m_result;
    m_result.OK_BACKUP = true;
    m_progress.show("Creating Backup File ...");
    if (!RouteBackup(m_state.dataPath, m_prompts, m_progress).create()) {
        m_result.OK_BACKUP = false;
        return m_result;
    }

    if (!QFileInfo(m_state.localDatabasePath).isFile() || !QFileInfo(m_state.hostDatabasePath).isFile()) {
        m_prompts.message("Path incorrect or file was not found.", "File not found");
        return m_result;
    }

    m_progress.show("Connecting To Host Database ...");
    db::Database db;
    if (!openHostDatabaseExclusive(db)) {
        m_prompts.message("The host database could not be opened", "Update Info");
        return m_result;
    }

    RouteUploadSession session(db, m_state, m_prompts, m_clock, m_progress);
    // The holds last until the upload's rows are committed and removed.
    SendHolds holds(m_state.dataPath);
    RouteInvoicePhase::Ends ends;
    int invoices = 0;
    int payments = 0;
    QString notInvoiced;
    try {
        // Both files change in one transaction: the host is the main file and the local data
        // database is attached, both with a rollback journal, so they commit together or not at all.
        db.attach(m_state.localDatabasePath, LocalAlias);
        db.execute("PRAGMA local.journal_mode = DELETE");
        // The upload reads and changes rows all over both files in one transaction: a page cache
        // of this size keeps a day's pages in memory instead of reading them again and spilling
        // changed ones to the file before the commit. The cache goes with the connection.
        for (const char *schema : {"main", "local"})
            db.execute(QString("PRAGMA %1.cache_size = %2").arg(schema).arg(-UploadCacheKiB));
        db::Transaction transaction(db, db::Database::Begin::Exclusive);
        // Each order is held before it is read; one that another copy has open stays for the
        // next upload.
        session.holdOrders(holds);

        // A row that would reach the host under customer 0 or invoice 0 stops the upload before
        // any number is taken or any row written.
        const QStringList untranslatable = session.untranslatableRows();
        if (!untranslatable.isEmpty())
            throw AppError(RouteUploadSession::Untranslatable, untranslatableText(untranslatable));

        RouteCustomerPhase::run(session);
        m_progress.show("Updating Invoices ...");
        ends = RouteInvoicePhase::findEnds(session);
        // Every host number of the upload is taken here, each counter held and written once.
        const RouteInvoicePhase::Numbers needed = RouteInvoicePhase::numbersNeeded(session);
        session.reserveHostNumbers(needed.invoices, needed.receivables + RoutePaymentPhase::count(session));
        invoices = RouteInvoicePhase::run(session);
        payments = RoutePaymentPhase::run(session);
        RouteOrderLinePhase::run(session);

        notInvoiced = session.notInvoicedText();
        db.execute("DELETE FROM local.Order_Header WHERE " + RouteUploadSession::invoicedOrder());
        // The invoices of an order still stored here stay with it: a re-opened order not invoiced
        // again was delivered from the truck and is invoiced at the next chance, never sent to
        // the office as a plain order.
        db.execute("DELETE FROM local.Invoices WHERE " + RouteUploadSession::held("Invoice_Order_Number") +
                   " AND NOT EXISTS (SELECT 1 FROM local.Order_Header h WHERE h.Order_Number = "
                   "Invoices.Invoice_Order_Number AND COALESCE(h.Wand_Order, 0) = 0)");
        transaction.commit();
    } catch (const AppError &e) {
        db.close(); // nothing of the run is kept
        m_result.myInvoiceCounter = session.myInvoiceCounter;
        m_result.myARCounter = session.myARCounter;
        if (e.number() == RouteUploadSession::Untranslatable || e.number() == RouteUploadSession::TooManyToHold)
            m_prompts.message(e.description() + "\r\n\r\nNothing was written to the host database and the local data "
                                                "is unchanged.",
                              "Upload Orders");
        else if (e.number() == AppError::Cancelled)
            m_prompts.message("The upload was cancelled. Nothing was written to the host database and the local data "
                              "is unchanged.",
                              "Upload Orders");
        else
            m_prompts.message(e.description() + "\r\n\r\nNothing was written to the host database and the local "
                                                "data is unchanged.",
                              "Error: " + QString::number(e.number()));
        m_progress.hide();
        return m_result;
    }
    m_result.committed = true;
    m_result.invoiceCount = invoices;
    m_result.paymentCount = payments;
    m_result.myInvoiceCounter = session.myInvoiceCounter;
    m_result.myARCounter = session.myARCounter;
    m_result.newCustomerNumber = session.newCustomerNumber;
    m_result.newInvoiceNumber = session.newInvoiceNumber;

    // The rows are committed: the holds of the orders have done their work, and end before any
    // box waits.
    holds.releaseOrders();
    m_progress.show("Verifying First / Last Invoice ...");
    m_result.errorCount = 0;
    try {
        if (!ends.firstReference.isEmpty())
            verify(db, ends.firstReference, ends.firstInvoiceDate, "First invoice: ");
        if (!ends.lastReference.isEmpty())
            verify(db, ends.lastReference, ends.lastInvoiceDate, "Last invoice: ");
    } catch (const AppError &e) {
        m_prompts.showError(e.number(), e.description());
        ++m_result.errorCount;
    }
    db.close();

    if (m_result.errorCount == 0)
        m_prompts.message(MessageList::paragraphs({"Data has been updated and confirmed.",
                                                   "Total Invoices: " + QString::number(m_result.invoiceCount) +
                                                       "\r\nTotal Payments: " + QString::number(m_result.paymentCount),
                                                   SendHolds::leftOpenText(holds.leftOpen()), notInvoiced}),
                          "Process Complete");
    else
        m_prompts.message("ERRORS WERE ENCOUNTERED DURING UPLOAD.  Call for Assistance.",
                          "Update Errors Were Encountered");
    m_progress.hide();
    return m_result;
}

void RouteUpload::verify(db::Database &host, const QString &reference, const QVariant &date, const QString &which)
{
    const QVariant day = invoiceDay(date);
    const QVariant found =
        day.isNull()
            ? host.scalar("SELECT 1 FROM main.Invoices_Updated WHERE reference = ? AND Invoice_Date IS NULL LIMIT 1",
                          {reference})
            : host.scalar("SELECT 1 FROM main.Invoices_Updated WHERE reference = ? AND substr(Invoice_Date, 1, 10) = ? "
                          "LIMIT 1",
                          {reference, day});
    if (!found.isValid()) {
        m_prompts.message(which + reference + " was not found in updated data.", "Update Error");
        ++m_result.errorCount;
    }
}

} // namespace tarvonel
