/*
 * Checks and stores a customer typed in on the device. The window calls missingField() first.
 * add() then takes a number from nextNumber() and inserts the row inside one transaction. Numbers
 * are found by searching above FirstNumber - 1, so they run upward from FirstNumber.
 */
#include "customers/temporarycustomer.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace tarvonel {

QString TemporaryCustomer::missingField() const
{
    // The table holds references to the members, so the check reads their current values in the
    // order the messages are wanted.
    const struct {
        const QString &text;
        const char *message;
    } required[] = {{name, "You must provide 'Customer Name'"},
                    {address, "You must provide 'Customer Address'"},
                    {city, "You must provide 'Customer City'"},
                    {state, "You must provide 'Customer State'"},
                    {zip, "You must provide 'Customer Zip Code'"}};
    for (const auto &field : required)
        if (field.text.trimmed().isEmpty())
            return QString::fromLatin1(field.message);
    return {};
}

qint64 TemporaryCustomer::nextNumber(db::Database &db)
{
    // The search ignores every number up to FirstNumber - 1. With 9000001 and 9000004 stored, the
    // result is 9000005; with neither, it is FirstNumber.
    db::Recordset rows = db.openRecordset(
        QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number > ? ORDER BY C_Number DESC LIMIT 1"),
        {FirstNumber - 1}, true);
    return rows.eof() ? FirstNumber : rows.value(0).toLongLong() + 1;
}

qint64 TemporaryCustomer::add(db::Database &db) const
{
    // The number is read and the row inserted inside one transaction, and commit comes only after
    // the insert.
    db::Transaction transaction(db);
    const qint64 number = nextNumber(db);
    QString fields = QStringLiteral("C_Number, C_Name, C_CoName, C_Address, C_City, C_State, C_Zip, C_Phone, "
                                    "C_SalesTaxNumber, C_CigtLicenseNumber, C_SalesTaxCode, C_Field01, C_Field02");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    QVariantList values{number,
                        name,
                        coName,
                        address,
                        city,
                        state,
                        zip,
                        phone,
                        salesTaxNumber,
                        cigtLicenseNumber,
                        stateTaxCode.toLongLong(),
                        countyTaxCode.toLongLong(),
                        cityTaxCode.toLongLong()};
    const QString memo = notes.trimmed();
    // Blank notes leave C_Memo out of the statement, so that column keeps its default.
    if (!memo.isEmpty()) {
        fields += QStringLiteral(", C_Memo");
        marks += QStringLiteral(", ?");
        values << memo;
    }
    db.execute(QStringLiteral("INSERT INTO Customer (%1) VALUES (%2)").arg(fields, marks), values);
    transaction.commit();
    return number;
}

} // namespace tarvonel
