#include "platform/files/wholefilewriter.h"

#include "platform/apperror.h"

#include <QDir>

namespace tarvonel {

WholeFileWriter::WholeFileWriter(const QString &path, const QString &what) : m_file(path), m_path(path), m_what(what)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("%1 %2 could not be created: %3")
                           .arg(m_what, QDir::toNativeSeparators(m_path), m_file.errorString()),
                       m_path);
}

AppError WholeFileWriter::failure() const
{
    // A full disk has a number of its own.
    return AppError(m_file.error() == QFileDevice::ResourceError ? AppError::DiskFull : AppError::FileAccess,
                    QStringLiteral("%1 %2 could not be written: %3")
                        .arg(m_what, QDir::toNativeSeparators(m_path), m_file.errorString()),
                    m_path);
}

void WholeFileWriter::write(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = m_file.write(data + done, size - done);
        if (n <= 0)
            throw failure();
        done += n;
    }
    m_written += done;
}

void WholeFileWriter::commit()
{
    if (!m_file.commit())
        throw failure();
}

} // namespace tarvonel
