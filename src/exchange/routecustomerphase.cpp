/*
 * Turns the customers added on the laptop under temporary numbers above 9000000, and not yet sent,
 * into customers of the host. For each, in rowid order, it takes the next host number and builds a
 * memo of date, salesman and temporary number followed by the typed memo. It copies the listed
 * fields through session.insertHost and writes the new number into c_retailcode, so a later run
 * skips that customer.
 */
#include "exchange/routecustomerphase.h"

#include "exchange/progressreport.h"
#include "exchange/routeuploadsession.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

namespace tarvonel {

namespace {

// Only blanks are trimmed, as the memo was typed.
QString trimBlanks(const QString &text)
{
    // Only spaces are trimmed; tabs and line breaks at either end are kept. Example: "  call first
    // " becomes "call first".
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == ' ')
        ++begin;
    while (end > begin && text.at(end - 1) == ' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

int RouteCustomerPhase::run(RouteUploadSession &session)
{
    session.progress().show("Adding New Customers ...");
    db::Database &db = session.db();
    const SharedState &state = session.state();
    const qint64 start = state.options.customerStartNumber;
    const qint32 salesman = state.salesmanNumber;

    db::Recordset customers = db.openRecordset(
        "SELECT * FROM local.Customer WHERE C_Number > 9000000 AND c_retailcode = 0 ORDER BY rowid", {}, true);
    int created = 0;
    for (; !customers.eof(); customers.moveNext()) {
        // Asked again for each customer, so the number just inserted is counted and the next
        // customer gets one more.
        const QVariant highest = db.scalar("SELECT MAX(C_Number) FROM main.Customer");
        // Example: with start 5000 and a highest number of 4200 the customer gets 5000, and the
        // next one 5001; an empty host table also gives start.
        const qint64 number = highest.isNull() || highest.toLongLong() < start ? start : highest.toLongLong() + 1;

        const QVariant localNumber = customers.value("C_Number");
        QString memo = "REMOTE CUSTOMER ADD: " + session.today().toString("MM/dd/yyyy") +
                       "\r\nSaleman/Route: " + QString::number(salesman) +
                       "\r\nTemp Number Was: " + conv::toText(localNumber);
        const QString typed = trimBlanks(conv::toText(customers.value("C_Memo")));
        if (!typed.isEmpty())
            memo += "\r\n" + typed;

        // A salesman number outside 1 to 30 is stored as 1.
        QList<std::pair<QString, QVariant>> fields = {
            {"C_Number", number},
            {"C_Salesman", salesman >= 1 && salesman <= 30 ? salesman : 1},
        };
        for (const char *name : {"C_Name", "C_CoName", "C_Address", "C_City", "C_State", "C_Zip", "C_Phone",
                                 "C_SalesTaxNumber", "C_CigtLicenseNumber", "C_SalesTaxCode", "C_Field01", "C_Field02"})
            fields.append({name, customers.value(name)});
        fields.append({"C_Memo", memo});
        session.insertHost("Customer", fields);

        // The bookmark is used as the rowid to mark exactly the row just copied.
        db.execute("UPDATE local.Customer SET c_retailcode = ? WHERE rowid = ?", {number, customers.bookmark()});
        ++created;
    }
    return created;
}

} // namespace tarvonel
