/*
 * Keeps route payments as Order_Header rows marked with Wand_Order, with the amount stored in
 * Total_Pieces. parseAmount checks typed text, and salesperson picks the number and name to stamp
 * on a payment. add writes one record after checking that its number is free. remove deletes only
 * marked records without Order_Detail lines, and the two list queries feed LazyRowsModel.
 */
#include "customers/fieldpayments.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

#include <QRegularExpression>

namespace tarvonel {

std::optional<Currency> FieldPayments::parseAmount(const QString &typed)
{
    // Accepts digits grouped by commas in threes or plain digits, then an optional decimal part:
    // "1,234.5", "12." and ".5" match, "12,34" does not. The second test rejects text with no
    // digit, such as "." or "-".
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d{1,3}(,\\d{3})+|\\d*)(\\.\\d*)?\\s*$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch() || !text.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    QString plain = text;
    plain.remove(QLatin1Char(','));
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    bool ok = false;
    const Currency amount = Currency::fromString(plain, &ok);
    if (!ok)
        return std::nullopt;
    return amount.roundedToCents();
}

FieldPayments::Salesperson FieldPayments::salesperson(db::Database &db, qint64 salesmanNumber)
{
    Salesperson out;
    // Numbers out of range, such as 0 or 45, fall back to salesperson 1.
    out.number = salesmanNumber >= 1 && salesmanNumber <= 30 ? salesmanNumber : 1;
    db::Recordset row =
        db.openRecordset(QStringLiteral("SELECT S_Desc FROM Salesman WHERE S_Number = ?"), {out.number}, true);
    if (!row.eof())
        out.name = conv::toText(conv::nzText(row.value(0)));
    return out;
}

void FieldPayments::add(db::Database &db, const Payment &payment)
{
    const Salesperson person = salesperson(db, payment.salesmanNumber);
    db::Transaction transaction(db);
    // The check runs inside the same transaction as the insert, and throwing means commit is never
    // reached, so a used number stores nothing.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = ?"), {payment.orderNumber})
            .toLongLong() != 0)
        throw AppError(AppError::DuplicateKey,
                       QStringLiteral("Order number %1 is already in use.").arg(payment.orderNumber),
                       QStringLiteral("Order_Header"));
    // The reference is kept to its first 10 characters after trimming; S_Number and S_Name come
    // from salesperson rather than straight from the payment.
    db.execute(QStringLiteral("INSERT INTO Order_Header (Order_Number, C_Number, Order_Date, Wand_Order, "
                              "Total_Pieces, Reference, S_Number, S_Name) VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
               {payment.orderNumber, payment.customer, payment.date, payment.amount.toDouble(),
                payment.reference.trimmed().left(10), person.number, person.name});
    transaction.commit();
}

int FieldPayments::remove(db::Database &db, const QList<qint32> &orderNumbers)
{
    int deleted = 0;
    db::Transaction transaction(db);
    // Because of the Wand_Order and NOT EXISTS tests, an order number, or a record with detail
    // lines, is left alone and not counted.
    for (qint32 number : orderNumbers)
        deleted += db.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = ? AND Wand_Order <> 0 "
                                             "AND NOT EXISTS (SELECT 1 FROM Order_Detail d WHERE d.Order_Number = ?)"),
                              {number, number});
    transaction.commit();
    return deleted;
}

QString FieldPayments::listKeySql()
{
    return QStringLiteral("SELECT h.Order_Number FROM Order_Header h INNER JOIN Customer c ON h.C_Number = c.C_Number "
                          "WHERE h.Wand_Order <> 0 ORDER BY h.Order_Number");
}

QString FieldPayments::listRowSql()
{
    // RowKey is the alias LazyRowsModel reads to place each row, and %1 is filled with the block's
    // "?" marks.
    return QStringLiteral("SELECT h.Order_Number AS RowKey, h.Order_Number, h.C_Number, c.C_Name, h.Order_Date, "
                          "h.Total_Pieces, h.Reference FROM Order_Header h INNER JOIN Customer c "
                          "ON h.C_Number = c.C_Number WHERE h.Order_Number IN (%1)");
}

} // namespace tarvonel
