#pragma once

#include "exchange/programupdaterun.h"

#include <functional>

class QWidget;

namespace tarvonel {

struct UiContext;

// The main menu's program-update entries: downloading the newest archive, updating from it
// (or from the host folder's) and starting another update archive. The update itself is
// ProgramUpdateRun's; this shows its destination window and ends the program through
// endProgram once an archive has started.
class ProgramUpdater {
public:
    ProgramUpdater(UiContext &context, QWidget *mainMenu, std::function<void()> endProgram);

    void downloadLatestVersion();
    // updateSelect 0: the archive downloaded into the data folder; otherwise the host folder's.
    void versionUpdate(int updateSelect);
    void retrieveOtherUpdates();

private:
    // Shows the destination window as requested and returns its answer.
    std::optional<ProgramUpdateRun::DestinationChoice> chooseDestination(
        const ProgramUpdateRun::DestinationRequest &request);

    UiContext &m_context;
    QWidget *m_mainMenu;
    std::function<void()> m_endProgram;
    ProgramUpdateRun m_run;
};

} // namespace tarvonel
