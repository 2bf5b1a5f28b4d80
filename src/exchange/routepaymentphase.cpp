/*
 * Sends each held field payment, an Order_Header row whose Wand_Order is not 0, to the host as a
 * credit and then deletes those rows locally. count and run read the same Payments selection, so
 * the receivable numbers reserved before run cover each row that run walks. For each payment, run
 * takes one receivable number from the session and writes it to cust_receivables, AR_Updated and
 * AR_Details on the host, and books a matching local receivable.
 */
#include "exchange/routepaymentphase.h"

#include "exchange/progressreport.h"
#include "exchange/routeuploadsession.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

namespace tarvonel {

namespace {

// The field payments this upload holds.
const QString Payments =
    "FROM local.Order_Header WHERE Wand_Order <> 0 AND " + RouteUploadSession::held("Order_Number");

} // namespace

// Reads the same FROM clause as run, so the numbers reserved from this count match the payments
// run takes, one number each.
int RoutePaymentPhase::count(RouteUploadSession &session)
{
    return session.db().scalar("SELECT COUNT(*) " + Payments).toInt();
}

int RoutePaymentPhase::run(RouteUploadSession &session)
{
    session.progress().show("Updating Accounts Receivable Payments ...");
    db::Database &db = session.db();
    const QDate today = session.today();
    const QTime now = session.clock().now().time();
    const QString routeRef = "RTE: " + conv::zeroPad(session.state().salesmanNumber, 2);

    int count = 0;
    // Rows are read in rowid order, so the first stored payment gets the first, lowest number of
    // the reserved block.
    db::Recordset payments = db.openRecordset("SELECT * " + Payments + " ORDER BY rowid", {}, true);
    for (; !payments.eof(); payments.moveNext()) {
        ++count;
        // Reset for each payment: getNewCust never sets statementAccount, so without this a
        // temporary customer would carry over the previous payment's statement account.
        session.statementAccount = 0;
        const qint64 localCustomer = conv::toLong(payments.value("C_Number"));
        qint32 hostCustomer = 0;
        if (localCustomer <= RouteUploadSession::LastHostCustomer) {
            hostCustomer = qint32(localCustomer);
            session.getStatementAccount(localCustomer);
        } else {
            hostCustomer = session.getNewCust(localCustomer);
        }
        const qint32 number = session.getPNumberHost();
        // The statement account wins when set: a payment of customer 120 whose C_StatementAccount
        // is 45 is posted under 45.
        const qint32 account = session.statementAccount != 0 ? session.statementAccount : hostCustomer;

        const QVariant date = payments.value("Order_Date");
        QVariant reference = payments.value("Reference");
        if (!reference.isNull())
            reference = reference.toString().left(10);
        // The paid amount is read from Total_Pieces; the receivables get it negated as a credit,
        // and AR_Details gets it positive.
        const Currency paid = Currency::fromVariant(payments.value("Total_Pieces"));

        QList<std::pair<QString, QVariant>> receivable = {{"P_Number", number},
                                                          {"C_Number", account},
                                                          {"AR_Date", date},
                                                          {"AR_Ref", reference},
                                                          {"Amount", QVariant::fromValue(-paid)},
                                                          {"AR_Type", "C"}};
        session.insertHost("cust_receivables", receivable);
        // The local receivable gets the list as it stands here, without batch; addLocalReceivable
        // works on its own copy and replaces C_Number.
        session.addLocalReceivable(localCustomer, receivable);
        receivable.insert(3, {"batch", "R"});
        session.insertHost("AR_Updated", receivable);
        session.insertHost("AR_Details", {{"C_Number", account},
                                          {"P_Number", number},
                                          {"P_Ref", routeRef},
                                          {"P_Date", today},
                                          {"P_Amount", QVariant::fromValue(paid)},
                                          {"Applied_To_InvoiceDate", today},
                                          {"Applied_To_Invoice", 0},
                                          {"Applied_Amount", 0},
                                          {"Posting_Date", today},
                                          {"Control_Date", today},
                                          {"Control_Time", now},
                                          {"Status", true}});
    }
    payments.close();
    // Deletes the payments just sent. This runs inside the upload's transaction, so a later
    // failure brings them back.
    db.execute("DELETE " + Payments);
    return count;
}

} // namespace tarvonel
