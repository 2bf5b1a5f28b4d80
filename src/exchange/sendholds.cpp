#include "exchange/sendholds.h"

#include "exchange/messagelist.h"
#include "platform/apperror.h"
#include "platform/files/openfilelimit.h"
#include "platform/files/wholefilelock.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace tarvonel {

SendHolds::SendHolds(QString dataPath) : m_dataPath(std::move(dataPath))
{
    // A send may hold thousands of orders, past the usual soft limit of open files (1024): the
    // limit is raised to the hard one before room() counts what is left under it.
    OpenFileLimit::raise();
}

qint64 SendHolds::room()
{
    return std::max<qint64>(0, OpenFileLimit::room() - SpareFiles);
}

QString SendHolds::tooManyText(qint64 orders, qint64 room)
{
    return QStringLiteral("%1 unsent orders are more than one send can hold open on this computer (at most %2). "
                          "Nothing was sent and no order was changed. Ask for the computer's limit on open files "
                          "(ulimit -n) to be raised, then send again.")
        .arg(orders)
        .arg(room);
}

bool SendHolds::take(qint64 orderNumber)
{
    if (m_held.count(orderNumber) != 0)
        return true;
    OrderRecordLock hold;
    try {
        hold.acquire(m_dataPath, orderNumber);
    } catch (const AppError &e) {
        if (e.number() != AppError::Locked)
            throw;
        if (!m_leftOpen.contains(orderNumber))
            m_leftOpen.append(orderNumber);
        return false;
    }
    m_held.emplace(orderNumber, std::move(hold));
    return true;
}

void SendHolds::release(qint64 orderNumber)
{
    m_held.erase(orderNumber);
}

void SendHolds::releaseOrders()
{
    m_held.clear();
}

void SendHolds::holdFile(const QString &path)
{
    // A file that cannot be held goes unheld: the send itself does not depend on it.
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
        WholeFileLock::tryExclusive(file->handle()) == WholeFileLock::Result::Locked)
        m_file = std::move(file);
}

bool SendHolds::fileHeld(const QString &path)
{
    // Only a lock taken here tells that no send holds the file; a file that cannot be opened or
    // whose lock cannot be tested may be another send's, and stays.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    return WholeFileLock::tryExclusive(file.handle()) != WholeFileLock::Result::Locked;
}

QString SendHolds::leftOpenText(const QList<qint64> &leftOpen)
{
    if (leftOpen.isEmpty())
        return {};
    return QString::number(leftOpen.size()) +
           QStringLiteral(" order(s) not in this send (open or being sent in another copy of the program): ") +
           numbersText(leftOpen) + QStringLiteral(".");
}

QString SendHolds::keptOpenText(const QList<qint64> &leftOpen)
{
    if (leftOpen.isEmpty())
        return {};
    return QString::number(leftOpen.size()) +
           QStringLiteral(" order(s) open in another copy of the program were not deleted (") + numbersText(leftOpen) +
           QStringLiteral(").");
}

QString SendHolds::numbersText(const QList<qint64> &orders)
{
    QStringList numbers;
    for (qint64 order : orders)
        numbers << QString::number(order);
    return MessageList::text(numbers);
}

} // namespace tarvonel
