/*
 * Picks the update file name a salesperson asks the server for, finds that name in an FTP listing,
 * and chooses which file in the data folder the update opens after a download. wantedName gives
 * the name, find matches listed entries against it, and updateDatabasePath then looks for the
 * downloaded files in the data folder.
 */
#include "exchange/updatedownload.h"

#include "platform/files/filenames.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

#include <QFileInfo>

namespace tarvonel {

QString UpdateDownload::wantedName(bool allCustomers, qint32 salesmanNumber)
{
    if (allCustomers)
        return QStringLiteral("MORVEX_UPDATE00.MDB");
    // Salesperson 7 is padded to "07", which gives the salesperson's own file rather than the
    // all-customers "00" one.
    return QStringLiteral("MORVEX_UPDATE") + conv::zeroPad(QVariant(salesmanNumber), 2) + QStringLiteral(".MDB");
}

UpdateDownload::Match UpdateDownload::find(const QList<FtpEntry> &entries, const QString &wanted)
{
    Match match;
    for (const FtpEntry &entry : entries) {
        // Only the listed name is upper-cased, so `wanted` must already be upper case, as
        // wantedName returns it; a lower-case `wanted` matches nothing.
        if (entry.isDirectory || entry.fileName.toUpper() != wanted)
            continue;
        // Each match overwrites the name, so the last matching entry wins, while every match adds
        // its own log line.
        match.fileName = entry.fileName;
        // An entry without a valid time logs its name, the two blanks and nothing after them.
        const QString when = entry.lastWriteTime.isValid()
                                 ? entry.lastWriteTime.toLocalTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))
                                 : QString();
        match.logLines << entry.fileName + QStringLiteral("  ") + when;
    }
    return match;
}

QString UpdateDownload::updateDatabasePath(const SharedState &state)
{
    auto existing = [&](const QString &name) -> QString {
        const QString path = FileNames::resolve(state.dataPath, name);
        return QFileInfo(path).isFile() ? path : QString();
    };
    const QString own = existing(QStringLiteral("morvex_update") + conv::zeroPad(QVariant(state.salesmanNumber), 2) +
                                 QStringLiteral(".mdb"));
    if (!own.isEmpty())
        return own;
    const QString all = existing(QStringLiteral("morvex_update00.mdb"));
    // In route-sales mode the all-customers file is passed over even when it is present.
    if (!all.isEmpty() && !state.routeMode())
        return all;
    // With neither file present the current path is returned unchanged.
    return state.updateDatabasePath;
}

} // namespace tarvonel
