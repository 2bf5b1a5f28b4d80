/*
 * Carries out the main menu's program-update entries. ProgramUpdateRun does the work; its
 * destination question is answered here by chooseDestination, which runs VersionUpdateChoiceWindow
 * modally. When versionUpdate or otherUpdate reports true, the endProgram callback is called.
 */
#include "exchange/windows/programupdater.h"

#include "exchange/windows/ftpgetlatestversionwindow.h"
#include "exchange/windows/versionupdatechoicewindow.h"
#include "shared/windows/uicontext.h"

namespace tarvonel {

// m_run is handed a callback that captures this, so the ProgramUpdateRun member puts each
// destination question back to this object.
ProgramUpdater::ProgramUpdater(UiContext &context, QWidget *mainMenu, std::function<void()> endProgram)
    : m_context(context)
    , m_mainMenu(mainMenu)
    , m_endProgram(std::move(endProgram))
    , m_run(context.state, context.prompts(), context.launcher(),
            [this](const ProgramUpdateRun::DestinationRequest &request) { return chooseDestination(request); })
{
}

void ProgramUpdater::downloadLatestVersion()
{
    const QString text = "Use this feature to retrieve the latest version of your application (when necessary).\r\n\r\n"
                         "This is NOT your data update file (see Options | Download Salesperson Update File)\r\n\r\n"
                         "OK to proceed ?";
    // Answering No leaves without opening the download window.
    if (!m_context.prompts().askYesNo(text, "Update My Remote PC"))
        return;
    FtpGetLatestVersionWindow window(m_context, m_mainMenu);
    m_context.modal.run(window);
}

std::optional<ProgramUpdateRun::DestinationChoice> ProgramUpdater::chooseDestination(
    const ProgramUpdateRun::DestinationRequest &request)
{
    VersionUpdateChoiceWindow chooser(m_context, request, m_mainMenu);
    m_context.modal.run(chooser);
    // The choice is read after the modal run has returned, so it reflects OK, Cancel or the preset
    // the window started with.
    return chooser.choice();
}

void ProgramUpdater::versionUpdate(int updateSelect)
{
    // True from the run means the program should end, and endProgram is called then.
    if (m_run.versionUpdate(updateSelect))
        m_endProgram();
}

void ProgramUpdater::retrieveOtherUpdates()
{
    if (m_run.otherUpdate())
        m_endProgram();
}

} // namespace tarvonel
