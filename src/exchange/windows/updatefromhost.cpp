/*
 * Runs an update from the host for the main menu and reports the progress in the menu's status
 * label, since it is itself the update's ProgressReport. Its steps go in order: prepare, then the
 * scope prompt, then the update's confirmation, then the update. Each step may end the run early,
 * and Outcome records how far it went. After the update, the run disables order creation when told
 * to, refreshes the menu and shows the restart notice when asked.
 */
#include "exchange/windows/updatefromhost.h"

#include "exchange/hostdataupdate.h"
#include "exchange/windows/hostdatepromptwindow.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace tarvonel {

UpdateFromHost::UpdateFromHost(UiContext &context, MenuParts parts) : m_context(context), m_parts(std::move(parts))
{
}

bool UpdateFromHost::downloadMode() const
{
    // Without the menu action the source is always the host database; with it, the checked state
    // picks the downloaded file instead.
    return m_parts.updateDown && m_parts.updateDown->isChecked();
}

void UpdateFromHost::show(const QString &caption)
{
    m_parts.progress->setText(caption);
    m_parts.progress->show();
    m_parts.progress->repaint();
}

void UpdateFromHost::hide()
{
    m_parts.progress->hide();
}

UpdateFromHost::Outcome UpdateFromHost::run()
{
    Outcome outcome;
    HostDataUpdate update(m_context.state, m_context.prompts(), m_context.services.clock, *this,
                          downloadMode() ? HostDataUpdate::Source::DownloadedFile
                                         : HostDataUpdate::Source::HostDatabase);
    update.optionsReloaded = m_parts.optionsReloaded;
    // A failed preparation returns before the prompt, so Outcome has prompted false and no scope.
    if (!update.prepare())
        return outcome;

    {
        // The prompt lives only in this block, so it is destroyed before the update itself runs.
        HostDatePromptWindow prompt(m_context, m_parts.window);
        prompt.offerPdfDocuments(update.offersPdfDocuments());
        if (!update.offersAllCustomers())
            prompt.withholdAllCustomers();
        m_context.modal.run(prompt);
        outcome.prompted = true;
        outcome.scope = prompt.answer();
    }
    // On Cancel, or when the confirmation is declined, the run returns with prompted true and
    // okDatabase still empty.
    if (!outcome.scope || !update.confirm())
        return outcome;

    const HostDataUpdate::Result result = update.run(*outcome.scope, m_parts.shownDistributorName);
    outcome.okDatabase = result.okDatabase;
    // Orders cannot be created until the program is started again.
    if (result.blockOrders)
        m_parts.createOrders->setEnabled(false);
    // The menu is refreshed before the restart notice is shown, so the notice stays on screen
    // after the redraw.
    if (m_parts.refreshMenu)
        m_parts.refreshMenu();
    // The restart notice outlives the redrawn distributor header.
    if (result.restartNotice && m_parts.showRestartNotice)
        m_parts.showRestartNotice();
    return outcome;
}

} // namespace tarvonel
