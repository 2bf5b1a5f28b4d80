#include "exchange/routecopyhold.h"

#include "platform/files/wholefilelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvonel {

RouteCopyHold::~RouteCopyHold()
{
    release();
}

QString RouteCopyHold::path(const QString &dataPath)
{
    return dataPath + QStringLiteral("Locks/Route_Copy.lck");
}

void RouteCopyHold::follow(const QString &dataPath, bool routeMode)
{
    const QString wanted = path(dataPath);
    if (!routeMode || (m_fd >= 0 && m_path != wanted))
        release();
    if (!routeMode || m_fd >= 0 || dataPath.isEmpty())
        return;
    QDir().mkpath(QFileInfo(wanted).absolutePath());
    const QByteArray native = QFile::encodeName(wanted);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    // Only copies in route-sales mode lock the file, and all of them share: the lock is there at
    // once. The file itself stays, so that a test finds it.
    if (WholeFileLock::tryShared(fd) != WholeFileLock::Result::Locked) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_path = wanted;
}

void RouteCopyHold::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool RouteCopyHold::heldOn(const QString &localDatabasePath)
{
    const QString file = path(QFileInfo(localDatabasePath).absolutePath() + QLatin1Char('/'));
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    // Asked, not taken: any lock on the file is a copy's hold.
    const bool held = WholeFileLock::mayBeHeld(fd);
    ::close(fd);
    return held;
}

} // namespace tarvonel
