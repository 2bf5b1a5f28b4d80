#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvonel {

namespace db {
class Database;
}
class SendHolds;

// The journal beside the data of order files delivered whose orders are not yet marked
// transmitted. A send records the file's name and its orders, each with the fingerprint of what
// the file said of it, as soon as the file is delivered, marks the orders and then removes the
// entry; a marking that fails (another copy holds the local database past the wait) or never
// happens (the program ended) leaves the entry, and the next send or start marks its orders
// before anything is written, so they never go again. It marks only an order that is still
// unsent and unchanged since its delivery: a changed order stays unsent and goes with its
// change, an invoiced or deleted one is left as it is.
// Each entry is a file of its own in the data folder's "Delivered" folder, so that copies of
// the program sharing the folder never write into one another's entries.
class DeliveryJournal {
public:
    explicit DeliveryJournal(QString dataPath);

    // One delivered file: its name and its orders.
    struct Entry {
        QString path; // the entry's own file
        QString fileName;
        QList<qint64> orders;
        // What the file said of each order (OrderFingerprint); none in an entry written before
        // the journal kept them.
        QHash<qint64, QByteArray> fingerprints;
        // False when the entry could not be read whole: it is left as it is for the next chance.
        bool readable = true;
    };

    // What a replay did and left.
    struct Replay {
        QList<qint64> waiting;       // held by another copy or not written yet: still in the journal
        QList<qint64> changed;       // changed since their delivery: left unsent, to go again
        QList<qint64> leftAsTheyAre; // invoiced or deleted since their delivery
        QStringList unreadable;      // entries that could not be read, kept (their paths)

        // The lines a send's box gives of it; empty when there is nothing to say.
        QString text() const;
    };

    // Records that the order file `fileName` holding `orders` was delivered, with what it said of
    // each; returns the entry's path. Throws AppError when the entry cannot be written.
    QString record(const QString &fileName, const QList<qint64> &orders, const QHash<qint64, QByteArray> &fingerprints);
    // Removes an entry once its orders are marked.
    static void remove(const QString &entryPath);
    // The entries waiting, oldest name first.
    QList<Entry> entries() const;

    // Settles every entry: marks its orders transmitted that still read unsent and unchanged,
    // each under its hold, and removes the entries that have nothing left to mark; an entry whose
    // orders another copy holds keeps those (all of them when the database cannot be written;
    // the error is not thrown: the entries stay for the next chance). An order of an entry
    // written before fingerprints were kept is marked while it still reads unsent.
    Replay replay(db::Database &local, SendHolds &holds);

    QString folder() const;

private:
    static void writeEntry(const Entry &entry, bool replace);
    static Entry readEntry(const QString &path);

    QString m_dataPath;
};

} // namespace tarvonel
