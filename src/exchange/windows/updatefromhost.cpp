#include "exchange/windows/updatefromhost.h"

#include "exchange/hostfilecopy.h"
#include "exchange/localrefill.h"
#include "exchange/updatescope.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/ui/errorboundary.h"
#include "shared/optionsloader.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace tarvonel
{

namespace
{

const QString CrLf = QStringLiteral("\r\n");
const QString PleaseUpdate = QStringLiteral("PLEASE UPDATE FROM SERVER");

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

UpdateFromHost::UpdateFromHost(UiContext &context, MenuParts parts, DatePromptAnswers answers, bool &okDatabase)
    : m_context(context), m_parts(std::move(parts)), m_answers(answers), m_okDatabase(okDatabase)
{
}

bool UpdateFromHost::downloadMode() const
{
    return m_parts.updateDown && m_parts.updateDown->isChecked();
}

QString UpdateFromHost::sourcePath() const
{
    return downloadMode() ? m_context.state.updateDatabasePath : m_context.state.hostDatabasePath;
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

void UpdateFromHost::run()
{
    Prompts &prompts = m_context.prompts();
    const SharedState &s = m_context.state;
    if (s.routeMode() && ordersPending()) {
        prompts.message("Orders, invoices or payments are pending. Update not allowed.", "Update Data");
        return;
    }
    if (downloadMode() &&
        !prompts.askYesNo("Update data from host using downloaded update file: " + s.updateDatabasePath,
                          "Update From Downloaded Host File"))
        return;

    m_answers.okProceed = false;
    confirmUpdateFolder();
    if (!m_answers.okProceed) {
        prompts.message("Update cannot proceed due to incorrect data path(s).", "Update from host");
        return;
    }

    m_answers.okProceed = false;
    {
        datePrompt prompt(m_context, m_answers, m_parts.window);
        prompt.offerPdfDocuments(!downloadMode() && pdfFolderTest());
        if (s.posMode)
            prompt.withholdAllCustomers();
        m_context.modal.run(prompt);
    }
    if (!m_answers.okProceed)
        return;

    if (!prompts.askYesNo("You are about to update customer/item data. OK to proceed ?", "Update Data"))
        return;
    m_restartNotice = false;
    updateDataFromHost();
    if (m_parts.refreshMenu)
        m_parts.refreshMenu();
    // The restart notice outlives the redrawn distributor header.
    if (m_restartNotice)
        showRestartNotice();
}

bool UpdateFromHost::ordersPending()
{
    // Anything in Order_Header (an order, an invoice or a payment) is not yet uploaded. A
    // local database that cannot be read is an error, and the update does not start.
    db::Database local = db::Database::open(m_context.state.localDatabasePath, db::Database::Mode::ReadOnly);
    return !local.scalar(QStringLiteral("SELECT 1 FROM Order_Header LIMIT 1")).isNull();
}

void UpdateFromHost::confirmUpdateFolder()
{
    const SharedState &s = m_context.state;
    const QString local = s.dataPath + QStringLiteral("morvex_remote.mdb");
    const QString host = s.remotePath + QStringLiteral("morvex.mdb");
    const QString files =
        "Data File: " + local + CrLf + "Host Data File: " + (downloadMode() ? s.updateDatabasePath : host);
    try {
        if (fileExists(local) && fileExists(s.updateDatabasePath) && downloadMode()) {
            m_answers.okProceed = true;
            patchCheckUpdate(1);
        } else if (fileExists(local) && fileExists(host) && !downloadMode()) {
            m_answers.okProceed = true;
            patchCheckUpdate(0);
        } else {
            m_context.prompts().message(files + CrLf + CrLf + "One or more files not found.", "Update From Host");
        }
    } catch (const AppError &e) {
        // okProceed keeps its value: after a failed probe the update still goes on.
        m_context.prompts().message(files + CrLf + CrLf + e.description(), QStringLiteral("Error: %1").arg(e.number()));
    }
}

void UpdateFromHost::patchCheckUpdate(int patchSelect)
{
    m_sourceColumns = {};
    m_sourceColumns =
        SourceDatabase::probe(patchSelect == 0 ? m_context.state.hostDatabasePath : m_context.state.updateDatabasePath);
}

bool UpdateFromHost::pdfFolderTest() const
{
    return HostFileCopy::hasPdfFolder(m_context.state.remotePath);
}

void UpdateFromHost::showProgress(const QString &text)
{
    m_parts.progress->setText(text);
    m_parts.progress->show();
    m_parts.progress->repaint();
}

void UpdateFromHost::noCustomers(const QString &text)
{
    m_context.prompts().message(text, "Customer Update");
    // Orders cannot be created until the program is started again.
    m_parts.createOrders->setEnabled(false);
}

void UpdateFromHost::showRestartNotice()
{
    m_parts.nameLabel->setText("PLEASE EXIT AND RESTART");
    m_parts.address1Label->setText("THE PROGRAM");
}

void UpdateFromHost::updateDataFromHost()
{
    SharedState &s = m_context.state;
    Prompts &prompts = m_context.prompts();
    const bool download = downloadMode();
    if (!fileExists(s.dataPath + QStringLiteral("morvex_remote.mdb")) ||
        !fileExists(download ? s.updateDatabasePath : s.remotePath + QStringLiteral("morvex.mdb"))) {
        prompts.message("Path incorrect or file was not found.", "File not found");
        return;
    }

    RefillRequest request;
    request.localDatabasePath = s.localDatabasePath;
    request.sourcePath = sourcePath();
    request.scope = scope();
    request.sourceColumns = m_sourceColumns;
    request.salesmanNumber = s.salesmanNumber;
    request.posMode = s.posMode;
    request.routeMode = s.routeMode();
    request.allowInactive = s.options.allowInactive;
    LocalRefill refill(request);

    // openHostDatabase: the source is only read, so it is opened read-only from the start.
    m_okDatabase = true;
    try {
        refill.openSource();
    } catch (const AppError &e) {
        prompts.message("An error occurred: " + e.description(),
                        QStringLiteral("OPEN HOST DB Error Number: %1").arg(e.number()));
        m_okDatabase = false;
    }
    if (!m_okDatabase) {
        prompts.message("The host database could not be opened", "Update Info");
        return;
    }

    try {
        if (!s.posMode && !request.scope.allCustomers && !refill.hasActiveCustomers()) {
            noCustomers(QStringLiteral(
                            "WARNING: No active customers were found under this salesman ID: %1. Check your settings.")
                            .arg(s.salesmanNumber));
            return;
        }
        const RefillResult result = refill.run([this](const QString &text) { showProgress(text); });
        if (result.noCustomersFound)
            noCustomers("WARNING: No customers were found under this salesman ID. Check your settings.");

        if (!download) {
            showProgress("Updating Options ...");
            const HostFileCopy files(s.remotePath, s.dataPath);
            files.copyOptionsFile();
            if (request.scope.pdfLoad)
                showProgress("Copying PDF Documents, etc ...");
            files.ensurePdfFolder();
            if (request.scope.pdfLoad)
                files.copyPdfFiles();
        }

        QString text = "Data has been updated." + CrLf + CrLf +
                       QStringLiteral("Total Customers: %1").arg(result.customerTotal) + CrLf +
                       QStringLiteral("Total Items: %1").arg(result.itemTotal);
        if (result.rejectedTotal() > 0)
            text += CrLf +
                    QStringLiteral("Rows not copied (duplicate keys or broken rules): %1").arg(result.rejectedTotal());
        prompts.message(text, "Process Complete");

        // The options as the host now gives them; route-sales mode may come on here.
        OptionsLoader loader(s);
        loader.loadOptions();
        loader.loadOptionsDB();

        m_parts.progress->hide();
        if (m_parts.nameLabel->text().toUpper() == PleaseUpdate) {
            m_restartNotice = true;
            showRestartNotice();
        }
    } catch (...) {
        // The refill ends here; the local tables are as they were unless the refill itself
        // completed. The status label keeps its last text.
        ErrorBoundary::reportCurrent(prompts);
    }
}

} // namespace tarvonel
