#pragma once

#include <QList>
#include <QString>

namespace tarvonel {

namespace db {
class Database;
}
class SendHolds;

// The journal beside the data of order files delivered whose orders are not yet marked
// transmitted. A send records the file's name and its orders as soon as the file is delivered,
// marks the orders and then removes the entry; a marking that fails (another copy holds the
// local database past the wait) or never happens (the program ended) leaves the entry, and the
// next send or start marks its orders before anything is written, so they never go again.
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
    };

    // Records that the order file `fileName` holding `orders` was delivered; returns the entry's
    // path. Throws AppError when the entry cannot be written.
    QString record(const QString &fileName, const QList<qint64> &orders);
    // Removes an entry once its orders are marked.
    static void remove(const QString &entryPath);
    // The entries waiting, oldest name first.
    QList<Entry> entries() const;

    // Marks the orders of every entry transmitted, each under its hold, and removes the entries
    // whose orders are all marked; an entry whose orders another copy holds keeps those. Returns
    // the orders still waiting to be marked (all of them when the database cannot be written;
    // the error is not thrown: the entries stay for the next chance).
    QList<qint64> replay(db::Database &local, SendHolds &holds);

    QString folder() const;

private:
    static void writeEntry(const QString &path, const QString &fileName, const QList<qint64> &orders, bool replace);
    static Entry readEntry(const QString &path);

    QString m_dataPath;
};

} // namespace tarvonel
