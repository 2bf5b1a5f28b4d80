#include "exchange/orderfingerprint.h"

#include "exchange/orderfilewriter.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QCryptographicHash>

namespace tarvonel {

QByteArray OrderFingerprint::result() const
{
    QStringList lines = m_lines;
    lines.sort(); // the file's order of the lines follows an option, not the order
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_header.toUtf8());
    for (const QString &line : lines) {
        hash.addData(QByteArrayView("\n"));
        hash.addData(line.toUtf8());
    }
    return hash.result().toHex();
}

QByteArray OrderFingerprint::ofStored(db::Database &local, qint64 orderNumber)
{
    db::Statement header(
        local, QStringLiteral("SELECT C_Number, Order_Number, Message FROM Order_Header WHERE Order_Number = ?"),
        {orderNumber});
    if (!header.step())
        return {};
    OrderFingerprint print;
    print.setHeader(OrderFileWriter::headerLine(header.value(0), header.value(1), header.value(2)));
    db::Statement lines(local,
                        QStringLiteral("SELECT ") + OrderFileWriter::lineColumns() +
                            QStringLiteral(" FROM Order_Detail WHERE Order_Number = ?"),
                        {orderNumber});
    while (lines.step())
        print.addLine(OrderFileWriter::fullDetailLine(OrderFileWriter::lineAt(lines)));
    return print.result();
}

} // namespace tarvonel
