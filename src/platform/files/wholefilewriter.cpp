#include "platform/files/wholefilewriter.h"

#include "platform/apperror.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvonel {

namespace {

// The process's file mode creation mask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    return 022;
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString &path, const QString &what, Naming naming)
    : m_naming(naming)
    , m_save(path)
    , m_path(path)
    , m_what(what)
{
    if (m_naming == Naming::Replace) {
        if (!m_save.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw AppError(AppError::PermissionDenied,
                           QStringLiteral("%1 %2 could not be created: %3")
                               .arg(m_what, QDir::toNativeSeparators(m_path), m_save.errorString()),
                           m_path);
        return;
    }
    // A temporary name beside the file, which no other writer can have chosen.
    QByteArray name = QFile::encodeName(path) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("%1 %2 could not be created: %3")
                           .arg(m_what, QDir::toNativeSeparators(m_path), qt_error_string(errno)),
                       m_path);
    m_tempPath = QFile::decodeName(name);
    // mkostemp makes the file readable by its owner alone: it gets the permissions any new file
    // of the program gets, so that the office reading the folder can read it.
    ::fchmod(fd, 0666 & ~processUmask());
    if (!m_temp.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(name.constData());
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("%1 %2 could not be created: %3")
                           .arg(m_what, QDir::toNativeSeparators(m_path), m_temp.errorString()),
                       m_path);
    }
}

WholeFileWriter::~WholeFileWriter()
{
    if (m_naming == Naming::New && !m_tempPath.isEmpty()) {
        m_temp.close();
        ::unlink(QFile::encodeName(m_tempPath).constData());
    }
}

QFileDevice &WholeFileWriter::file()
{
    return m_naming == Naming::Replace ? static_cast<QFileDevice &>(m_save) : m_temp;
}

const QFileDevice &WholeFileWriter::file() const
{
    return m_naming == Naming::Replace ? static_cast<const QFileDevice &>(m_save) : m_temp;
}

AppError WholeFileWriter::failure() const
{
    // A full disk has a number of its own.
    return AppError(file().error() == QFileDevice::ResourceError ? AppError::DiskFull : AppError::FileAccess,
                    QStringLiteral("%1 %2 could not be written: %3")
                        .arg(m_what, QDir::toNativeSeparators(m_path), file().errorString()),
                    m_path);
}

AppError WholeFileWriter::failure(const QString &path, int error) const
{
    return AppError(error == ENOSPC ? AppError::DiskFull : AppError::FileAccess,
                    QStringLiteral("%1 %2 could not be written: %3")
                        .arg(m_what, QDir::toNativeSeparators(path), qt_error_string(error)),
                    path);
}

void WholeFileWriter::write(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file().write(data + done, size - done);
        if (n <= 0)
            throw failure();
        done += n;
    }
    m_written += done;
}

void WholeFileWriter::commit()
{
    if (!m_save.commit())
        throw failure();
}

bool WholeFileWriter::commitNew(const QString &path)
{
    if (m_tempPath.isEmpty())
        throw failure(path, EBADF); // named already
    // Every byte on the disk before the file is seen under its name.
    if (::fsync(m_temp.handle()) != 0)
        throw failure(m_path, errno);
    const QByteArray from = QFile::encodeName(m_tempPath);
    const QByteArray to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST)
            return false;
        if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
            throw failure(path, error);
        // A file system without a rename that refuses to replace: a hard link never replaces.
        if (::link(from.constData(), to.constData()) != 0) {
            if (errno == EEXIST)
                return false;
            throw failure(path, errno);
        }
        ::unlink(from.constData());
    }
    m_temp.close();
    m_tempPath.clear();
    m_path = path;
    return true;
}

} // namespace tarvonel
