#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tarvonel {

struct UiContext;

// The main menu's program-update entries: downloading the newest archive, updating from it
// (or from the host folder's) and starting another update archive. An archive starts only
// when its signature verifies, from a private copy of the bytes verified; the program then ends
// through endProgram.
class ProgramUpdater {
public:
    ProgramUpdater(UiContext &context, bool &okVistaSelect, QString &workstationZipFile, QWidget *mainMenu,
                   std::function<void()> endProgram);

    void downloadLatestVersion();
    // updateSelect 0: the archive downloaded into the data folder; otherwise the host folder's.
    void versionUpdate(int updateSelect);
    void retrieveOtherUpdates();

    // The folder the program runs from, without a trailing "/".
    QString currentFolder() const;

private:
    // Verifies the archive and starts a private copy of the bytes verified; throws AppError when
    // it cannot run.
    void startArchive(const QString &path);

    UiContext &m_context;
    bool &m_okVistaSelect;
    QString &m_workstationZipFile;
    QWidget *m_mainMenu;
    std::function<void()> m_endProgram;
};

} // namespace tarvonel
