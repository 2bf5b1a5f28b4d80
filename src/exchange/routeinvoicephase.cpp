/*
 * Uploads the route's current invoices to the host. findEnds and numbersNeeded are read-only
 * passes over the same invoice query. run walks that query in rowid order and writes each invoice
 * into the host's Invoices_Updated under a fresh host invoice number; a charge invoice also gets a
 * receivable, written both to the host and to the session's local receivables. The host numbers
 * are collected during the walk and written into each local invoice's reference only after the
 * walk's query is released.
 */
#include "exchange/routeinvoicephase.h"

#include "exchange/progressreport.h"
#include "exchange/routeuploadsession.h"
#include "platform/db/namedcolumns.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

#include <QStringList>

namespace tarvonel {

namespace {

// The invoices this upload sends: current ones of the invoiced orders it holds.
const QString CurrentInvoices = "SELECT * FROM local.Invoices WHERE " + RouteUploadSession::sentInvoice("Invoices.");

// The local fields copied into the host's invoice row, in the order they are written; the
// number, date and customer come before them.
QStringList copiedFields()
{
    // Order matters: run writes these values straight after the number, date and customer, in the
    // same order as the column list given to HostInsert, and reads them from offset Copied in the
    // NamedColumns list.
    QStringList fields = {"S_Number",
                          "Invoice_Order_Number",
                          "Invoice_SalesTax",
                          "SalesTax_Code",
                          "Invoice_Deposit",
                          "Invoice_CigDiscount",
                          "Cig10",
                          "Cig20",
                          "Cig25",
                          "Cig10tax",
                          "Cig20tax",
                          "Cig25tax"};
    // Twelve groups of four fields, each with a two-digit suffix: n = 3 gives Sales03, Cost03,
    // Retail03 and Taxes03.
    for (int n = 1; n <= 12; ++n) {
        const QString nn = conv::zeroPad(n, 2);
        fields << "Sales" + nn << "Cost" + nn << "Retail" + nn << "Taxes" + nn;
    }
    fields << "Invoice_ChangedTo"
           << "Invoice_Deleted"
           << "Invoice_Total";
    // Ten carton fields, Cartons00 through Cartons09: the prefix already ends in 0 and n adds the
    // last digit.
    for (int n = 0; n <= 9; ++n)
        fields << "Cartons0" + QString::number(n);
    fields << "Cartons_PreviousDelivery"
           << "Cig_Sticks"
           << "reference";
    fields << "Invoice_Type"
           << "Sales_Taxable"
           << "Sales_NonTaxable"
           << "CountyTax"
           << "CountyTax_Code"
           << "CityTax"
           << "CityTax_Code"
           << "Cig_SticksLive"
           << "stax_state"
           << "stax_county"
           << "stax_city"
           << "commission_paid"
           << "ar_c_number"
           << "delivery_charge"
           << "other_charge"
           << "total_weight"
           << "route_number"
           << "total_cartons"
           << "total_shippers";
    return fields;
}

// A charge invoice goes to the receivables too.
bool isCharge(const db::Recordset &invoice)
{
    // Invoice type 0 marks a charge; run makes the same test inline on its own Type column.
    return conv::toLong(invoice.value("Invoice_Type")) == 0;
}

} // namespace

RouteInvoicePhase::Ends RouteInvoicePhase::findEnds(RouteUploadSession &session)
{
    Ends ends;
    // Both dates default to today; with no current invoice the references stay empty and these
    // defaults are returned.
    ends.firstInvoiceDate = session.today();
    ends.lastInvoiceDate = session.today();
    db::Recordset rs = session.db().openRecordset(CurrentInvoices + " ORDER BY Invoice_Number", {}, true);
    if (rs.eof())
        return ends;
    ends.firstReference = conv::toText(rs.value("reference"));
    ends.firstInvoiceDate = rs.value("Invoice_Date");
    // With a single current invoice, the first and last ends both come from the same row.
    rs.moveLast();
    ends.lastReference = conv::toText(rs.value("reference"));
    ends.lastInvoiceDate = rs.value("Invoice_Date");
    return ends;
}

RouteInvoicePhase::Numbers RouteInvoicePhase::numbersNeeded(RouteUploadSession &session)
{
    Numbers numbers;
    // Counts every current invoice once, and each charge invoice once more as a receivable: three
    // invoices of types 0, 1, 0 give invoices 3 and receivables 2.
    db::Recordset rs = session.db().openRecordset(CurrentInvoices + " ORDER BY rowid", {}, true);
    for (; !rs.eof(); rs.moveNext()) {
        ++numbers.invoices;
        if (isCharge(rs))
            ++numbers.receivables;
    }
    return numbers;
}

int RouteInvoicePhase::run(RouteUploadSession &session)
{
    db::Database &db = session.db();
    // Built once and kept; the Field enum indexes the NamedColumns list, where the copied fields
    // start at Copied, which is 5.
    static const QStringList copied = copiedFields();
    // The fields read, by their place in this list.
    enum Field { Row, Customer, Date, Type, Total, Copied };
    // Puts rowid first as upload_row by dropping the leading SELECT of the shared invoice query,
    // so each invoice can be found again for the reference update.
    db::NamedColumns invoices(
        db, "SELECT rowid AS upload_row, " + CurrentInvoices.mid(QString("SELECT ").size()) + " ORDER BY rowid",
        QStringList{"upload_row", "C_Number", "Invoice_Date", "Invoice_Type", "Invoice_Total"} + copied);
    HostInsert updated(db, "Invoices_Updated", QStringList{"Invoice_Number", "Invoice_Date", "C_Number"} + copied);
    HostInsert receivables(db, "cust_receivables",
                           {"P_Number", "C_Number", "AR_Date", "Invoice_Number", "AR_Ref", "Amount", "AR_Type"});
    // The local references take their host numbers once the walk is done.
    QList<std::pair<qint64, qint32>> references;
    while (invoices.step()) {
        // Every invoice takes the next host invoice number, charge or not, which matches the
        // one-per-invoice count in numbersNeeded.
        const qint32 invoiceNumber = session.getInvoiceNumberHost();
        const qint64 localCustomer = conv::toLong(invoices.value(Customer));
        qint32 hostCustomer = session.hostCustomerNumber(localCustomer);
        const QVariant date = invoices.value(Date);
        // The reference is read before it is overwritten with the host number; its local value
        // goes into the receivable's AR_Ref.
        const QVariant reference = invoices.value(Copied + int(copied.indexOf("reference")));

        QVariantList row = {invoiceNumber, date, hostCustomer};
        for (int field = 0; field < copied.size(); ++field)
            row << invoices.value(Copied + field);
        updated.run(row);

        if (conv::toLong(invoices.value(Type)) == 0) {
            // A charge invoice: its receivable, booked to the statement account when there is one.
            const qint32 receivable = session.getPNumberHost();
            // statementAccount is session state that getStatementAccount may set; zeroing it first
            // stops a value from an earlier invoice from carrying over.
            session.statementAccount = 0;
            // Local customers up to LastHostCustomer are used as host numbers directly and may
            // have a statement account; higher numbers get a host customer from getNewCust, which
            // replaces the one found above.
            if (localCustomer <= RouteUploadSession::LastHostCustomer) {
                hostCustomer = qint32(localCustomer);
                session.getStatementAccount(localCustomer);
            } else {
                hostCustomer = session.getNewCust(localCustomer);
            }
            // The receivable is booked to the statement account when one was set, otherwise to the
            // customer; AR_Type is always I.
            receivables.run({receivable, session.statementAccount != 0 ? session.statementAccount : hostCustomer, date,
                             invoiceNumber, reference, invoices.value(Total), "I"});
            // The session keeps a matching local receivable under the local customer number, not
            // the host one.
            session.addLocalReceivable(localCustomer, {{"P_Number", receivable},
                                                       {"AR_Date", date},
                                                       {"Invoice_Number", invoiceNumber},
                                                       {"AR_Ref", reference},
                                                       {"Amount", invoices.value(Total)},
                                                       {"AR_Type", "I"}});
        }
        // Pairs the local rowid with the host number, for the update after the walk.
        references.append({invoices.value(Row).toLongLong(), invoiceNumber});
    }
    // Releases the walk's query before the local invoices it read are updated.
    invoices.bind({});
    // The host number is stored in reference as its decimal text.
    db::Statement keep(db, "UPDATE local.Invoices SET reference = ? WHERE rowid = ?", QVariantList(2));
    for (const auto &[row, number] : std::as_const(references)) {
        keep.bind({QString::number(number), row});
        keep.run();
    }
    // The count of invoices uploaded, which is zero when none is current.
    return int(references.size());
}

} // namespace tarvonel
