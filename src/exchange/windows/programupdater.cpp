#include "exchange/windows/programupdater.h"

#include "exchange/programupdate.h"
#include "exchange/updaterefusal.h"
#include "exchange/updatesignature.h"
#include "exchange/windows/ftpgetlatestversionwindow.h"
#include "exchange/windows/versionupdatechoicewindow.h"
#include "platform/apperror.h"
#include "shared/windows/uicontext.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tarvonel {

namespace {

const QString UpdateTitle = QStringLiteral("Update My Remote PC");

void applyPreset(VersionUpdateChoiceWindow &window, const ProgramUpdate::DestinationPreset &preset,
                 const QString &folder)
{
    QRadioButton *options[] = {window.programFilesOption, window.rootFolderOption, window.assignDuringUnzipOption};
    for (int i = 0; i < 3; ++i)
        options[i]->setChecked(preset.chosen == i + 1);
    window.rootFolderOption->setEnabled(preset.option2Enabled);
    window.folderBox->setText(folder);
    window.folderBox->setVisible(preset.showFolder);
    window.noteLabel->setText(preset.note);
}

} // namespace

ProgramUpdater::ProgramUpdater(UiContext &context, bool &okVistaSelect, QString &workstationZipFile, QWidget *mainMenu,
                               std::function<void()> endProgram)
    : m_context(context)
    , m_okVistaSelect(okVistaSelect)
    , m_workstationZipFile(workstationZipFile)
    , m_mainMenu(mainMenu)
    , m_endProgram(std::move(endProgram))
{
}

QString ProgramUpdater::currentFolder() const
{
    return QDir::cleanPath(m_context.state.programPath);
}

void ProgramUpdater::downloadLatestVersion()
{
    const QString text = "Use this feature to retrieve the latest version of your application (when necessary).\r\n\r\n"
                         "This is NOT your data update file (see Options | Download Salesperson Update File)\r\n\r\n"
                         "OK to proceed ?";
    if (!m_context.prompts().askYesNo(text, UpdateTitle))
        return;
    FtpGetLatestVersionWindow window(m_context, m_mainMenu);
    m_context.modal.run(window);
}

void ProgramUpdater::startArchive(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw AppError(AppError::FileNotFoundRuntime, "File not found", path);
    QByteArray verified;
    const UpdateSignature::Result check = UpdateSignature::verify(path, m_context.state.programPath, verified);
    if (check != UpdateSignature::Result::Valid)
        throw AppError(AppError::PermissionDenied, UpdateSignature::refusalText(check, path), path);
    // The bytes just verified start from a private copy; the file in the shared folder may
    // have been replaced since.
    const QString copy = ProgramUpdate::privateRunnableCopy(verified, QFileInfo(path).fileName());
    // Started directly, never through a shell.
    if (!m_context.launcher().start(copy, {}, QFileInfo(path).absolutePath()))
        throw AppError(AppError::FileNotFoundRuntime, "The program could not be started", path);
}

void ProgramUpdater::versionUpdate(int updateSelect)
{
    const SharedState &s = m_context.state;
    const QString source = updateSelect == 0 ? s.dataPath : s.remotePath;
    Prompts &prompts = m_context.prompts();
    const QString folder = currentFolder();
    if (!prompts.askYesNo(ProgramUpdate::confirmationText(updateSelect, s.dataPath, folder), UpdateTitle))
        return;
    try {
        if (UpdateRefusal::refuseShown(s, prompts))
            return;
        const ProgramUpdate::BackupOutcome backup = ProgramUpdate::createBackup(s.dataPath, s.localDatabasePath);
        if (!backup.copied)
            prompts.message(backup.message, backup.title);

        const bool vistaPresent = !s.routeMode() && QFileInfo::exists(source + ProgramUpdate::VistaArchive);
        const ProgramUpdate::DestinationPreset preset = ProgramUpdate::presetFor(s.routeMode(), vistaPresent, folder);
        VersionUpdateChoiceWindow chooser(m_context, m_okVistaSelect, m_workstationZipFile, m_mainMenu);
        applyPreset(chooser, preset, folder);
        if (preset.confirmedBeforehand)
            m_okVistaSelect = true;
        m_context.modal.run(chooser);
        if (!m_okVistaSelect)
            return;

        startArchive(source + ProgramUpdate::archiveFor(s.routeMode(), vistaPresent, s.pcType));
    } catch (const AppError &e) {
        prompts.message("Update could not be run.\r\n\r\n" + e.description(),
                        source + ProgramUpdate::ProgramArchive + "  -  Error: " + QString::number(e.number()));
        return;
    }
    m_endProgram();
}

void ProgramUpdater::retrieveOtherUpdates()
{
    Prompts &prompts = m_context.prompts();
    if (!prompts.askYesNo("This will update additional files.  OK to proceed ?", UpdateTitle))
        return;
    try {
        m_workstationZipFile.clear();
        m_okVistaSelect = true;
        VersionUpdateChoiceWindow chooser(m_context, m_okVistaSelect, m_workstationZipFile, m_mainMenu);
        ProgramUpdate::DestinationPreset preset;
        preset.note = ProgramUpdate::PasteNote;
        applyPreset(chooser, preset, currentFolder());
        chooser.noteLabel->show();
        chooser.fileNameBox->clear();
        chooser.fileNameFrame->show();
        m_context.modal.run(chooser);
        if (!m_okVistaSelect)
            return;
        startArchive(ProgramUpdate::otherUpdateCommand(m_context.state.remotePath, m_workstationZipFile));
    } catch (const AppError &e) {
        prompts.message(e.description(), "Error Number: " + QString::number(e.number()));
        return;
    }
    m_endProgram();
}

} // namespace tarvonel
