#pragma once

#include "platform/net/ftpclient.h"

#include <QList>
#include <QString>

namespace tarvonel {

struct SharedState;

// The rules of the salesperson update download: which file the server's "/updates" folder is
// searched for, which listed entry is taken, and which downloaded file the update from the
// host then uses.
class UpdateDownload {
public:
    // "MORVEX_UPDATE" & salesperson padded to 2 & ".MDB", or "MORVEX_UPDATE00.MDB" for all customers.
    static QString wantedName(bool allCustomers, qint32 salesmanNumber);

    struct Match {
        QString fileName;     // the last matching entry, as the server named it; "" for none
        QStringList logLines; // one line per matching entry: name, two blanks, its time
    };
    // Walks the entries in order, skipping folders, comparing names upper-cased.
    static Match find(const QList<FtpEntry> &entries, const QString &wanted);

    // The update database after a successful download: the salesperson's own file when it is
    // in the data folder, else the all-customers file outside route-sales mode, else the
    // current value (names matched without regard to letter case).
    static QString updateDatabasePath(const SharedState &state);
};

} // namespace tarvonel
