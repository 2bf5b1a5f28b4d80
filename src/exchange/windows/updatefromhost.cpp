#include "exchange/windows/updatefromhost.h"

#include "exchange/hostdataupdate.h"
#include "exchange/updatescope.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace tarvonel {

UpdateFromHost::UpdateFromHost(UiContext &context, MenuParts parts, DatePromptAnswers answers, bool &okDatabase)
    : m_context(context)
    , m_parts(std::move(parts))
    , m_answers(answers)
    , m_okDatabase(okDatabase)
{
}

bool UpdateFromHost::downloadMode() const
{
    return m_parts.updateDown && m_parts.updateDown->isChecked();
}

UpdateScope UpdateFromHost::scope() const
{
    UpdateScope s;
    s.cutoffDate = m_answers.cutoffDate;
    s.allData = m_answers.allData;
    s.allCustomers = m_answers.allCustomers;
    s.rLoad = m_answers.rLoad;
    s.pdfLoad = m_answers.pdfLoad;
    return s;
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

void UpdateFromHost::run()
{
    HostDataUpdate update(m_context.state, m_context.prompts(), *this,
                          downloadMode() ? HostDataUpdate::Source::DownloadedFile
                                         : HostDataUpdate::Source::HostDatabase);
    if (!update.prepare())
        return;

    m_answers.okProceed = false;
    {
        HostDatePromptWindow prompt(m_context, m_answers, m_parts.window);
        prompt.offerPdfDocuments(update.offersPdfDocuments());
        if (!update.offersAllCustomers())
            prompt.withholdAllCustomers();
        m_context.modal.run(prompt);
    }
    if (!m_answers.okProceed || !update.confirm())
        return;

    const HostDataUpdate::Result result = update.run(scope(), m_parts.shownDistributorName);
    m_okDatabase = result.okDatabase;
    // Orders cannot be created until the program is started again.
    if (result.blockOrders)
        m_parts.createOrders->setEnabled(false);
    if (m_parts.refreshMenu)
        m_parts.refreshMenu();
    // The restart notice outlives the redrawn distributor header.
    if (result.restartNotice && m_parts.showRestartNotice)
        m_parts.showRestartNotice();
}

} // namespace tarvonel
