#include "orders/orderrecordlock.h"

#include "platform/apperror.h"
#include "platform/files/openfilelimit.h"
#include "platform/files/wholefilelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvonel {

namespace {

[[noreturn]] void throwFileError(int err, const QString &path)
{
    throw AppError(AppError::FileAccess,
                   QStringLiteral("Path/File access error (%1)").arg(QString::fromLocal8Bit(std::strerror(err))), path);
}

} // namespace

OrderRecordLock::~OrderRecordLock()
{
    release();
}

OrderRecordLock::OrderRecordLock(OrderRecordLock &&other) noexcept
    : m_fd(other.m_fd)
    , m_order(other.m_order)
    , m_path(std::move(other.m_path))
{
    other.m_fd = -1;
    other.m_order = 0;
}

OrderRecordLock &OrderRecordLock::operator=(OrderRecordLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        m_order = other.m_order;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
        other.m_order = 0;
    }
    return *this;
}

QString OrderRecordLock::lockPath(const QString &dataPath, qint64 orderNumber)
{
    return dataPath + QStringLiteral("Locks/Order_%1.lck").arg(orderNumber);
}

QString OrderRecordLock::lockedText(qint64 orderNumber)
{
    return QStringLiteral("Couldn't update; order %1 is open in another copy of the program.").arg(orderNumber);
}

void OrderRecordLock::acquire(const QString &dataPath, qint64 orderNumber)
{
    const QString path = lockPath(dataPath, orderNumber);
    // The order held already stays held: letting go first would let another copy take it.
    if (m_fd >= 0 && m_order == orderNumber && m_path == path)
        return;
    release();
    const QByteArray native = QFile::encodeName(path);
    // A holder removes its file while still holding it; a file opened just before that removal is
    // found stale after locking and is opened again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EMFILE) {
            // Every hold keeps its file open, and a holder of many orders (a send, a change of
            // several orders) may pass the soft limit of open files: raised once to the hard one.
            if (OpenFileLimit::raise())
                fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            else
                errno = EMFILE;
        }
        if (fd < 0 && errno == ENOENT) {
            // The first lock in this data folder: its Locks folder is made.
            QDir().mkpath(QFileInfo(path).absolutePath());
            fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        }
        if (fd < 0)
            throwFileError(errno, path);
        const WholeFileLock::Result locked = WholeFileLock::tryExclusive(fd);
        if (locked != WholeFileLock::Result::Locked) {
            const int err = errno;
            ::close(fd);
            if (locked == WholeFileLock::Result::Held)
                throw AppError(AppError::Locked, lockedText(orderNumber), path);
            throwFileError(err, path);
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(native.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino) {
            m_fd = fd;
            m_order = orderNumber;
            m_path = path;
            return;
        }
        ::close(fd);
    }
    throw AppError(AppError::Locked, lockedText(orderNumber), path);
}

void OrderRecordLock::release()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_order = 0;
    m_path.clear();
}

} // namespace tarvonel
