#include "exchange/deliveryjournal.h"

#include "exchange/transmittedorders.h"
#include "platform/apperror.h"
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

void DeliveryJournal::writeEntry(const QString &path, const QString &fileName, const QList<qint64> &orders,
                                 bool replace)
{
    // The file's name on the first line, then one order number a line.
    QByteArray text = fileName.toUtf8() + '\n';
    for (qint64 order : orders)
        text += QByteArray::number(order) + '\n';
    WholeFileWriter file(path, QStringLiteral("The journal of delivered orders"),
                         replace ? WholeFileWriter::Naming::Replace : WholeFileWriter::Naming::New);
    file.write(text);
    if (replace)
        file.commit();
    else if (!file.commitNew(path))
        throw AppError(AppError::FileAlreadyExists, QStringLiteral("File already exists: ") + path, path);
}

QString DeliveryJournal::record(const QString &fileName, const QList<qint64> &orders)
{
    if (!QDir().mkpath(folder()))
        throw AppError(AppError::PathNotFound,
                       QStringLiteral("Path not found: the journal of delivered orders, ") +
                           QDir::toNativeSeparators(folder()),
                       folder());
    // Another copy may have delivered a file of the same name elsewhere (the output folder and
    // the data folder): its entry is kept and this one takes a number.
    for (int n = 1;; ++n) {
        const QString path = folder() + fileName + (n == 1 ? QString() : '.' + QString::number(n)) + EntrySuffix;
        try {
            writeEntry(path, fileName, orders, false);
            return path;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    const QList<QByteArray> lines = file.readAll().split('\n');
    entry.fileName = QString::fromUtf8(lines.value(0));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        bool ok = false;
        const qint64 order = lines[i].trimmed().toLongLong(&ok);
        if (ok)
            entry.orders.append(order);
    }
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

QList<qint64> DeliveryJournal::replay(db::Database &local, SendHolds &holds)
{
    QList<qint64> waiting;
    for (const Entry &entry : entries()) {
        QList<qint64> unmarked;
        try {
            unmarked = TransmittedOrders(local).markSent(entry.orders, holds);
        } catch (const AppError &) {
            waiting += entry.orders; // the entry stays for the next chance
            continue;
        }
        try {
            if (unmarked.isEmpty())
                remove(entry.path);
            else
                writeEntry(entry.path, entry.fileName, unmarked, true);
        } catch (const AppError &) {
            // The entry as it was: its marked orders are marked again, which changes nothing.
        }
        waiting += unmarked;
    }
    return waiting;
}

} // namespace tarvonel
