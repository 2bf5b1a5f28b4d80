/*
 * Downloads an update archive and its signature to staged names beside the local path, then moves
 * both into place. A missing remote file maps to its own outcome, and any other FTP error maps to
 * Failed.
 */
#include "exchange/latestdownload.h"

#include "exchange/updatesignature.h"
#include "platform/apperror.h"
#include "platform/net/ftpclient.h"

#include <QFile>

namespace tarvonel {

namespace {

const QString StagedSuffix = QStringLiteral(".download");

// Puts a staged file in the place of the file it replaces.
void replaceWith(const QString &staged, const QString &path)
{
    // The old file is removed first because QFile::rename does not overwrite an existing target. A
    // failed rename also deletes the staged file.
    QFile::remove(path);
    if (!QFile::rename(staged, path)) {
        QFile::remove(staged);
        throw AppError(AppError::PermissionDenied, QStringLiteral("Permission denied"), path);
    }
}

} // namespace

LatestDownload::Outcome LatestDownload::run(FtpClient &ftp, const QString &remotePath, const QString &localPath)
{
    const QString signature = localPath + UpdateSignature::SignatureSuffix;
    const QString stagedArchive = localPath + StagedSuffix;
    const QString stagedSignature = signature + StagedSuffix;
    // Only a RemoteFileMissing error names which file was absent; a timeout on the signature, for
    // example, still yields Failed.
    auto missingOr = [&](Outcome missing) {
        return ftp.errorNumber() == FtpClient::RemoteFileMissing ? missing : Outcome::Failed;
    };

    if (!ftp.download(remotePath, stagedArchive))
        return missingOr(Outcome::ArchiveMissing);
    if (!ftp.download(remotePath + UpdateSignature::SignatureSuffix, stagedSignature)) {
        // The staged archive is dropped so that no half of a pair is left behind.
        QFile::remove(stagedArchive);
        return missingOr(Outcome::SignatureMissing);
    }
    // The old signature goes first: an archive never stands beside a signature that is not its own.
    QFile::remove(signature);
    replaceWith(stagedArchive, localPath);
    replaceWith(stagedSignature, signature);
    return Outcome::Downloaded;
}

QString LatestDownload::notFoundText(Outcome outcome, const QString &archiveName)
{
    if (outcome == Outcome::SignatureMissing)
        return "Application Update Signature Not Found (" + archiveName + UpdateSignature::SignatureSuffix + ")";
    return "Application Update File Not Found (" + archiveName + ")";
}

} // namespace tarvonel
