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
class Prompts;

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
        // False when the entry could not be read whole (cut short, a line that names no order, a
        // fingerprint of another length, some orders with one and some without); `orders` holds
        // those of the lines that could be read.
        bool readable = true;
    };

    // What a replay did and left.
    struct Replay {
        QList<qint64> waiting;       // held by another copy or not written yet: still in the journal
        QList<qint64> changed;       // changed since their delivery: left unsent, to go again
        QList<qint64> leftAsTheyAre; // invoiced or deleted since their delivery
        QList<Entry> unreadable;     // entries that could not be read, set aside once met

        // The lines a send's box gives of it; empty when there is nothing to say.
        QString text() const;
        // Why work that takes orders another way than a send (the update from the host, which may
        // begin the route day, and the route upload) must not go on; empty when it may.
        QString refusal() const;
    };

    // Records that the order file `fileName` holding `orders` was delivered, with what it said of
    // each; returns the entry's path. Throws AppError when the entry cannot be written.
    QString record(const QString &fileName, const QList<qint64> &orders, const QHash<qint64, QByteArray> &fingerprints);
    // Removes an entry once its orders are marked.
    static void remove(const QString &entryPath);
    // The entries waiting, oldest name first.
    QList<Entry> entries() const;
    // Whether no entry waits; the entries are not read.
    bool isEmpty() const;

    // Settles every entry: marks its orders transmitted that still read unsent and unchanged,
    // each under its hold, and removes the entries that have nothing left to mark; an entry whose
    // orders another copy holds keeps those (all of them when the database cannot be written;
    // the error is not thrown: the entries stay for the next chance). An order of an entry
    // written before fingerprints were kept is marked while it still reads unsent. Only the holds
    // of orders changed since their delivery are kept (the send that follows writes them); an
    // entry that cannot be read is set aside once it is in the result.
    Replay replay(db::Database &local, SendHolds &holds);
    // The replay against the local database at `localDatabasePath`: nothing when no entry waits;
    // every order of the journal waiting when the database cannot be opened.
    Replay settle(const QString &localDatabasePath, SendHolds &holds);
    // Every order of the entries waiting now, as waiting, without settling them.
    Replay unsettled() const;

    // Before the update from the host or the route upload: settles the journal of the data folder
    // at once and says what it did under `title`; refuses (says so, naming the orders, and returns
    // false) while an entry cannot be settled, so that no order delivered to the office is begun
    // again as route work.
    static bool settledShown(const QString &dataPath, const QString &localDatabasePath, Prompts &prompts,
                             const QString &title);
    // The same refusal for the entries waiting now, without settling them: asked where the update
    // from the host replaces the local tables, for an entry another copy's send wrote since.
    static QString unsettledRefusal(const QString &dataPath);

    QString folder() const;

private:
    static void writeEntry(const Entry &entry, bool replace);
    static Entry readEntry(const QString &path);
    // Moves an entry that could not be read out of the journal, beside it.
    static void setAside(const QString &entryPath);

    QString m_dataPath;
};

} // namespace tarvonel
