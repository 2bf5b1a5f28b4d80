#include "exchange/refillstaging.h"

#include "platform/apperror.h"
#include "platform/files/wholefilelock.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvonel {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Whether the open file is still the one under its name (a holder unlinks it before letting go).
bool stillNamed(int fd, const QString &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(native(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Empties and removes a staging folder whose lock the caller holds: the lock file goes last, so
// a removal cut short leaves a folder the next refill can still recognise and remove.
void removeHeld(const QString &path)
{
    const QString lockFile = path + QLatin1Char('/') + RefillStaging::LockFileName;
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.absoluteFilePath() == QFileInfo(lockFile).absoluteFilePath())
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    ::unlink(native(lockFile).constData());
    QDir().rmdir(path);
}

} // namespace

int RefillStaging::removeAbandoned(const QString &folder)
{
    int removed = 0;
    const QFileInfoList candidates =
        QDir(folder).entryInfoList({FolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &candidate : candidates) {
        const QString path = candidate.absoluteFilePath();
        const QString lockFile = path + QLatin1Char('/') + LockFileName;
        // A folder without a lock file is not one of ours, or one still being made: left alone.
        const int fd = ::open(native(lockFile).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // An empty lock file is one not yet locked by the copy making the folder.
        struct stat info {};
        const bool abandoned = ::fstat(fd, &info) == 0 && info.st_size > 0 &&
                               WholeFileLock::tryExclusive(fd) == WholeFileLock::Result::Locked &&
                               stillNamed(fd, lockFile);
        if (abandoned) {
            removeHeld(path);
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

RefillStaging::RefillStaging(const QString &folder)
{
    removeAbandoned(folder);
    QTemporaryDir made(QDir(folder).filePath(FolderPrefix + QStringLiteral("XXXXXX")));
    if (!made.isValid())
        throw AppError(AppError::PermissionDenied, QStringLiteral("Permission denied"), folder);
    const QString lockFile = made.filePath(LockFileName);
    const int fd = ::open(native(lockFile).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw AppError(AppError::PermissionDenied, QStringLiteral("Permission denied"), lockFile);
    // Held before anything is staged, and marked only once held (with this process's id), so
    // that no other refill takes the folder for abandoned. A folder on a share without record
    // locks is used unheld; no other refill can then remove it.
    if (WholeFileLock::tryExclusive(fd) == WholeFileLock::Result::Locked) {
        const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
        if (::write(fd, id.constData(), size_t(id.size())) != id.size()) {
            ::close(fd);
            throw AppError(AppError::PermissionDenied, QStringLiteral("Permission denied"), lockFile);
        }
    }
    made.setAutoRemove(false);
    m_path = made.path();
    m_lockFd = fd;
}

RefillStaging::~RefillStaging()
{
    removeHeld(m_path);
    ::close(m_lockFd);
}

QString RefillStaging::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

} // namespace tarvonel
