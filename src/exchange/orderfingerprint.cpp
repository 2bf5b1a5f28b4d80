/*
 * Computes a SHA-256 digest, as hex text, of one stored order as the order file would carry it:
 * the header line from OrderFileWriter::headerLine and each detail line in its full form. Reader
 * prepares the header and line statements once and rebinds them per order. ofStored builds a
 * one-off Reader for a single order.
 */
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
        // A newline before each line keeps line boundaries in the hash, so the lines "ab" and
        // "a","b" give different digests.
        hash.addData(QByteArrayView("\n"));
        hash.addData(line.toUtf8());
    }
    return hash.result().toHex();
}

QByteArray OrderFingerprint::ofStored(db::Database &local, qint64 orderNumber)
{
    return Reader(local).of(orderNumber);
}

// Each statement is prepared with one null parameter and rebound to the order number in of().
OrderFingerprint::Reader::Reader(db::Database &local)
    : m_header(std::make_unique<db::Statement>(
          local, QStringLiteral("SELECT C_Number, Order_Number, Message FROM Order_Header WHERE Order_Number = ?"),
          QVariantList{QVariant()}))
    , m_lines(std::make_unique<db::Statement>(local,
                                              QStringLiteral("SELECT ") + OrderFileWriter::lineColumns() +
                                                  QStringLiteral(" FROM Order_Detail WHERE Order_Number = ?"),
                                              QVariantList{QVariant()}))
{
}

OrderFingerprint::Reader::~Reader() = default;

QByteArray OrderFingerprint::Reader::of(qint64 orderNumber)
{
    m_header->bind({orderNumber});
    // No header row means no such order: the empty result, with the detail lines not read.
    if (!m_header->step())
        return {};
    OrderFingerprint print;
    print.setHeader(OrderFileWriter::headerLine(m_header->value(0), m_header->value(1), m_header->value(2)));
    while (m_header->step()) {
        // read to its end, so that the statement holds no row while it waits for the next order
    }
    // The same columns and line builder as the writer, so the digest covers the fields the file
    // carries.
    m_lines->bind({orderNumber});
    while (m_lines->step())
        print.addLine(OrderFileWriter::fullDetailLine(OrderFileWriter::lineAt(*m_lines)));
    return print.result();
}

} // namespace tarvonel
