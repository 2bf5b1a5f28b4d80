/*
 * Works out the parts of a program update that need no window: the option the unzip window starts
 * on, the archive to start, the confirmation question, a same-day-guarded backup of the local
 * database, a private runnable copy of verified bytes and the command for another update. The
 * functions keep no state of their own and read only the header's folder and archive constants.
 * presetFor is meant for before the destination window and archiveFor for after it, since
 * archiveFor takes the pcType the window left.
 */
#include "exchange/programupdate.h"

#include "platform/apperror.h"
#include "platform/db/databasecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvonel::ProgramUpdate {

namespace {

// Every text built here breaks its lines with CR LF.
const QString CrLf = QStringLiteral("\r\n");

bool sameFolder(const QString &a, const QString &b)
{
    // cleanPath drops doubled separators and a trailing "/", so "/OPT/tarvonel/" still matches
    // ProgramFilesFolder.
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace

DestinationPreset presetFor(bool routeMode, bool vistaArchivePresent, const QString &currentFolder)
{
    DestinationPreset p;
    const bool inProgramFiles = sameFolder(currentFolder, ProgramFilesFolder);
    const bool inRoot = sameFolder(currentFolder, RootFolder);
    // In route mode, or without the Vista archive, option 2 is disabled and only 1 or 3 can be
    // preset; running from RootFolder then gives 3.
    if (routeMode || !vistaArchivePresent) {
        p.option2Enabled = false;
        p.chosen = inProgramFiles ? 1 : 3;
    } else {
        // Otherwise option 2 is offered: RootFolder presets 2, ProgramFilesFolder 1, any other
        // folder 3.
        p.confirmedBeforehand = true;
        p.chosen = inRoot ? 2 : inProgramFiles ? 1 : 3;
    }
    // Option 3 is the other-folder choice, so the current folder and the paste note are shown with
    // it.
    if (p.chosen == 3) {
        p.showFolder = true;
        p.note = PasteNote;
    }
    return p;
}

QString archiveFor(bool routeMode, bool vistaArchivePresent, int pcType)
{
    if (routeMode)
        return RouteArchive;
    // The Vista archive needs both its file present and pcType 1; with pcType 0 the plain
    // ProgramArchive is started even when it exists.
    return vistaArchivePresent && pcType == 1 ? VistaArchive : ProgramArchive;
}

QString confirmationText(int updateSelect, const QString &dataPath, const QString &currentFolder)
{
    QString text = "This will copy the latest version of the Tarvonel Software" + CrLf;
    // Only updateSelect 0 names the downloaded file; every other value speaks of the server.
    if (updateSelect == 0)
        text += "from your downloaded 'Latest version' file." + CrLf + "File Name: " + dataPath + ProgramArchive +
                CrLf + CrLf;
    else
        text += "from the 'server' to your computer." + CrLf + CrLf;
    text += "WARNING: Existing orders will be overwritten" + CrLf;
    return text + CrLf + "Make sure to 'Unzip' to the following destination: " + currentFolder + CrLf + CrLf +
           "OK to proceed ? ";
}

BackupOutcome createBackup(const QString &dataPath, const QString &localDatabasePath)
{
    // dataPath is joined without a separator, so it must already end with one.
    const QString target = dataPath + BackupFile;
    const QFileInfo targetInfo(target);
    const QFileInfo sourceInfo(localDatabasePath);
    // A copy made the same day as the database's last change is kept as it is.
    if (targetInfo.exists() && sourceInfo.exists() &&
        targetInfo.lastModified().date() == sourceInfo.lastModified().date())
        return {false, "File date matches existing copy ... overwrite not allowed.", "File Not Copied"};
    try {
        // Failures of the copy arrive as AppError and are all turned into an outcome below, so
        // nothing escapes to the caller.
        db::copyDatabaseFile(localDatabasePath, target);
        return {true, {}, {}};
    } catch (const AppError &e) {
        const QString title = "Error: " + QString::number(e.number());
        // The title always carries the error number; only PathNotFound and PermissionDenied get
        // their own wording.
        if (e.number() == AppError::PathNotFound)
            return {false, "Copy process failed: Destination path not found.", title};
        if (e.number() == AppError::PermissionDenied)
            return {false,
                    "File Copy process failed: The file is probably in use by another user or path does not exist. ",
                    title};
        return {false, "File Copy process failed.", title};
    }
}

QString privateRunnableCopy(const QByteArray &bytes, const QString &fileName)
{
    // A fresh folder made by mkdtemp: owned by this user, closed to everybody else.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarvonel-update-XXXXXX"));
    if (!folder.isValid())
        throw AppError(AppError::PermissionDenied, "The update could not be copied for starting.", QDir::tempPath());
    // Only the last part of fileName is kept, so a name with folder parts cannot place the file
    // outside the new folder.
    const QString path = folder.filePath(QFileInfo(fileName).fileName());
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL and O_NOFOLLOW refuse an existing entry or a symbolic link under that name; mode 0700
    // lets only the owner run it.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    bool written = fd >= 0;
    // Writes until every byte is out, retrying a write cut short by a signal; a write of zero or
    // less ends the loop with written false.
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? n : 0;
    }
    // A close that fails counts as a failed write too.
    if (fd >= 0 && ::close(fd) != 0)
        written = false;
    // On a throw the folder still has auto-removal on, so it is deleted together with any partial
    // file.
    if (!written)
        throw AppError(AppError::PermissionDenied, "The update could not be copied for starting.", path);
    folder.setAutoRemove(false);
    return path;
}

QString otherUpdateCommand(const QString &remotePath, const QString &name)
{
    const QString trimmed = name.trimmed();
    // Example: "../x" and "a/b" are refused, while " setup " is trimmed to "setup" and becomes
    // "setup.exe"; "Patch.EXE" is kept as it is.
    if (trimmed.isEmpty() || trimmed.contains('/') || trimmed.contains('\\') || trimmed == "." || trimmed == "..")
        throw AppError(AppError::BadFileName, "Bad file name or number", name);
    QString file = trimmed;
    if (!file.endsWith(".exe", Qt::CaseInsensitive))
        file += ".exe";
    return remotePath + file;
}

} // namespace tarvonel::ProgramUpdate
