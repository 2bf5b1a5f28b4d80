/*
 * Imports a scanner's export file. fileLines splits the bytes into lines, parseDetail cuts out
 * each line's code, trimCode applies the trim setting, isDigits and getItem turn the code into an
 * item number, and the addItem callback stores one unit. Every line lands in exactly one of the
 * two counts. Each rejected line adds an entry to m_log, which addReceivedItems clears at the
 * start and closes with summaryText.
 */
#include "orders/scannerimport.h"

#include "platform/apperror.h"
#include "platform/db/database.h"

#include <QFile>

namespace tarvonel {

namespace {

// The backslash is escaped in the source, so the marker is two characters, backslash and r, not a
// carriage return.
const QString Marker = QStringLiteral("\\r");
constexpr int PrefixLength = 5;
constexpr int TrimmedLength = 10;
constexpr int ItemNumberLimit = 7; // codes shorter than this are also tried as item numbers

// The lines of the file: each ends in CR LF (a lone CR or LF also ends one); a last line
// without an end still counts.
QStringList fileLines(const QByteArray &bytes)
{
    QStringList lines;
    // Latin-1 maps each byte to exactly one character, so no byte is dropped or merged before
    // splitting.
    const QString text = QString::fromLatin1(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // A CR followed by LF counts as one break. A file that ends with a break adds no empty
        // last line, but an empty line between two breaks is kept and later counted as not
        // processed.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// The digits as a number to compare with: a whole number while it fits, else the nearest double
// (the fields hold the codes as numbers).
QVariant numericCode(const QString &digits)
{
    bool ok = false;
    // Leading zeros drop out, so "0001234" compares as 1234. A code too long for qint64 falls back
    // to a double.
    const qint64 whole = digits.toLongLong(&ok);
    if (ok)
        return whole;
    return digits.toDouble();
}

} // namespace

std::optional<QString> ScannerImport::parseDetail(const QString &line)
{
    const qsizetype at = line.indexOf(Marker);
    if (at < 0)
        return std::nullopt;
    if (at <= PrefixLength)
        return QString();
    // Example: "ABCDE012345\r" has the marker at position 11 and yields "012345".
    return line.mid(PrefixLength, at - PrefixLength).trimmed();
}

QString ScannerImport::trimCode(const QString &code, qint32 upcTrim)
{
    if (upcTrim != 1 || code.size() <= TrimmedLength)
        return code;
    // Example: "012345678905" (12 characters) loses its final 5 to give "01234567890", then keeps
    // the last 10 characters, "1234567890".
    return code.left(code.size() - 1).right(TrimmedLength);
}

bool ScannerImport::isDigits(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code) {
        // The comparison is against ASCII '0' to '9', so digits from other scripts are rejected.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

qint64 ScannerImport::getItem(const QString &code)
{
    if (!isDigits(code))
        return 0;
    const QVariant number = numericCode(code);
    // A code of zeros would match every item without a code.
    if (number.toDouble() == 0)
        return 0;
    QStringList fields{QStringLiteral("upc_number"), QStringLiteral("retailUPC"), QStringLiteral("caseUPC")};
    // Example: a 6-digit code is tried against the three UPC fields and then as an item number.
    // The first field with a match wins, and ORDER BY rowid picks the earliest row when several
    // match.
    if (code.size() < ItemNumberLimit)
        fields << QStringLiteral("Item_Number");
    for (const QString &field : fields) {
        const QVariant found =
            m_db.scalar(QStringLiteral("SELECT Item_Number FROM Inventory WHERE %1 = ? ORDER BY rowid")
                            .arg(db::Database::quoteIdentifier(field)),
                        {number});
        if (!found.isNull())
            return found.toLongLong();
    }
    return 0;
}

QString ScannerImport::summaryText(const Summary &summary)
{
    QString text = QStringLiteral("Process Complete.  Items Processed: %1").arg(summary.processed);
    if (summary.notProcessed > 0)
        text += QStringLiteral("  WARNING: Items not processed: %1").arg(summary.notProcessed);
    return text;
}

ScannerImport::Summary ScannerImport::addReceivedItems(const QString &path, const AddItem &addItem,
                                                       const InvalidLine &invalidLine)
{
    m_log.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(AppError::FileNotFoundRuntime, QStringLiteral("File not found"), path);
    const QStringList lines = fileLines(file.readAll());
    file.close();

    Summary summary;
    for (const QString &line : lines) {
        const std::optional<QString> parsed = parseDetail(line);
        if (!parsed) {
            // Only lines without a marker reach invalidLine; the other rejections are logged and
            // counted without a callback.
            m_log += QStringLiteral("Invalid Format: ") + line + QLatin1Char('\n');
            if (invalidLine)
                invalidLine(line);
            ++summary.notProcessed;
            continue;
        }
        const QString code = trimCode(*parsed, m_upcTrim);
        if (!isDigits(code)) {
            m_log += QStringLiteral("Invalid (non-numeric) Item Data: %1  Qty: 1\n").arg(code);
            ++summary.notProcessed;
            continue;
        }
        const qint64 scanItemNumber = getItem(code);
        if (scanItemNumber == 0) {
            m_log += QStringLiteral("Item Not Found: %1  Qty: 1\n").arg(code);
            ++summary.notProcessed;
            continue;
        }
        if (!addItem(scanItemNumber)) {
            m_log += QStringLiteral("Item Not Added: %1  Qty: 1\n").arg(code);
            ++summary.notProcessed;
            continue;
        }
        ++summary.processed;
    }
    // Example: 8 processed and 2 not processed end the log with "Process Complete.  Items
    // Processed: 8  WARNING: Items not processed: 2".
    m_log += QLatin1Char('\n') + summaryText(summary);
    return summary;
}

} // namespace tarvonel
