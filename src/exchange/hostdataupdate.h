#pragma once

#include "exchange/sourcedatabase.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvonel {

class Clock;
class Prompts;
class ProgressReport;
struct SharedState;
struct UpdateScope;
namespace db {
class Database;
}

// The update of the local data from the host ("&Update Data From Host") as a workflow: the
// refusal while route work waits for the upload or another copy works the route day
// (UpdateRefusal, asked again inside the refill's replacing), the check of the database files and
// the probe of the source, the final question, then the refill with its progress (the route day
// recorded in the local data with the refilled tables when the options the update brings turn
// route delivery on, and cleared when they turn it off: RouteDay), the copies of the host's
// files, the final message and the reload of the options. The scope prompt between the checks
// and the question is the caller's; every message goes through Prompts.
class HostDataUpdate {
public:
    // Where the data comes from: the host database, or the downloaded salesperson update file.
    enum class Source { HostDatabase, DownloadedFile };

    // What the main menu does after a run.
    struct Result {
        bool okDatabase = false;    // the source database was opened
        bool blockOrders = false;   // no customer of the salesperson: no order until the program restarts
        bool restartNotice = false; // the menu showed the placeholder distributor: the program must restart
    };

    HostDataUpdate(SharedState &state, Prompts &prompts, const Clock &clock, ProgressReport &progress, Source source);

    // Everything before the scope prompt: the refusal while orders, invoices or payments are
    // pending (UpdateRefusal), the question about the downloaded file, the check of the
    // database files and the probe of the source's optional columns. False ends the update.
    bool prepare();
    // What the scope prompt offers: the PDF item sheets when the host folder is the source and
    // has a "PDF" folder; all customers except in point-of-sale mode.
    bool offersPdfDocuments() const;
    bool offersAllCustomers() const;
    // The final question ("OK to proceed ?"); true on Yes.
    bool confirm();
    // The refill in the chosen scope and what follows it, after prepare(). shownDistributorName is the distributor
    // name the main menu shows (as read at start-up or at its last refresh); the placeholder a
    // new installation carries asks for a restart once the host's data is in.
    Result run(const UpdateScope &scope, const QString &shownDistributorName);

    // The distributor name of an installation that has never been updated from the host.
    static bool isPlaceholderDistributor(const QString &name);

    // Called once a completed refill has reloaded the options, before the closing box waits:
    // route-sales mode may have come on. May be empty.
    std::function<void()> optionsReloaded;

private:
    // The source database as opened, and the file checked for it in the folder the settings name.
    QString sourcePath() const;
    QString sourceFile() const;
    bool filesPresent() const;
    // The check of the database files and the probe of the source; false when a file is missing.
    bool checkFiles();
    // The refill, the host's files, the final message and the options; false when it ended early.
    bool refillAndReload(const UpdateScope &scope, Result &result);
    // Whether options loaded from their defaults, the options file's items given and the
    // Options_Other rows of `local` turn route delivery on.
    bool turnRouteDeliveryOn(db::Database &local, const QStringList &optionItems) const;

    SharedState &m_state;
    Prompts &m_prompts;
    const Clock &m_clock;
    ProgressReport &m_progress;
    Source m_source;
    SourceColumns m_sourceColumns; // as the probe found them
};

} // namespace tarvonel
