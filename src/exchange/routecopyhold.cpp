#include "exchange/routecopyhold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvonel {

namespace {

// A lock over the whole file, as an open-file-description lock: it belongs to that open
// file (not to the process), so another open of the file in this or any other program tests it.
struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

} // namespace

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
    struct flock lock = wholeFile(F_RDLCK);
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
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
    // Asked, not taken: a lock that would conflict with a write lock is a copy's hold.
    struct flock lock = wholeFile(F_WRLCK);
    int result;
    do {
        result = ::fcntl(fd, F_OFD_GETLK, &lock);
    } while (result != 0 && errno == EINTR);
    ::close(fd);
    return result != 0 || lock.l_type != F_UNLCK;
}

} // namespace tarvonel
