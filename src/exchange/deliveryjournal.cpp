#include "exchange/deliveryjournal.h"

#include "exchange/messagelist.h"
#include "exchange/orderfingerprint.h"
#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/files/wholefilewriter.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>

namespace tarvonel {

namespace {

const QString EntrySuffix = QStringLiteral(".orders");
// An entry that cannot be read is set aside under its name and this, once it has been said.
const QString UnreadableSuffix = QStringLiteral(".unreadable");
// The length of an order's fingerprint in the journal: a SHA-256 digest in hexadecimal.
constexpr qsizetype FingerprintLength = 64;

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
    // Every line ends in its line end: an entry cut short (the last line without one) may have
    // lost digits of its last order number.
    const bool whole = content.endsWith('\n');
    if (whole)
        lines.removeLast();
    entry.fileName = QString::fromUtf8(lines.value(0).trimmed());
    // Every line names an order, every one with its fingerprint or (an entry written before the
    // journal kept them) none; a line that does not makes the whole entry unreadable: which
    // orders it stood for, and as what, cannot be told. The orders of the lines that can be
    // read are kept all the same, to be named.
    bool readable = whole && !entry.fileName.isEmpty();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(' ');
        bool ok = false;
        const qint64 order = fields.value(0).toLongLong(&ok);
        if (!ok || fields.size() > 2 || (i == lines.size() - 1 && !whole)) {
            readable = false;
            continue;
        }
        entry.orders.append(order);
        if (fields.size() == 2) {
            const QByteArray &print = fields[1];
            if (print.size() != FingerprintLength || QByteArray::fromHex(print).toHex() != print.toLower())
                readable = false;
            else
                entry.fingerprints.insert(order, print);
        }
    }
    if (!entry.fingerprints.isEmpty() && entry.fingerprints.size() != entry.orders.size())
        readable = false; // some lines with a fingerprint, some without
    entry.readable = readable;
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

bool DeliveryJournal::isEmpty() const
{
    return QDir(folder()).entryList({QStringLiteral("*") + EntrySuffix}, QDir::Files).isEmpty();
}

DeliveryJournal::Replay DeliveryJournal::unsettled() const
{
    Replay waiting;
    for (const Entry &entry : entries())
        waiting.waiting += entry.orders;
    return waiting;
}

DeliveryJournal::Replay DeliveryJournal::settle(const QString &localDatabasePath, SendHolds &holds)
{
    if (isEmpty())
        return {};
    try {
        db::Database local = db::Database::open(localDatabasePath);
        return replay(local, holds);
    } catch (const AppError &) {
        return unsettled(); // the entries stay for the next chance
    }
}

namespace {

// The send status of an order as a replay tells it.
enum class Status { Gone, Unsent, Marked, Other };

// The statements a replay reads and marks orders with, prepared once for an entry.
class StoredOrders {
public:
    explicit StoredOrders(db::Database &local)
        : m_status(local,
                   QStringLiteral("SELECT CASE WHEN Invoice_Number < 1 THEN 0 WHEN Invoice_Number = 1 THEN 1 "
                                  "ELSE 2 END FROM Order_Header WHERE Order_Number = ?"),
                   {QVariant()})
        , m_mark(local,
                 QStringLiteral("UPDATE Order_Header SET Invoice_Number = 1 WHERE Order_Number = ? AND "
                                "Invoice_Number < 1"),
                 {QVariant()})
        , m_fingerprints(local)
    {
    }

