/*
 * Copies the host folder's options file and PDF item sheets into the data folder, with paths found
 * by FileNames::resolve on the two folders the constructor keeps. Each copy goes through copyFile,
 * which streams the source into a WholeFileWriter and commits it only after the last chunk is
 * written. samePath keeps a file from being copied onto itself. A file that cannot be opened or
 * read raises AppError::PermissionDenied, and a pdf folder that cannot be made raises
 * PathNotFound.
 */
#include "exchange/hostfilecopy.h"

#include "platform/apperror.h"
#include "platform/files/filenames.h"
#include "platform/files/wholefilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvonel {

namespace {

const QString OptionsFile = QStringLiteral("remote_options.txt");

// Every copy failure is reported as a permission error, carrying the reason text and the failing
// path.
[[noreturn]] void copyFailed(const QString &path, const QString &why)
{
    throw AppError(AppError::PermissionDenied, QStringLiteral("The file could not be copied: %1").arg(why), path);
}

} // namespace

HostFileCopy::HostFileCopy(QString remotePath, QString dataPath)
    : m_remotePath(std::move(remotePath))
    , m_dataPath(std::move(dataPath))
{
}

bool HostFileCopy::hasPdfFolder(const QString &remotePath)
{
    if (remotePath.isEmpty())
        return false;
    return QFileInfo(FileNames::resolve(remotePath, QStringLiteral("PDF"))).isDir();
}

bool HostFileCopy::samePath(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    // Absolute paths are compared without regard to case, so "A/x.txt" and "a/X.TXT" match even
    // before either file exists.
    if (fa.absoluteFilePath().compare(fb.absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return true;
    // Two names of one file (a link, a folder reached twice).
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so two missing paths never match
    // here.
    return !ca.isEmpty() && ca == cb;
}

void HostFileCopy::copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        copyFailed(source, in.errorString());
    WholeFileWriter out(target);
    QByteArray buffer;
    while (!in.atEnd()) {
        // Reads at most 1 MiB (1 << 20 bytes) at a time, so a large PDF is never held whole in
        // memory.
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            copyFailed(source, in.errorString());
        out.write(buffer);
    }
    out.commit();
}

bool HostFileCopy::copyOptionsFile() const
{
    const QString source = FileNames::resolve(m_remotePath, OptionsFile);
    if (!QFileInfo(source).isFile())
        return false;
    const QString target = FileNames::resolve(m_dataPath, OptionsFile);
    if (samePath(source, target))
        return false;
    copyFile(source, target);
    return true;
}

QString HostFileCopy::optionsFileAfterCopy() const
{
    const QString source = FileNames::resolve(m_remotePath, OptionsFile);
    // This follows the same rule as copyOptionsFile: when the host has the file, the data folder's
    // copy will match it, so the host's path can be read before the copy runs.
    return QFileInfo(source).isFile() ? source : FileNames::resolve(m_dataPath, OptionsFile);
}

void HostFileCopy::ensurePdfFolder() const
{
    const QString folder = FileNames::resolve(m_dataPath, QStringLiteral("pdf"));
    if (QFileInfo::exists(folder))
        return;
    if (!QDir().mkpath(folder))
        throw AppError(AppError::PathNotFound, QStringLiteral("Path not found"), folder);
}

int HostFileCopy::copyPdfFiles() const
{
    const QString sourceFolder = FileNames::resolve(m_remotePath, QStringLiteral("PDF"));
    if (!QFileInfo(sourceFolder).isDir())
        return 0;
    const QString targetFolder = FileNames::resolve(m_dataPath, QStringLiteral("pdf"));
    int copied = 0;
    const QDir dir(sourceFolder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QString source = dir.filePath(name);
        const QString target = targetFolder + QLatin1Char('/') + name;
        if (samePath(source, target))
            continue;
        copyFile(source, target);
        ++copied;
    }
    return copied;
}

} // namespace tarvonel
