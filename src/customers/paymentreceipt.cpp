#include "customers/paymentreceipt.h"

#include "orders/orderlinesmodel.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/reportcontrol.h"
#include "platform/reports/reportlibrary.h"
#include "platform/valueconversions.h"
#include "pricing/orderreportdata.h"

namespace tarvonel {

namespace {

// An amount in a formula or on the receipt: plain decimal notation, the overflow mark for one
// beyond what money can hold.
QString amountText(const std::optional<Currency> &amount)
{
    return amount ? amount->toString(2) : OrderLinesModel::OverflowMark;
}

// An amount as the receipt prints it: in groups of three, or the overflow mark.
QString printedAmount(const std::optional<Currency> &amount)
{
    return amount ? amount->toGroupedString(2) : OrderLinesModel::OverflowMark;
}

// The value of the formula slot "name=value" (apostrophes around the value dropped): none for
// the overflow mark, 0 for any other text that is no amount.
std::optional<Currency> formulaAmount(const ReportControl &control, int slot)
{
    QString value = control.formula(slot).section(QLatin1Char('='), 1);
    value.remove(QLatin1Char('\''));
    if (value == OrderLinesModel::OverflowMark)
        return std::nullopt;
    bool ok = false;
    const Currency amount = Currency::fromString(value, &ok);
    return ok ? amount : Currency();
}

} // namespace

void PaymentReceipt::addTo(ReportLibrary &library)
{
    library.add(QStringLiteral("routePaymentReceipt"), &PaymentReceipt::build);
}

void PaymentReceipt::setUp(ReportControl &control, const QString &dataPath, qint32 orderNumber,
                           const std::optional<Currency> &balanceBefore, const Currency &currentBalance)
{
    control.reportFileName = ReportLibrary::reportPath(dataPath, QStringLiteral("routePaymentReceipt"));
    control.selection = ReportSelection(QStringLiteral("Order_Header"), QStringLiteral("Wand_Order"), true)
                            .and_(QStringLiteral("Order_Header"), QStringLiteral("Order_Number"), orderNumber);
    control.setFormula(0, QStringLiteral("bal=") + amountText(balanceBefore));
    control.setFormula(1, QStringLiteral("currBal=") + currentBalance.toString(2));
}

ReportDocument PaymentReceipt::build(db::Database &db, const ReportControl &control, int)
{
    using conv::toText;
    ReportDocument doc(QStringLiteral("PAYMENT RECEIPT"));
    doc.addText(OrderReportData::distributorLines(db));
    db::Recordset payment = control.selection.open(
        db,
        QStringLiteral("SELECT Order_Header.*, Customer.C_Name AS Customer_Name, Customer.C_Address AS "
                       "Customer_Address, Customer.C_City AS Customer_City, Customer.C_State AS Customer_State, "
                       "Customer.C_Zip AS Customer_Zip FROM Order_Header INNER JOIN Customer "
                       "ON Order_Header.C_Number = Customer.C_Number%1 ORDER BY Order_Header.Order_Number"),
        {QStringLiteral("Order_Header"), QStringLiteral("Customer")});
    for (; !payment.eof(); payment.moveNext()) {
        doc.setRunningHead(QStringLiteral("Payment %1").arg(toText(payment.value("Order_Number"))));
        doc.addHeading(toText(payment.value("Customer_Name")).trimmed() + QStringLiteral(" (") +
                       toText(payment.value("C_Number")) + QStringLiteral(")"));
        doc.addText({toText(payment.value("Customer_Address")).trimmed(),
                     toText(payment.value("Customer_City")).trimmed() + QStringLiteral(", ") +
                         toText(payment.value("Customer_State")).trimmed().toUpper() + QStringLiteral(" ") +
                         toText(payment.value("Customer_Zip")).trimmed()});
        doc.addFields({{QStringLiteral("Payment #"), toText(payment.value("Order_Number"))},
                       {QStringLiteral("Date"), OrderReportData::date(payment.value("Order_Date"))},
                       {QStringLiteral("Reference"), toText(payment.value("Reference")).trimmed()}});
        // The balance before the payment comes as a formula (what the customer owed when it
        // was taken); a balance beyond what money can hold stays marked on the receipt.
        const Currency paid = Currency::fromVariant(payment.value("Total_Pieces"));
        const std::optional<Currency> before = formulaAmount(control, 0);
        const std::optional<Currency> after = before ? inMoney([&] { return *before - paid; }) : std::nullopt;
        doc.addAmounts({{QStringLiteral("Balance Before Payment"), printedAmount(before)},
                        {QStringLiteral("Amount Paid"), printedAmount(paid)},
                        {QStringLiteral("Balance After Payment"), printedAmount(after)},
                        {QStringLiteral("Current Invoices"), printedAmount(formulaAmount(control, 1))}});
    }
    return doc;
}

} // namespace tarvonel
