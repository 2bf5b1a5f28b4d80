/*
 * Keeps up to ten numbered copies of the local database in the data folder. create fills the
 * lowest-numbered missing slot. When all ten exist, rotate deletes slot 1, renames each later slot
 * down one and copies the database into slot 10, so slot 10 is always the newest after a rotation.
 * Captions go to ProgressReport, and any AppError from copying, removing or renaming reaches
 * failed, which picks the message by error number.
 */
#include "exchange/routebackup.h"

#include "exchange/progressreport.h"
#include "platform/apperror.h"
#include "platform/db/databasecopy.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace tarvonel {

namespace {

// dataPath is joined directly, so it must end with a separator.
QString localDatabase(const QString &dataPath)
{
    return dataPath + "morvex_remote.mdb";
}

void removeFile(const QString &path)
{
    // Any refusal to remove is reported as PermissionDenied, whatever its cause.
    if (!QFile::remove(path))
        throw AppError(AppError::PermissionDenied, "Permission denied", path);
}

void moveFile(const QString &from, const QString &to)
{
    // rename replaces an existing target; a failure names the source file.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw AppError(AppError::PermissionDenied, "Permission denied", from);
}

} // namespace

RouteBackup::RouteBackup(QString dataPath, Prompts &prompts, ProgressReport &progress)
    : m_dataPath(std::move(dataPath))
    , m_prompts(prompts)
    , m_progress(progress)
{
}

QString RouteBackup::slotPath(const QString &dataPath, int n)
{
    return dataPath + "morvex_remote" + QString::number(n) + ".mdb";
}

bool RouteBackup::create()
{
    try {
        m_progress.show("Creating backup copy ... please wait");
        // The first gap is filled: with slots 1, 2 and 4 present, the copy goes to slot 3 and slot
        // 4 is left as it is.
        for (int n = 1; n <= Slots; ++n) {
            const QString slot = slotPath(m_dataPath, n);
            if (!QFileInfo::exists(slot)) {
                db::copyDatabaseFile(localDatabase(m_dataPath), slot);
                return true;
            }
        }
        // Reached only when all ten slots exist.
        rotate();
        return true;
    } catch (const AppError &e) {
        failed(e.number(), e.description());
        return false;
    }
}

void RouteBackup::rotate()
{
    // A missing local database fails before any slot is touched.
    if (!QFileInfo(localDatabase(m_dataPath)).isFile())
        throw AppError(AppError::FileNotFoundRuntime, "File not found", localDatabase(m_dataPath));
    m_progress.show("Delete existing backup copy ... please wait");
    // Slot 1 is removed first so that slot 2 can be renamed onto a free name.
    removeFile(slotPath(m_dataPath, 1));
    m_progress.show("Creating backup copies ... please wait");
    // Ascending order matters: each slot moves into the one just emptied, so no rename overwrites
    // a copy still kept.
    for (int n = 2; n <= Slots; ++n)
        moveFile(slotPath(m_dataPath, n), slotPath(m_dataPath, n - 1));
    db::copyDatabaseFile(localDatabase(m_dataPath), slotPath(m_dataPath, Slots));
}

void RouteBackup::failed(int number, const QString &description)
{
    const QString title = "Error: " + QString::number(number);
    // PathNotFound and PermissionDenied get fixed texts under "Error: n"; any other number shows
    // the error's own description.
    if (number == AppError::PathNotFound)
        m_prompts.message("Copy process failed: Destination path not found.", title);
    else if (number == AppError::PermissionDenied)
        m_prompts.message(
            "File Copy process failed: The file is probably in use by another user or path does not exist. ", title);
    else
        m_prompts.message(description, "Create Route Backup File: File Copy Error " + QString::number(number));
}

} // namespace tarvonel
