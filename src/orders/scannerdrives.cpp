/*
 * Locates a handheld scanner's files. mountedVolumes lists the real mount roots, each with a
 * trailing slash. find matches the saved scanner folder against that list while ignoring trailing
 * slashes. exportFiles lists the CSV files in a chosen folder, or throws when the folder cannot be
 * read.
 */
#include "orders/scannerdrives.h"

#include "platform/apperror.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace tarvonel {

namespace {

QString withoutSlash(const QString &folder)
{
    QString out = folder.trimmed();
    // The size check keeps the root "/" intact, while "/media/SCAN//" becomes "/media/SCAN".
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

// Kernel and memory file systems, which never hold a scanner's files.
bool isPseudo(const QStorageInfo &volume)
{
    static const QList<QByteArray> pseudo{"proc",    "sysfs",      "devtmpfs", "devpts",  "tmpfs",    "cgroup",
                                          "cgroup2", "securityfs", "debugfs",  "tracefs", "mqueue",   "hugetlbfs",
                                          "pstore",  "bpf",        "configfs", "fusectl", "autofs",   "binfmt_misc",
                                          "overlay", "squashfs",   "nsfs",     "ramfs",   "efivarfs", "rpc_pipefs"};
    // The file system type must equal one of these names exactly, byte for byte.
    return pseudo.contains(volume.fileSystemType());
}

} // namespace

QString ScannerDrives::withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QStringList ScannerDrives::mountedVolumes()
{
    QStringList out;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || isPseudo(volume))
            continue;
        const QString root = withSlash(volume.rootPath());
        // A root reported more than once keeps only its first position, so positions match what
        // find returns.
        if (!out.contains(root))
            out << root;
    }
    return out;
}

int ScannerDrives::find(const QStringList &volumes, const QString &handheldDrive)
{
    const QString key = withoutSlash(handheldDrive);
    // A blank setting matches nothing, not even a volume mounted at the root.
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < volumes.size(); ++i) {
        if (withoutSlash(volumes[i]) == key)
            return i;
    }
    return -1;
}

QStringList ScannerDrives::exportFiles(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        throw AppError(AppError::PathNotFound, QStringLiteral("Path not found"), folder);
    // Name filters of QDir match without regard to case unless asked otherwise.
    const QDir dir(folder, QStringLiteral("*.CSV"), QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Readable);
    return dir.entryList();
}

} // namespace tarvonel
