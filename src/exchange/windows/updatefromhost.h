#pragma once

#include "exchange/progressreport.h"
#include "exchange/updatescope.h"

#include <QString>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvonel {

struct UiContext;

// The main menu's side of the update of the local data from the host ("&Update Data From
// Host"): runs the update's workflow with the source the menu item chooses, shows the scope
// prompt between its checks and its question, its progress in the status label, and applies
// its result to the menu.
class UpdateFromHost : private ProgressReport {
public:
    // The parts of the main menu the update reads and writes.
    struct MenuParts {
        QWidget *window;              // parent of the scope prompt
        QLabel *progress;             // Label2
        QPushButton *createOrders;    // Command4
        QAction *updateDown;          // mnuUpdateDown
        QString shownDistributorName; // the distributor name the menu's header shows
        std::function<void()> refreshMenu;
        std::function<void()> showRestartNotice;
        // Once the update has reloaded the options, before its closing box waits.
        std::function<void()> optionsReloaded;
    };

    // How far a run went, for the main menu's record of the last update.
    struct Outcome {
        bool prompted = false;            // the scope prompt was shown
        std::optional<UpdateScope> scope; // what it was answered; empty after Cancel
        std::optional<bool> okDatabase;   // once the update ran: the source database was opened
    };

    UpdateFromHost(UiContext &context, MenuParts parts);

    // The click of "&Update Data From Host": the whole road.
    Outcome run();

private:
    bool downloadMode() const;
    // The status label as the update's progress.
    void show(const QString &caption) override;
    void hide() override;

    UiContext &m_context;
    MenuParts m_parts;
};

} // namespace tarvonel
