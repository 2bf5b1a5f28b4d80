/*
 * Writes the invoice of one order: record reads the order's Order_Detail rows, has
 * InvoiceFigures::compute total them, inserts one Invoices row built from paired column names and
 * values, stamps that row with its reference, and writes back into the caller's Order_Header
 * recordset, all inside one db::Transaction. The header must be positioned on the order's row,
 * since record takes the order number, customer, salesperson and tax codes from it. reference
 * builds the text stored in the new row.
 */
#include "pricing/invoicerecorder.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

#include <QStringList>
#include <algorithm>

namespace tarvonel {

QString InvoiceRecorder::reference(qint64 salesmanNumber, qint64 invoiceNumber)
{
    // Salesman 7 and invoice 1234 give "07-001234".
    return conv::zeroPad(QVariant(salesmanNumber), 2) + QLatin1Char('-') + conv::zeroPad(QVariant(invoiceNumber), 6);
}

qint64 InvoiceRecorder::record(db::Database &db, db::Recordset &header, const Entries &entries,
                               const InvoiceFigures::Rates &rates, const QDate &invoiceDate, qint64 salesmanNumber,
                               InvoiceFigures *recorded)
{
    // Opened before the detail read, so the figures and the rows written from them fall in one
    // transaction; commit is the last database step, and a throw on the way never reaches it.
    db::Transaction transaction(db);
    const QVariant orderNumber = header.value("Order_Number");

    QList<InvoiceFigures::Line> lines;
    for (db::Recordset d =
             db.openRecordset(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ?"), {orderNumber}, true);
         !d.eof(); d.moveNext())
        lines << InvoiceFigures::Line::fromRecord(d);
    const InvoiceFigures f = InvoiceFigures::compute(lines, rates);

    QStringList names;
    QVariantList values;
    // put keeps names and values in step, so the INSERT's column list and its bound values line up
    // by position.
    auto put = [&](const QString &name, const QVariant &value) {
        names << name;
        values << value;
    };
    // Invoice_Type is only written for cash invoices; otherwise the column is left out of the
    // INSERT.
    if (entries.cashInvoice)
        put(QStringLiteral("Invoice_Type"), 1);
    // The date is written as text in yyyy-MM-dd form with a zero time part.
    put(QStringLiteral("Invoice_Date"), invoiceDate.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    put(QStringLiteral("Invoice_Order_Number"), orderNumber);
    put(QStringLiteral("C_Number"), header.value("C_Number"));
    put(QStringLiteral("S_Number"), header.value("S_Number"));
    put(QStringLiteral("SalesTax_Code"), header.value("TaxCode"));
    put(QStringLiteral("CountyTax_Code"), header.value("countyCode"));
    put(QStringLiteral("CityTax_Code"), header.value("cityCode"));
    put(QStringLiteral("Invoice_ChangedTo"), 0);
    put(QStringLiteral("Invoice_Deleted"), 0);
    for (int n = 1; n <= 12; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        put(QStringLiteral("Sales") + nn, f.sales[n].toVariant());
        put(QStringLiteral("Cost") + nn, f.cost[n].toVariant());
        put(QStringLiteral("Retail") + nn, f.retail[n].toVariant());
    }
    for (int g = 0; g < 10; ++g)
        put(QStringLiteral("Cartons0%1").arg(g), f.cartons[g]);
    put(QStringLiteral("Cartons_PreviousDelivery"), f.previousDelivery);
    put(QStringLiteral("Cig_Sticks"), f.sticks);
    put(QStringLiteral("Cig_SticksLive"), f.sticksLive);
    put(QStringLiteral("Sales_Taxable"), f.salesTaxable.toVariant());
    put(QStringLiteral("Sales_NonTaxable"), f.salesNonTaxable.toVariant());
    put(QStringLiteral("Invoice_SalesTax"), f.salesTax.toVariant());
    put(QStringLiteral("Invoice_Deposit"), f.deposit.toVariant());
    put(QStringLiteral("Invoice_CigDiscount"), f.cigDiscount.toVariant());
    put(QStringLiteral("Cig10"), f.cig10);
    put(QStringLiteral("Cig20"), f.cig20);
    put(QStringLiteral("Cig25"), f.cig25);
    put(QStringLiteral("Cig10tax"), f.cig10tax.toVariant());
    put(QStringLiteral("Cig20tax"), f.cig20tax.toVariant());
    put(QStringLiteral("Cig25tax"), f.cig25tax.toVariant());
    put(QStringLiteral("Invoice_Total"), f.total.toVariant());

    // The number comes from the table's ever-increasing key. Order_Header.Invoice_Number 1 means
    // "sent", so the first invoice of a fresh table is numbered 2, never 1.
    qint64 used = conv::toLong(conv::nzNumber(db.scalar(QStringLiteral("SELECT MAX(Invoice_Number) FROM Invoices"))));
    // sqlite_master is checked first so sqlite_sequence is never queried in a database that lacks
    // it; the larger of the two values is taken as the highest number used.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")).toInt() > 0)
        used = std::max(used, conv::toLong(conv::nzNumber(db.scalar(
                                  QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Invoices'")))));
    // Only when no number was ever used is Invoice_Number given as 2; otherwise the column is left
    // out and the database assigns the key.
    if (used < 1)
        put(QStringLiteral("Invoice_Number"), 2);

    QStringList quoted, marks;
    for (const QString &n : names) {
        // Each column name is quoted as an identifier, and every value is bound through a
        // placeholder.
        quoted << db::Database::quoteIdentifier(n);
        marks << QStringLiteral("?");
    }
    db.execute(QStringLiteral("INSERT INTO Invoices (%1) VALUES (%2)").arg(quoted.join(", "), marks.join(", ")),
               values);
    // The new row's key is taken as the invoice number.
    const qint64 invoiceNumber = db.lastInsertRowId();
    // The reference needs the number, so it is set by a second statement within the same
    // transaction.
    db.execute(QStringLiteral("UPDATE Invoices SET reference = ? WHERE Invoice_Number = ?"),
               {reference(salesmanNumber, invoiceNumber), invoiceNumber});

    // The caller may already hold the header in edit; edit is called only when it does not.
    if (!header.editing())
        header.edit();
    header.setValue(QStringLiteral("Invoice_Number"), invoiceNumber);
    header.setValue(QStringLiteral("Total_Pieces"), f.pieces);
    header.setValue(QStringLiteral("Message"), entries.message);
    header.setValue(QStringLiteral("Reference"), entries.reference);
    header.setValue(QStringLiteral("Bundles"), entries.bundles);
    header.update();

    transaction.commit();
    // recorded is filled only after commit, so a throw leaves it as it was.
    if (recorded)
        *recorded = f;
    return invoiceNumber;
}

} // namespace tarvonel
