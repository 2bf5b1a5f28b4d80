#include "exchange/hostdataupdate.h"

#include "exchange/deliveryjournal.h"
#include "exchange/hostfilecopy.h"
#include "exchange/localrefill.h"
#include "exchange/progressreport.h"
#include "exchange/routeday.h"
#include "exchange/updaterefusal.h"
#include "exchange/updatescope.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "shared/optionsloader.h"
#include "shared/sharedstate.h"

#include <QFileInfo>

namespace tarvonel {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString LocalFileName = QStringLiteral("morvex_remote.mdb");
const QString HostFileName = QStringLiteral("morvex.mdb");

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

HostDataUpdate::HostDataUpdate(SharedState &state, Prompts &prompts, const Clock &clock, ProgressReport &progress,
                               Source source)
    : m_state(state)
    , m_prompts(prompts)
    , m_clock(clock)
    , m_progress(progress)
    , m_source(source)
{
}

bool HostDataUpdate::isPlaceholderDistributor(const QString &name)
{
    return name.toUpper() == QStringLiteral("PLEASE UPDATE FROM SERVER");
}

QString HostDataUpdate::sourcePath() const
{
    return m_source == Source::DownloadedFile ? m_state.updateDatabasePath : m_state.hostDatabasePath;
}

QString HostDataUpdate::sourceFile() const
{
    return m_source == Source::DownloadedFile ? m_state.updateDatabasePath : m_state.remotePath + HostFileName;
}

bool HostDataUpdate::filesPresent() const
{
    // The files in the folders the settings name; the database paths themselves are checked
    // when they are opened.
    return fileExists(m_state.dataPath + LocalFileName) && fileExists(sourceFile());
}

bool HostDataUpdate::prepare()
{
    // Orders delivered to the office by a send whose marking failed are settled before anything
    // else: the update may begin the route day, where such an order would be invoiced again.
    if (!DeliveryJournal::settledShown(m_state.dataPath, m_state.localDatabasePath, m_prompts, UpdateRefusal::Title))
        return false;
    // A local database that cannot be read is an error, and the update does not start.
    if (UpdateRefusal::refuseShown(m_state, m_prompts, m_clock.today()))
        return false;
    if (m_source == Source::DownloadedFile &&
        !m_prompts.askYesNo("Update data from host using downloaded update file: " + m_state.updateDatabasePath,
                            "Update From Downloaded Host File"))
        return false;

    if (!checkFiles()) {
        m_prompts.message("Update cannot proceed due to incorrect data path(s).", "Update from host");
        return false;
    }
    return true;
}

bool HostDataUpdate::checkFiles()
{
    const QString files = "Data File: " + m_state.dataPath + LocalFileName + CrLf + "Host Data File: " + sourceFile();
    if (!filesPresent()) {
        m_prompts.message(files + CrLf + CrLf + "One or more files not found.", "Update From Host");
        return false;
    }
    m_sourceColumns = {};
    try {
        m_sourceColumns = SourceDatabase::probe(sourcePath());
    } catch (const AppError &e) {
        // A failed probe is shown and the update still goes on: the refill reports its own
        // error when the source cannot be opened.
        m_prompts.message(files + CrLf + CrLf + e.description(), QStringLiteral("Error: %1").arg(e.number()));
    }
    return true;
}

bool HostDataUpdate::offersPdfDocuments() const
{
    return m_source == Source::HostDatabase && HostFileCopy::hasPdfFolder(m_state.remotePath);
}

bool HostDataUpdate::offersAllCustomers() const
{
    return !m_state.posMode;
}

bool HostDataUpdate::confirm()
{
    return m_prompts.askYesNo("You are about to update customer/item data. OK to proceed ?", "Update Data");
}

HostDataUpdate::Result HostDataUpdate::run(const UpdateScope &scope, const QString &shownDistributorName)
{
    Result result;
    if (!filesPresent()) {
        m_prompts.message("Path incorrect or file was not found.", "File not found");
        return result;
    }
    bool completed = false;
    try {
        completed = refillAndReload(scope, result);
    } catch (const AppError &e) {
        // The refill ends here; the local tables are as they were unless the refill itself
        // completed. The progress keeps its last caption.
        if (e.number() != AppError::Cancelled)
            m_prompts.showError(e.number(), e.description());
        return result;
    }
    result.restartNotice = completed && isPlaceholderDistributor(shownDistributorName);
    return result;
}

bool HostDataUpdate::refillAndReload(const UpdateScope &scope, Result &result)
{
    RefillRequest request;
    request.localDatabasePath = m_state.localDatabasePath;
    request.sourcePath = sourcePath();
    request.scope = scope;
    request.sourceColumns = m_sourceColumns;
    request.salesmanNumber = m_state.salesmanNumber;
    request.posMode = m_state.posMode;
    request.routeMode = m_state.routeMode();
    request.allowInactive = m_state.options.allowInactive;
    // Another copy may have begun route work, or delivered orders it has not marked yet, while
    // the salesperson chose the scope and answered: the refusals are asked again where the local
    // tables are replaced (and the route day may begin).
    request.refusal = [this](db::Database &local) {
        const QString refusal = UpdateRefusal::refusal(local, m_state.routeMode(), m_clock.today());
        return refusal.isEmpty() ? DeliveryJournal::unsettledRefusal(m_state.dataPath) : refusal;
    };
    // The route day goes on file with the refilled tables, or not at all, decided by the options
    // the reload after the copies will load: the options file as it will be then, read now, and
    // the refilled Options_Other rows. The running copy's options change only at that reload.
    const QStringList optionItems = OptionsLoader::readFileItems(
        m_source == Source::HostDatabase ? HostFileCopy(m_state.remotePath, m_state.dataPath).optionsFileAfterCopy()
                                         : OptionsLoader::optionsFilePath(m_state.dataPath));
    request.beforeCommit = [this, optionItems](db::Database &local) {
        if (turnRouteDeliveryOn(local, optionItems))
            RouteDay::record(local, m_clock.now());
        else
            RouteDay::clear(local);
    };
    LocalRefill refill(request);

    // The source is only read, so it is opened read-only from the start.
    try {
        refill.openSource();
    } catch (const AppError &e) {
        m_prompts.message("An error occurred: " + e.description(),
                          QStringLiteral("OPEN HOST DB Error Number: %1").arg(e.number()));
        m_prompts.message("The host database could not be opened", "Update Info");
        return false;
    }
    result.okDatabase = true;

    if (!m_state.posMode && !scope.allCustomers && !refill.hasActiveCustomers()) {
        m_prompts.message(
            QStringLiteral("WARNING: No active customers were found under this salesman ID: %1. Check your settings.")
                .arg(m_state.salesmanNumber),
            "Customer Update");
        result.blockOrders = true;
        return false;
    }
    const RefillResult refilled = refill.run([this](const QString &caption) { m_progress.show(caption); });
    if (!refilled.refusal.isEmpty()) {
        m_progress.hide();
        m_prompts.message(refilled.refusal, UpdateRefusal::Title);
        return false;
    }
    if (refilled.noCustomersFound) {
        m_prompts.message("WARNING: No customers were found under this salesman ID. Check your settings.",
                          "Customer Update");
        result.blockOrders = true;
    }

    if (m_source == Source::HostDatabase) {
        m_progress.show("Updating Options ...");
        const HostFileCopy files(m_state.remotePath, m_state.dataPath);
        files.copyOptionsFile();
        if (scope.pdfLoad)
            m_progress.show("Copying PDF Documents, etc ...");
        files.ensurePdfFolder();
        if (scope.pdfLoad)
            files.copyPdfFiles();
    }

    // The options as the host now gives them; route-sales mode may come on here, and once on it
    // stays on in this copy until it ends.
    OptionsLoader loader(m_state);
    loader.loadOptions();
    loader.loadOptionsDB();
    if (optionsReloaded)
        optionsReloaded();

    QString text = "Data has been updated." + CrLf + CrLf +
                   QStringLiteral("Total Customers: %1").arg(refilled.customerTotal) + CrLf +
                   QStringLiteral("Total Items: %1").arg(refilled.itemTotal);
    if (refilled.rejectedTotal() > 0)
        text +=
            CrLf + QStringLiteral("Rows not copied (duplicate keys or broken rules): %1").arg(refilled.rejectedTotal());
    m_prompts.message(text, "Process Complete");

    m_progress.hide();
    return true;
}

bool HostDataUpdate::turnRouteDeliveryOn(db::Database &local, const QStringList &optionItems) const
{
    // From the defaults, as a start loads them: an earlier load of this run does not count.
    SharedState next = m_state;
    OptionsLoader loader(next);
    loader.readColumnsFrom(local);
    loader.setDefaults();
    for (const QString &item : optionItems)
        loader.applyFileItem(item);
    loader.loadOptionsDB(local);
    return next.routeMode();
}

} // namespace tarvonel
