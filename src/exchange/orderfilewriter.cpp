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
#include <cmath>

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

// The fields every detail line begins with, up to its change flags: item, quantity, delivery
// code, price and taxable, each followed by "~".
QString leadingFields(const OrderFileLine &line)
{
    const QString size = line.size.isNull() ? QString() : line.size.toString();
    QString code = line.deliveryCode.isNull() ? QString() : line.deliveryCode.toString();
    if (code != QLatin1String("D") && code != QLatin1String("N") && code != QLatin1String("U") &&
        code != QLatin1String("F"))
        code = QStringLiteral(" ");
    else if (code == QLatin1String("U") && size == QLatin1String("**DEL**"))
        code = QStringLiteral("V");
    const QString taxable = conv::toBool(line.taxable) ? QStringLiteral("T") : QStringLiteral(" ");
    return 'D' + numberField(line.itemNumber) + '~' + numberField(line.quantityOrdered) + '~' + code + '~' +
           numberField(line.price) + '~' + taxable + '~';
}

// The long form's last fields: the change flags, pack, size and description.
QString longFields(const OrderFileLine &line, const QString &flags)
{
    const QString size = line.size.isNull() ? QString() : line.size.toString();
    const QString description = line.description.isNull() ? QString() : line.description.toString();
    return fieldText(flags, ' ', false) + '~' + numberField(line.pack) + '~' + fieldText(size, '/') + '~' +
           fieldText(description, '/');
}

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

QString OrderFileWriter::detailLine(const OrderFileLine &line, bool overrideOtherFields)
{
    const QString flags = changeFlags(line.location);
    if (!overrideOtherFields || flags == QLatin1String("0000"))
        return leadingFields(line) + QStringLiteral("0000");
    if (flags == QLatin1String("1000"))
        return leadingFields(line) + QStringLiteral("1000");
    return leadingFields(line) + longFields(line, flags);
}

QString OrderFileWriter::fullDetailLine(const OrderFileLine &line)
{
    return leadingFields(line) + longFields(line, changeFlags(line.location));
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
            const OrderFileLine l = lineAt(lines);
            put(detailLine(l, m_overrideOtherFields));
            print.addLine(fullDetailLine(l));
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