    Status status(qint64 order)
    {
        m_status.bind({order});
        if (!m_status.step())
            return Status::Gone;
        const int status = m_status.value(0).toInt();
        while (m_status.step()) {}
        switch (status) {
        case 0:
            return Status::Unsent;
        case 1:
            return Status::Marked;
        default:
            return Status::Other; // invoiced, or a status no send gives
        }
    }
    QByteArray fingerprint(qint64 order) { return m_fingerprints.of(order); }
    void mark(qint64 order)
    {
        m_mark.bind({order});
        m_mark.run();
    }

private:
    db::Statement m_status, m_mark;
    OrderFingerprint::Reader m_fingerprints;
};

} // namespace

void DeliveryJournal::setAside(const QString &entryPath)
{
    const QString aside = entryPath + UnreadableSuffix;
    QFile::remove(aside);
    QFile::rename(entryPath, aside);
}

DeliveryJournal::Replay DeliveryJournal::replay(db::Database &local, SendHolds &holds)
{
    Replay done;
    for (const Entry &entry : entries()) {
        if (!entry.readable) {
            // Said once, then set aside, kept for whoever looks into it: what it stood for cannot
            // be told, and it would only be said again at every send.
            done.unreadable.append(entry);
            setAside(entry.path);
            continue;
        }
        Entry left = entry; // the orders still to be marked later
        left.orders.clear();
        QList<qint64> changed, leftAsTheyAre, marked;
        try {
            StoredOrders stored(local);
            db::Transaction transaction(local);
            for (qint64 order : entry.orders) {
                if (!holds.take(order)) {
                    left.orders << order;
                    continue;
                }
                switch (stored.status(order)) {
                case Status::Marked:
                    holds.release(order); // nothing to do for it: its hold is not kept
                    break;
                case Status::Gone:
                case Status::Other:
                    leftAsTheyAre << order;
                    holds.release(order);
                    break;
                case Status::Unsent: {
                    const QByteArray delivered = entry.fingerprints.value(order);
                    if (!delivered.isEmpty() && stored.fingerprint(order) != delivered) {
                        changed << order; // held on: the send that follows writes it
                        break;
                    }
                    stored.mark(order);
                    marked << order;
                    break;
                }
                }
            }
            transaction.commit();
        } catch (const AppError &) {
            for (qint64 order : entry.orders)
                holds.release(order);
            done.waiting += entry.orders; // the entry stays for the next chance
            continue;
        }
        // Marked and committed: no other copy can take them for unsent any more.
        for (qint64 order : marked)
            holds.release(order);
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
    for (const Entry &entry : unreadable) {
        QString text = QStringLiteral("The record of an earlier delivery ") + QDir::toNativeSeparators(entry.path) +
                       QStringLiteral(" could not be read: which of its orders reached the office in the order file ") +
                       (entry.fileName.isEmpty() ? QStringLiteral("it names") : entry.fileName) +
                       QStringLiteral(" cannot be told here, and they are still marked unsent.");
        if (!entry.orders.isEmpty())
            text += QStringLiteral(" Orders it names: ") + SendHolds::numbersText(entry.orders) + '.';
        text += QStringLiteral(" Ask the office which orders of that file it has, and delete those here (Delete Stray "
                               "Orders) before the next send or update; the others go with the next send. The "
                               "record is kept as ") +
                QDir::toNativeSeparators(entry.path + UnreadableSuffix) + QStringLiteral(".");
        lines << text;
    }
    return lines.join(QStringLiteral("\r\n\r\n"));
}

QString DeliveryJournal::Replay::refusal() const
{
    if (waiting.isEmpty() && unreadable.isEmpty())
        return {};
    QStringList lines;
    if (!waiting.isEmpty())
        lines << QString::number(waiting.size()) +
                     QStringLiteral(" order(s) delivered to the office in an earlier order file could not be marked "
                                    "transmitted yet (") +
                     SendHolds::numbersText(waiting) +
                     QStringLiteral("): another copy of the program has them open, or is using the local data. Close "
                                    "it, then try again.");
    if (!unreadable.isEmpty())
        lines << QStringLiteral("Once the record that could not be read has been seen to, try again.");
    return QStringLiteral("Nothing was done: the orders of an earlier delivery must be settled first, or they would "
                          "reach the office twice.") +
           QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n\r\n"));
}

QString DeliveryJournal::unsettledRefusal(const QString &dataPath)
{
    return DeliveryJournal(dataPath).unsettled().refusal();
}

bool DeliveryJournal::settledShown(const QString &dataPath, const QString &localDatabasePath, Prompts &prompts,
                                   const QString &title)
{
    DeliveryJournal journal(dataPath);
    if (journal.isEmpty())
        return true;
    Replay done;
    {
        SendHolds holds(dataPath);
        done = journal.settle(localDatabasePath, holds);
    }
    const QString refusal = done.refusal();
    const QString text = done.text();
    if (!refusal.isEmpty()) {
        prompts.message(MessageList::paragraphs({refusal, text}), title);
        return false;
    }
    if (!text.isEmpty())
        prompts.message(text, title);
    return true;
}

} // namespace tarvonel
