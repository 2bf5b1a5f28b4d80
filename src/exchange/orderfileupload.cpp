/*
 * Uploads the order file to the FTP root and turns the client's outcome into log lines. Only the
 * unusual cases get a line: a taken name, an unchecked name, no rename, or a temporary copy left
 * behind.
 */
#include "exchange/orderfileupload.h"

#include "exchange/orderfilename.h"

namespace tarvonel {

bool OrderFileUpload::run(FtpClient &ftp, const QString &dataPath, const QString &fileName)
{
    // A taken remote name is handed to nextSecond for the following second's name, instead of
    // being replaced.
    return ftp.upload(dataPath + fileName, QStringLiteral("/") + fileName, &OrderFileName::nextSecond);
}

QStringList OrderFileUpload::logLines(const QString &fileName, const FtpClient::UploadOutcome &outcome)
{
    // This is the text after the last '/'; for a path without '/', lastIndexOf gives -1, so the
    // whole path is kept.
    const QString name = outcome.remotePath.mid(outcome.remotePath.lastIndexOf('/') + 1);
    QStringList lines;
    // A differing name means the server already held fileName and a later second was taken.
    if (name != fileName)
        lines << QStringLiteral("A file named %1 was on the FTP server already: this one is %2").arg(fileName, name);
    if (outcome.nameUnchecked)
        lines << QStringLiteral("The FTP server would not say whether it held a file named %1 already (the FTP "
                                "account may not list files): such a file is replaced")
                     .arg(name);
    // The usual way, under the temporary name and then renamed, goes without a word.
    if (!outcome.renamed)
        lines << QStringLiteral("Stored as %1 (the FTP account may not rename files)").arg(name);
    // A non-empty temporaryLeft means a leftover stays on the server; temporaryEmptied picks
    // between the empty-file message and the copy message.
    if (!outcome.temporaryLeft.isEmpty()) {
        const QString left = outcome.temporaryLeft.mid(outcome.temporaryLeft.lastIndexOf('/') + 1);
        lines << (outcome.temporaryEmptied
                      ? QStringLiteral(
                            "An empty file %1 stays on the FTP server (the FTP account may not delete files)")
                      : QStringLiteral("The copy %1 stays on the FTP server (the FTP account may not delete files)"))
                     .arg(left);
    }
    return lines;
}

} // namespace tarvonel
