#include "exchange/orderfilewriter.h"

#include "exchange/orderfilename.h"
#include "exchange/orderfingerprint.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/decimaltext.h"
#include "platform/files/cp1252encoder.h"
#include "platform/files/wholefilewriter.h"
#include "platform/valueconversions.h"
#include "platform/valuetypes.h"
#include "shared/optionsloader.h"

#include <QDir>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <limits>

namespace tarvonel {

namespace {

const QString Eol = QStringLiteral("\r\n");
// How many later seconds an order file's name may take when its own is taken.
constexpr int MaxNameTries = 3600;

int column(const db::Statement &st, const QString &name)
{
    for (int i = 0; i < st.columnCount(); ++i) {
        if (st.columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw AppError(AppError::ItemNotFound, "Item not found in this collection.", name);
}

// A text for one field of a record: the characters that would end the record (CR, LF, and
// any other control character, NUL included, where the host reads records as C strings) or
// split the field ("~") become the substitute, so every record keeps its line and its field
// count; in the texts of the order (message, size, description) the comma too.
QString fieldText(QString text, QChar substitute, bool commas = true)
{
    for (QChar &c : text) {
        if (c == '~' || c.category() == QChar::Other_Control || (commas && c == ','))
            c = substitute;
    }
    return text;
}

// The change flags of a line: its Location as four digits; a Location that holds no number
// counts as none ("0000"), as Null and empty do, instead of stopping the send.
QString changeFlags(const QVariant &location)
{
    // The usual stored value, a whole number of at most four digits, padded here directly.
    if (location.typeId() == QMetaType::LongLong) {
        const qlonglong n = location.toLongLong();
        if (n >= 0 && n <= 9999) {
            QString flags = QString::number(n);
            return QString(4 - flags.size(), '0') + flags;
        }
    }
    if (!location.isNull() && !conv::isNumeric(location) && !location.toString().isEmpty())
        return QStringLiteral("0000");
    return conv::zeroPad(location, 4);
}

// A number field in its plain form; a stored text that is no number cannot split the record.
QString numberField(const QVariant &value)
{
    return fieldText(OrderFileWriter::plainNumber(value), ' ', false);
}

// The orders a send writes. Field payments and invoiced orders (a local invoice number above 1)
// are route work: they stay for the route upload and are never sent here.
QString unsentCondition()
{
    return QStringLiteral("Invoice_Number < 1 AND COALESCE(Wand_Order, 0) = 0");
}

// The fields every detail line begins with, up to its change flags, appended to `text`: item,
// quantity, delivery code, price and taxable, each followed by "~".
void appendLeadingFields(QString &text, const OrderFileLine &line)
{
    QString code = line.deliveryCode.isNull() ? QString() : line.deliveryCode.toString();
    if (code != QLatin1String("D") && code != QLatin1String("N") && code != QLatin1String("U") &&
        code != QLatin1String("F"))
        code = QStringLiteral(" ");
    else if (code == QLatin1String("U") && !line.size.isNull() && line.size.toString() == QLatin1String("**DEL**"))
        code = QStringLiteral("V");
    text += 'D';
    text += numberField(line.itemNumber);
    text += '~';
    text += numberField(line.quantityOrdered);
    text += '~';
    text += code;
    text += '~';
    text += numberField(line.price);
    text += '~';
    text += conv::toBool(line.taxable) ? QLatin1Char('T') : QLatin1Char(' ');
    text += '~';
}

// The long form's last fields, appended to `text`: the change flags, pack, size and description.
void appendLongFields(QString &text, const OrderFileLine &line, const QString &flags)
{
    text += fieldText(flags, ' ', false);
    text += '~';
    text += numberField(line.pack);
    text += '~';
    if (!line.size.isNull())
        text += fieldText(line.size.toString(), '/');
    text += '~';
    if (!line.description.isNull())
        text += fieldText(line.description.toString(), '/');
}

// Room for a usual detail line, so that it is built without growing.
constexpr qsizetype LineRoom = 128;

} // namespace

OrderFileWriter::OrderFileWriter(db::Database &local, bool overrideOtherFields, QString orderCreationSortBy)
    : m_local(local)
    , m_overrideOtherFields(overrideOtherFields)
    , m_orderCreationSortBy(std::move(orderCreationSortBy))
{
}

QString OrderFileWriter::fileName(qint32 salesmanNumber, bool posMode, const QDateTime &now)
{
    return conv::zeroPad(QVariant(salesmanNumber), 6) + (posMode ? ".1." : ".0.") +
           now.toString(QStringLiteral("yyyyMMdd")) + '.' + now.toString(QStringLiteral("HHmmss")) +
           QStringLiteral(".rmt");
}

QString OrderFileWriter::plainNumber(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (valueKind(value)) {
    case ValueKind::Bool:
    case ValueKind::Signed:
        return QString::number(value.toLongLong());
    case ValueKind::Unsigned:
        return QString::number(value.toULongLong());
    default:
        break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    if (d == std::trunc(d) && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    // The shortest plain text that reads back as the same number is its form at 15 significant
    // digits whenever it has at most 15 of them (a normal double is closer to it than half a unit
    // of the 15th digit); found without the slow exact rounding.
    if (std::isfinite(d) && std::abs(d) >= std::numeric_limits<double>::min()) {
        char buffer[400];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
        if (error == std::errc()) {
            int digits = 0;
            for (const char *c = buffer; c != end; ++c) {
                if (*c >= '0' && *c <= '9' && (digits > 0 || *c != '0'))
                    ++digits;
            }
            if (digits <= 15)
                return QString::fromLatin1(buffer, end - buffer);
        }
    }
    // The shortest form at 15 significant digits has no trailing zeros; only an exponent
    // form needs spelling out.
    const QString shortest = QString::number(d, 'g', 15);
    if (!shortest.contains('e'))
        return shortest;
    const DecimalText t = DecimalText::at15(d);
    QString digits = QString::fromLatin1(t.digits);
    int exponent = t.exponent;
    while (digits.size() > 1 && digits.startsWith('0'))
        digits.remove(0, 1);
    while (exponent < 0 && digits.size() > 1 && digits.endsWith('0')) {
        digits.chop(1);
        ++exponent;
    }
    if (digits.isEmpty() || digits == QLatin1String("0"))
        return QStringLiteral("0");
    QString text;
    if (exponent >= 0) {
        text = digits + QString(exponent, '0');
    } else {
        const int point = int(digits.size()) + exponent;
        text = point > 0 ? digits.left(point) + '.' + digits.mid(point) : "0." + QString(-point, '0') + digits;
    }
    return t.negative ? '-' + text : text;
}

QString OrderFileWriter::headerLine(const QVariant &customerNumber, const QVariant &orderNumber,
                                    const QVariant &message)
{
    const QString text = message.isNull() ? QStringLiteral(" ") : fieldText(message.toString(), '.');
    return 'H' + numberField(customerNumber) + '~' + numberField(orderNumber) + '~' + text;
}

OrderFileWriter::DetailLines OrderFileWriter::detailLines(const OrderFileLine &line, bool overrideOtherFields)
{
    DetailLines lines;
    const QString flags = changeFlags(line.location);
    QString leading;
    leading.reserve(LineRoom);
    appendLeadingFields(leading, line);
    lines.full.reserve(leading.size() + LineRoom);
    lines.full += leading;
    appendLongFields(lines.full, line, flags);
    if (overrideOtherFields && flags != QLatin1String("0000") && flags != QLatin1String("1000")) {
        lines.written = lines.full;
    } else {
        lines.written = std::move(leading);
        lines.written +=
            overrideOtherFields && flags == QLatin1String("1000") ? QLatin1String("1000") : QLatin1String("0000");
    }
    return lines;
}

QString OrderFileWriter::fullDetailLine(const OrderFileLine &line)
{
    const QString flags = changeFlags(line.location);
    QString text;
    text.reserve(LineRoom);
    appendLeadingFields(text, line);
    appendLongFields(text, line, flags);
    return text;
}

QString OrderFileWriter::lineColumns()
{
    return QStringLiteral("Item_Number, Quantity_Ordered, Delivery_Code, Price, Taxable, Location, Pack, Size, "
                          "Description");
}

OrderFileLine OrderFileWriter::lineAt(const db::Statement &st)
{
    return {st.value(0), st.value(1), st.value(2), st.value(3), st.value(4),
            st.value(5), st.value(6), st.value(7), st.value(8)};
}

QString OrderFileWriter::detailOrdering() const
{
    static const QString fallback = QStringLiteral("sales_category, price_class, description");
    if (m_orderCreationSortBy.trimmed().isEmpty())
        return fallback;
    QStringList columns;
    for (const db::FieldDef &f : m_local.fields(QStringLiteral("Order_Detail")))
        columns << f.name;
    if (!OptionsLoader::isValidSortOrder(m_orderCreationSortBy, columns))
        return fallback;
    // Rebuilt from its checked parts, each column name quoted.
    QStringList terms;
    for (const QString &part : m_orderCreationSortBy.split(',')) {
        const QStringList words = part.simplified().split(' ');
        QString term = db::Database::quoteIdentifier(words.first());
        if (words.size() > 1)
            term += ' ' + words.at(1).toUpper();
        terms << term;
    }
    return terms.join(QStringLiteral(", "));
}

qint64 OrderFileWriter::unsentCount(db::Database &local)
{
    return local.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE ") + unsentCondition()).toLongLong();
}

OrderFileResult OrderFileWriter::write(const QString &folder, const QString &fileName, const OrderFilter &take)
{
    OrderFileResult result;
    db::Database &conn = m_local;
    db::Statement headers(conn, QStringLiteral("SELECT Order_Number, C_Number, Message FROM Order_Header WHERE ") +
                                    unsentCondition());
    const int cOrder = column(headers, "Order_Number"), cCustomer = column(headers, "C_Number"),
              cMessage = column(headers, "Message");
    // The next unsent order that the filter lets into the file.
    auto nextOrder = [&] {
        while (headers.step()) {
            if (!take || take(headers.value(cOrder).toLongLong()))
                return true;
        }
        return false;
    };
    if (!nextOrder())
        return result; // no unsent order to write now: no file

    result.noOrders = false;
    result.fileName = fileName;
    result.path = folder + fileName;
    if (!QFileInfo(folder).isDir())
        throw AppError(AppError::PathNotFound,
                       QStringLiteral("Path not found: the folder of the order file, ") +
                           QDir::toNativeSeparators(folder),
                       folder);
    WholeFileWriter file(result.path, QStringLiteral("The order file"), WholeFileWriter::Naming::New);

    db::Statement customer(conn, QStringLiteral("SELECT 1 FROM Customer WHERE C_Number = ?"), {QVariant()},
                           db::Statement::Reuse::No);
    db::Statement lines(conn,
                        QStringLiteral("SELECT ") + lineColumns() +
                            QStringLiteral(" FROM Order_Detail WHERE Order_Number = ? ORDER BY ") + detailOrdering(),
                        {QVariant()});
    Cp1252Encoder encoder;
    QByteArray buffer;
    auto put = [&](const QString &text) {
        buffer += encoder.encode(text);
        buffer += "\r\n";
        if (buffer.size() > (1 << 16)) {
            file.write(buffer);
            buffer.clear();
        }
    };

    do {
        const QVariant orderNumber = headers.value(cOrder);
        const QVariant customerNumber = headers.value(cCustomer);
        customer.bind({customerNumber});
        if (!customer.step()) {
            result.leftOut.append({orderNumber.toLongLong(), customerNumber});
            continue;
        }
        const QString header = headerLine(customerNumber, orderNumber, headers.value(cMessage));
        put(header);
        // What this file says of the order, so that a later change of it can be told.
        OrderFingerprint print;
        print.setHeader(header);
        // createOrderDetail
        lines.bind({orderNumber});
        while (lines.step()) {
            // Each field formatted once, for the line as written and the full line alike.
            DetailLines l = detailLines(lineAt(lines), m_overrideOtherFields);
            put(l.written);
            print.addLine(std::move(l.full));
        }
        ++result.totalSent;
        result.sentOrders.append(orderNumber.toLongLong());
        result.fingerprints.insert(orderNumber.toLongLong(), print.result());
    } while (nextOrder());
    put(QStringLiteral("EOF"));
    file.write(buffer);
    // An order file never replaces another (another copy of the program may have sent within
    // the same second): the next free second names it.
    for (int tries = 0; !file.commitNew(result.path); ++tries) {
        const QString next = OrderFileName::nextSecond(result.fileName);
        if (next.isEmpty() || tries >= MaxNameTries)
            throw AppError(AppError::FileAlreadyExists,
                           QStringLiteral("File already exists: the order file ") +
                               QDir::toNativeSeparators(result.path),
                           result.path);
        result.fileName = next;
        result.path = folder + next;
    }
    return result;
}

} // namespace tarvonel
