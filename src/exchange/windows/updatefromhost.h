#pragma once

#include "exchange/progressreport.h"
#include "exchange/windows/hostdatepromptwindow.h"

#include <QString>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvonel {

struct UiContext;
struct UpdateScope;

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
    };

    UpdateFromHost(UiContext &context, MenuParts parts, DatePromptAnswers answers, bool &okDatabase);

    // The click of "&Update Data From Host": the whole road.
    void run();

private:
    bool downloadMode() const;
    UpdateScope scope() const;
    // The status label as the update's progress.
    void show(const QString &caption) override;
    void hide() override;

    UiContext &m_context;
    MenuParts m_parts;
    DatePromptAnswers m_answers;
    bool &m_okDatabase;
};

} // namespace tarvonel
