#pragma once

#include "exchange/programupdate.h"

#include <QString>
#include <functional>
#include <optional>

namespace tarvonel {

class Launcher;
class Prompts;
struct SharedState;

// A program update from an archive as a workflow: the question, the refusal while orders or
// route work wait (UpdateRefusal), the backup of the local database, the unzip folder (asked
// through the caller's window), the archive chosen, its signature check and the start of a
// private copy of the bytes verified. Every message goes through Prompts.
class ProgramUpdateRun {
public:
    // How the destination window is set up before it shows.
    struct DestinationRequest {
        ProgramUpdate::DestinationPreset preset;
        QString currentFolder;    // offered as the unzip folder (Text2)
        bool askFileName = false; // another update: the name of its archive is asked (Frame2)
    };
    // What the destination window answered with OK.
    struct DestinationChoice {
        int pcType = 0;   // 0 when the program files folder was chosen, else 1 (for this run only)
        QString fileName; // the archive named for another update
    };
    // Shows the destination window; empty when it was cancelled.
    using ChooseDestination = std::function<std::optional<DestinationChoice>(const DestinationRequest &)>;

    ProgramUpdateRun(SharedState &state, Prompts &prompts, Launcher &launcher, ChooseDestination chooseDestination);

    // The folder the program runs from, without a trailing "/".
    QString currentFolder() const;

    // The update of the program from the archive downloaded into the data folder (updateSelect
    // 0) or from the host folder's. True when the archive was started: the program must end.
    bool versionUpdate(int updateSelect);
    // Another update archive of the host folder, named in the destination window. True when it
    // was started: the program must end.
    bool otherUpdate();

private:
    // Verifies the archive and starts a private copy of the bytes verified; throws AppError when
    // it cannot run.
    void startArchive(const QString &path);

    SharedState &m_state;
    Prompts &m_prompts;
    Launcher &m_launcher;
    ChooseDestination m_chooseDestination;
};

} // namespace tarvonel
