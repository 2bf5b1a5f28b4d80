#pragma once

#include "orders/orderrecordlock.h"

#include <QFile>
#include <QList>
#include <QString>
#include <map>
#include <memory>

namespace tarvonel {

// The holds one send of the orders (or one purge or delete of orders) takes on the orders it
// deletes, writes and marks, the same hold the order screen keeps on an open order: an order that
// another copy of the program holds is left as it is and remembered here. Every hold ends with
// this object. Each hold keeps a file open: the process's limit on open files is raised as far
// as it goes when the holds begin, and a send asks first whether all its orders can be held.
class SendHolds {
public:
    explicit SendHolds(QString dataPath);

    // Files a send needs open beside its holds: databases and their journals, the order file,
    // the transfer, and what the program keeps open anyway.
    static constexpr qint64 SpareFiles = 64;
    // How many more orders can be held at once, SpareFiles files kept to spare.
    static qint64 room();

    // Takes the order's hold, or finds it already taken here; false when another copy holds the
    // order (it joins leftOpen()). A lock file that cannot be made is a file error.
    bool take(qint64 orderNumber);
    // Lets the order go (after it was deleted).
    void release(qint64 orderNumber);
    // Lets every order go once the work that needed them is committed, before a closing box waits
    // (a program ended there leaves no hold file of an order that is gone); the order file stays
    // held and leftOpen() stays as it is.
    void releaseOrders();
    // Holds the order file this send writes in the data folder until the send ends, so that
    // another copy's clean-up before its own send leaves it where the transfer finds it.
    void holdFile(const QString &path);
    // Whether another send holds the order file at `path`, or may (the file cannot be opened or
    // its lock tested): a clean-up leaves it. False for a file that is not there.
    static bool fileHeld(const QString &path);

    // The orders left because another copy held them, each once, in the order they were met.
    const QList<qint64> &leftOpen() const { return m_leftOpen; }

    // The text saying how many orders were left out of a send because another copy holds them
    // (open on its screen, or in its own send), and which; empty when none was.
    static QString leftOpenText(const QList<qint64> &leftOpen);
    // The same for orders left undeleted.
    static QString keptOpenText(const QList<qint64> &leftOpen);
    // The text refusing a send of more orders than can be held at once.
    static QString tooManyText(qint64 orders, qint64 room);
    // Order numbers as a message names them (MessageList): "815, 816"; past the first ten, how
    // many more ("..., 824 and 865 more").
    static QString numbersText(const QList<qint64> &orders);

private:
    QString m_dataPath;
    std::map<qint64, OrderRecordLock> m_held;
    QList<qint64> m_leftOpen;
    std::unique_ptr<QFile> m_file; // the order file held, open
};

} // namespace tarvonel
