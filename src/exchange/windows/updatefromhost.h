#pragma once

#include "exchange/sourcedatabase.h"
#include "exchange/windows/dateprompt.h"

#include <QString>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvonel
{

struct UiContext;
struct UpdateScope;

// The main menu's update of the local data from the host ("&Update Data From Host"): the
// refusal in route-sales mode, the check of the database files and the probe of the source,
// the scope prompt and the question, then the refill with its progress in the status label,
// the copies of the host's files, the final message and the reload of the options.
class UpdateFromHost
{
public:
    // The parts of the main menu the update reads and writes.
    struct MenuParts {
        QWidget *window;           // parent of the scope prompt
        QLabel *progress;          // Label2
        QLabel *nameLabel;         // Label6
        QLabel *address1Label;     // Label7
        QPushButton *createOrders; // Command4
        QAction *updateDown;       // mnuUpdateDown
        std::function<void()> refreshMenu;
    };

    UpdateFromHost(UiContext &context, MenuParts parts, DatePromptAnswers answers, bool &okDatabase);

    // The click of "&Update Data From Host": the whole road.
    void run();

    // The steps, as the main menu names them.
    void confirmUpdateFolder();
    void patchCheckUpdate(int patchSelect);
    bool pdfFolderTest() const;
    void updateDataFromHost();

private:
    bool downloadMode() const;
    QString sourcePath() const;
    bool ordersPending();
    void showProgress(const QString &text);
    void noCustomers(const QString &text);
    void showRestartNotice();
    UpdateScope scope() const;

    UiContext &m_context;
    MenuParts m_parts;
    DatePromptAnswers m_answers;
    bool &m_okDatabase;
    SourceColumns m_sourceColumns; // sourceHasSalesTaxSelect, sourceHasSpecialTaxUnits
    bool m_restartNotice = false;  // the header asked for an update from the host
};

} // namespace tarvonel
