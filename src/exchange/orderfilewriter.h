#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace tarvonel {

namespace db {
class Database;
class Statement;
} // namespace db

// An order left out of the order file because its customer is not in the local Customer table.
struct LeftOutOrder {
    qint64 orderNumber = 0;
    QVariant customerNumber;
};

// What one writing of the order file did.
struct OrderFileResult {
    bool noOrders = true;        // no unsent order: no file was made
    QString fileName;            // the name the file took (a later second when the one asked for was taken)
    QString path;                // folder and file name of the file written
    qint32 totalSent = 0;        // orders written
    QList<qint64> sentOrders;    // their order numbers
    QList<LeftOutOrder> leftOut; // unsent orders whose customer is missing

    // What the file says of each order written (OrderFingerprint).
    QHash<qint64, QByteArray> fingerprints;
};

// The fields of one order line that its line in the file is built from.
struct OrderFileLine {
    QVariant itemNumber, quantityOrdered, deliveryCode, price, taxable, location, pack, size, description;
};

// Writes the order transmission file: a header line per unsent order whose customer is in
// the local Customer table, its detail lines, then "EOF"; Windows-1252 bytes, CR LF line
// ends. The file is written under a temporary name in the same folder and takes its name
// only when complete, and never replaces a file: where the name is taken it takes the next
// free second in the name. A failure leaves no file.
class OrderFileWriter {
public:
    OrderFileWriter(db::Database &local, bool overrideOtherFields, QString orderCreationSortBy);

    // Salesperson number padded to 6, "1"/"0" for point of sale, date, time, "rmt".
    static QString fileName(qint32 salesmanNumber, bool posMode, const QDateTime &now);

    // Says whether an unsent order goes into the file now; false leaves it out, unsent, for a
    // later send. Asked before the order's lines are read.
    using OrderFilter = std::function<bool(qint64 orderNumber)>;

    // createOrderFile: the unsent orders (those the filter lets through, when there is one) into
    // folder + fileName, or the next free second's name when a file has that name (the result
    // says which). No order let through makes no file. Throws AppError on failure.
    OrderFileResult write(const QString &folder, const QString &fileName, const OrderFilter &take = {});
    // How many orders write() would consider: the unsent orders, whether or not their customer
    // is there.
    static qint64 unsentCount(db::Database &local);

    // The text of a header line, without the line end.
    static QString headerLine(const QVariant &customerNumber, const QVariant &orderNumber, const QVariant &message);
    // A detail line with every field a line can carry: the long form, its change flags as stored.
    static QString fullDetailLine(const OrderFileLine &line);
    // Both of one order line, each field formatted once: the line as the file writes it (without
    // the line end) and its full line.
    struct DetailLines {
        QString written, full;
    };
    static DetailLines detailLines(const OrderFileLine &line, bool overrideOtherFields);
    // The Order_Detail columns a line is built from, in the order of OrderFileLine, and the line
    // at the current row of a statement that selects them first.
    static QString lineColumns();
    static OrderFileLine lineAt(const db::Statement &st);
    // A number in its plain text form: no padding or separators, no trailing zeros, a point.
    static QString plainNumber(const QVariant &value);
    // The ORDER BY list of the detail lines: the option when it is a list of Order_Detail
    // columns with optional directions, else sales category, price class, description.
    QString detailOrdering() const;

private:
    db::Database &m_local;
    bool m_overrideOtherFields;
    QString m_orderCreationSortBy;
};

} // namespace tarvonel
