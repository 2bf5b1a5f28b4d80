#pragma once

#include <QByteArray>
#include <QString>

namespace tarvonel {

// The decisions of a program update that need no window: the texts asked, the unzip folder
// offered, the archive chosen, the backup of the local database and the other-update command.
namespace ProgramUpdate {

// The two install folders the program knows (compared without regard to letter case).
inline const QString ProgramFilesFolder = QStringLiteral("/opt/tarvonel");
inline const QString RootFolder = QStringLiteral("/usr/local/tarvonel");

inline const QString ProgramArchive = QStringLiteral("latestRemote.exe");
inline const QString VistaArchive = QStringLiteral("latestRemoteVista.exe");
inline const QString RouteArchive = QStringLiteral("latestRemote_Route.exe");
inline const QString BackupFile = QStringLiteral("morvex_remote_copy.mdb");

inline const QString PasteNote =
    QStringLiteral("Note: Ctrl+V will paste the correct 'Unzip to folder' in the next 'Self-Extractor' window.");

// How the destination window is set up before it shows.
struct DestinationPreset {
    int chosen = 3; // the option turned on: 1, 2 or 3
    bool option2Enabled = true;
    bool showFolder = false;          // Text2 (the current folder) shown
    QString note;                     // Label2
    bool confirmedBeforehand = false; // the window goes ahead unless it is cancelled
};

DestinationPreset presetFor(bool routeMode, bool vistaArchivePresent, const QString &currentFolder);
// The archive started after the destination was chosen (pcType as the window left it).
QString archiveFor(bool routeMode, bool vistaArchivePresent, int pcType);
// The question asked before an update from the data folder (updateSelect 0) or the host folder.
QString confirmationText(int updateSelect, const QString &dataPath, const QString &currentFolder);

// The backup before an update: copies the local database to morvex_remote_copy.mdb in the data
// folder unless the copy there is of the same day. Never throws; says what happened.
struct BackupOutcome {
    bool copied = false;
    QString message; // empty when copied
    QString title;
};
BackupOutcome createBackup(const QString &dataPath, const QString &localDatabasePath);

// Writes the verified bytes of an archive as an executable file of the given name into a new
// folder of the system's temporary folder that only this user may enter, and returns its path:
// the archive is started from there, out of reach of anyone who can write the folder it came
// from. The folder stays after the program ends, since the archive runs on. Throws AppError.
QString privateRunnableCopy(const QByteArray &bytes, const QString &fileName);

// The program an "other update" starts: a bare file name in the host folder, ".exe" added
// unless it ends so in any letter case. A name with folder parts is refused (error 52).
QString otherUpdateCommand(const QString &remotePath, const QString &name);

} // namespace ProgramUpdate
} // namespace tarvonel
