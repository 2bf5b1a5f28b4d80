#include "exchange/deliveryjournal.h"

#include "exchange/orderfingerprint.h"
#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/files/wholefilewriter.h"

#include <QDir>
#include <QFile>

namespace tarvonel {

namespace {

const QString EntrySuffix = QStringLiteral(".orders");

} // namespace

DeliveryJournal::DeliveryJournal(QString dataPath) : m_dataPath(std::move(dataPath))
{
}

QString DeliveryJournal::folder() const
{
    return m_dataPath + QStringLiteral("Delivered/");
}

void DeliveryJournal::writeEntry(const Entry &entry, bool replace)
{
    // The file's name on the first line, then one order a line: its number and, after a space,
    // its fingerprint.
    QByteArray text = entry.fileName.toUtf8() + '\n';
    for (qint64 order : entry.orders) {
        text += QByteArray::number(order);
        const QByteArray print = entry.fingerprints.value(order);
        if (!print.isEmpty())
            text += ' ' + print;
        text += '\n';
    }
    WholeFileWriter file(entry.path, QStringLiteral("The journal of delivered orders"),
                         replace ? WholeFileWriter::Naming::Replace : WholeFileWriter::Naming::New);
    file.write(text);
    if (replace)
        file.commit();
    else if (!file.commitNew(entry.path))
        throw AppError(AppError::FileAlreadyExists, QStringLiteral("File already exists: ") + entry.path, entry.path);
}

QString DeliveryJournal::record(const QString &fileName, const QList<qint64> &orders,
                                const QHash<qint64, QByteArray> &fingerprints)
{
    if (!QDir().mkpath(folder()))
        throw AppError(AppError::PathNotFound,
                       QStringLiteral("Path not found: the journal of delivered orders, ") +
                           QDir::toNativeSeparators(folder()),
                       folder());
    Entry entry{{}, fileName, orders, fingerprints, true};
    // Another copy may have delivered a file of the same name elsewhere (the output folder and
    // the data folder): its entry is kept and this one takes a number.
    for (int n = 1;; ++n) {
        entry.path = folder() + fileName + (n == 1 ? QString() : '.' + QString::number(n)) + EntrySuffix;
        try {
            writeEntry(entry, false);
            return entry.path;
        } catch (const AppError &e) {
            if (e.number() != AppError::FileAlreadyExists || n >= 100)
                throw;
        }
    }
}

void DeliveryJournal::remove(const QString &entryPath)
{
    QFile::remove(entryPath);
}

DeliveryJournal::Entry DeliveryJournal::readEntry(const QString &path)
{
    Entry entry;
    entry.path = path;
    entry.readable = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return entry;
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    entry.fileName = QString::fromUtf8(lines.value(0).trimmed());
    if (entry.fileName.isEmpty())
        return entry;
    // Every line names an order, with or without its fingerprint; a line that does not makes the
    // whole entry unreadable: which orders it stood for cannot be told.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(' ');
        bool ok = false;
        const qint64 order = fields.value(0).toLongLong(&ok);
        if (!ok || fields.size() > 2)
            return entry;
        if (fields.size() == 2) {
            const QByteArray &print = fields[1];
            if (print.isEmpty() || QByteArray::fromHex(print).toHex() != print.toLower())
                return entry;
            entry.fingerprints.insert(order, print);
        }
        entry.orders.append(order);
    }
    entry.readable = true;
    return entry;
}

QList<DeliveryJournal::Entry> DeliveryJournal::entries() const
{
    QList<Entry> found;
    const QDir dir(folder());
    for (const QString &name : dir.entryList({QStringLiteral("*") + EntrySuffix}, QDir::Files, QDir::Name))
        found.append(readEntry(dir.filePath(name)));
    return found;
}

namespace {

// The send status of an order as a replay tells it.
enum class Status { Gone, Unsent, Marked, Other };

Status statusOf(db::Database &local, qint64 order)
{
    db::Statement st(local,
                     QStringLiteral("SELECT CASE WHEN Invoice_Number < 1 THEN 0 WHEN Invoice_Number = 1 THEN 1 "
                                    "ELSE 2 END FROM Order_Header WHERE Order_Number = ?"),
                     {order});
    if (!st.step())
        return Status::Gone;
    switch (st.value(0).toInt()) {
    case 0:
        return Status::Unsent;
    case 1:
        return Status::Marked;
    default:
        return Status::Other; // invoiced, or a status no send gives
    }
}

} // namespace

DeliveryJournal::Replay DeliveryJournal::replay(db::Database &local, SendHolds &holds)
{
    Replay done;
    for (const Entry &entry : entries()) {
        if (!entry.readable) {
            done.unreadable << entry.path;
            continue;
        }
        Entry left = entry; // the orders still to be marked later
        left.orders.clear();
        QList<qint64> changed, leftAsTheyAre;
        try {
            db::Transaction transaction(local);
            for (qint64 order : entry.orders) {
                if (!holds.take(order)) {
                    left.orders << order;
                    continue;
                }
                switch (statusOf(local, order)) {
                case Status::Marked:
                    break;
                case Status::Gone:
                case Status::Other:
                    leftAsTheyAre << order;
                    break;
                case Status::Unsent: {
                    const QByteArray delivered = entry.fingerprints.value(order);
                    if (!delivered.isEmpty() && OrderFingerprint::ofStored(local, order) != delivered) {
                        changed << order;
                        break;
                    }
                    local.execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 1 "
                                                 "WHERE Order_Number = ? AND Invoice_Number < 1"),
                                  {order});
                    break;
                }
                }
            }
            transaction.commit();
        } catch (const AppError &) {
            done.waiting += entry.orders; // the entry stays for the next chance
            continue;
        }
        try {
            if (left.orders.isEmpty())
                remove(entry.path);
            else
                writeEntry(left, true);
        } catch (const AppError &) {
            // The entry as it was: its orders are settled again, which changes nothing.
        }
        done.waiting += left.orders;
        done.changed += changed;
        done.leftAsTheyAre += leftAsTheyAre;
    }
    return done;
}

QString DeliveryJournal::Replay::text() const
{
    QStringList lines;
    if (!changed.isEmpty())
        lines << QString::number(changed.size()) +
                     QStringLiteral(" order(s) delivered in an earlier file were changed before they could be marked "
                                    "transmitted: they stay unsent and go again with their changes (") +
                     SendHolds::numbersText(changed) + QStringLiteral(").");
    if (!leftAsTheyAre.isEmpty())
        lines << QString::number(leftAsTheyAre.size()) +
                     QStringLiteral(" order(s) delivered in an earlier file were invoiced or deleted before they "
                                    "could be marked transmitted and were left as they are (") +
                     SendHolds::numbersText(leftAsTheyAre) + QStringLiteral(").");
    for (const QString &path : unreadable)
        lines << QStringLiteral("The record of an earlier delivery ") + QDir::toNativeSeparators(path) +
                     QStringLiteral(" could not be read; it is kept for the next send, and the orders it names may "
                                    "be sent again.");
    return lines.join(QStringLiteral("\r\n\r\n"));
}

} // namespace tarvonel
