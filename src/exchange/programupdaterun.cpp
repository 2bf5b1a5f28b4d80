/*
 * Runs an update as a workflow over ProgramUpdate's decisions, using the shared state, Prompts for
 * every message, the Launcher and a callback that shows the destination window. versionUpdate and
 * otherUpdate both ask first, then let the window choose, store its pcType in the shared state and
 * pass an archive path to startArchive. startArchive checks the signature and starts a private
 * copy of the verified bytes. Any AppError raised after the first question is shown and turned
 * into false; true means an archive was started.
 */
#include "exchange/programupdaterun.h"

#include "exchange/updaterefusal.h"
#include "exchange/updatesignature.h"
#include "platform/apperror.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "shared/sharedstate.h"

#include <QDir>
#include <QFileInfo>

namespace tarvonel {

namespace {

const QString UpdateTitle = QStringLiteral("Update My Remote PC");

} // namespace

ProgramUpdateRun::ProgramUpdateRun(SharedState &state, Prompts &prompts, Launcher &launcher,
                                   ChooseDestination chooseDestination)
    : m_state(state)
    , m_prompts(prompts)
    , m_launcher(launcher)
    , m_chooseDestination(std::move(chooseDestination))
{
}

QString ProgramUpdateRun::currentFolder() const
{
    // cleanPath removes the trailing separator, so the folder compares and displays the same
    // however programPath ends.
    return QDir::cleanPath(m_state.programPath);
}

void ProgramUpdateRun::startArchive(const QString &path)
{
    // Checked first so that a missing archive reports FileNotFoundRuntime rather than a signature
    // refusal.
    if (!QFileInfo::exists(path))
        throw AppError(AppError::FileNotFoundRuntime, "File not found", path);
    QByteArray verified;
    // verify fills `verified` with the bytes it checked; any result other than Valid is refused
    // with the text refusalText gives for it.
    const UpdateSignature::Result check = UpdateSignature::verify(path, m_state.programPath, verified);
    if (check != UpdateSignature::Result::Valid)
        throw AppError(AppError::PermissionDenied, UpdateSignature::refusalText(check, path), path);
    // The bytes just verified start from a private copy; the file in the shared folder may
    // have been replaced since.
    const QString copy = ProgramUpdate::privateRunnableCopy(verified, QFileInfo(path).fileName());
    // Started directly, never through a shell.
    if (!m_launcher.start(copy, {}, QFileInfo(path).absolutePath()))
        throw AppError(AppError::FileNotFoundRuntime, "The program could not be started", path);
}

bool ProgramUpdateRun::versionUpdate(int updateSelect)
{
    // The data folder for updateSelect 0, the host folder otherwise; both the Vista lookup and the
    // archive path are built on it.
    const QString source = updateSelect == 0 ? m_state.dataPath : m_state.remotePath;
    const QString folder = currentFolder();
    // Declining returns before the refusal check, the backup or the window.
    if (!m_prompts.askYesNo(ProgramUpdate::confirmationText(updateSelect, m_state.dataPath, folder), UpdateTitle))
        return false;
    try {
        // A refusal already shown to the user ends the run before the backup is taken.
        if (UpdateRefusal::refuseShown(m_state, m_prompts))
            return false;
        const ProgramUpdate::BackupOutcome backup =
            ProgramUpdate::createBackup(m_state.dataPath, m_state.localDatabasePath);
        // A backup not made, for example one refused as same-day, is only reported; the update
        // goes on.
        if (!backup.copied)
            m_prompts.message(backup.message, backup.title);

        const bool routeMode = m_state.routeMode();
        // In route mode the Vista archive is never looked for, so presetFor and archiveFor both
        // see it as absent.
        const bool vistaPresent = !routeMode && QFileInfo::exists(source + ProgramUpdate::VistaArchive);
        const std::optional<DestinationChoice> choice =
            m_chooseDestination({ProgramUpdate::presetFor(routeMode, vistaPresent, folder), folder, false});
        if (!choice)
            return false;
        // Stored before the archive is chosen, because archiveFor reads pcType back from the
        // shared state.
        m_state.pcType = choice->pcType;

        startArchive(source + ProgramUpdate::archiveFor(routeMode, vistaPresent, m_state.pcType));
    } catch (const AppError &e) {
        m_prompts.message("Update could not be run.\r\n\r\n" + e.description(),
                          source + ProgramUpdate::ProgramArchive + "  -  Error: " + QString::number(e.number()));
        return false;
    }
    return true;
}

bool ProgramUpdateRun::otherUpdate()
{
    if (!m_prompts.askYesNo("This will update additional files.  OK to proceed ?", UpdateTitle))
        return false;
    try {
        // The preset starts from its defaults (option 3, option 2 enabled), and askFileName makes
        // the window ask for the archive's name.
        DestinationRequest request{{}, currentFolder(), true};
        request.preset.note = ProgramUpdate::PasteNote;
        // Closed any way but Cancel, the window goes ahead (with no archive named).
        request.preset.confirmedBeforehand = true;
        const std::optional<DestinationChoice> choice = m_chooseDestination(request);
        if (!choice)
            return false;
        m_state.pcType = choice->pcType;
        // otherUpdateCommand throws BadFileName for a name with folder parts, which is shown below
        // like any other error.
        startArchive(ProgramUpdate::otherUpdateCommand(m_state.remotePath, choice->fileName));
    } catch (const AppError &e) {
        m_prompts.message(e.description(), "Error Number: " + QString::number(e.number()));
        return false;
    }
    return true;
}

} // namespace tarvonel
