#pragma once

#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace tarvonel::test {

// A program, data, host and output folder in a fresh temporary folder, removed with it.
//   FixtureFolders f;  createLocalDatabase(f.localDatabasePath());
class FixtureFolders {
public:
    FixtureFolders();
    FixtureFolders(const FixtureFolders &) = delete;
    FixtureFolders &operator=(const FixtureFolders &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    // Folder paths end with "/".
    QString programPath() const { return root() + "/program/"; }
    QString dataPath() const { return root() + "/data/"; }
    QString hostPath() const { return root() + "/host/"; }
    QString outputPath() const { return root() + "/output/"; }

    QString controlDatabasePath() const { return programPath() + "kvctl_remote.mdb"; }
    QString tempDatabasePath() const { return programPath() + "temp.mdb"; }
    QString localDatabasePath() const { return dataPath() + "morvex_remote.mdb"; }
    QString hostDatabasePath() const { return hostPath() + "morvex.mdb"; }

private:
    QTemporaryDir m_dir;
};

// A LocalControl row pointing at the folders: salesperson 7, no POS mode, no dial-up number,
// PC type 0, 30 seconds dial-up time-out, no check digit. Change or Null (QVariant()) any field.
QVariantMap defaultLocalControl(const FixtureFolders &folders);

// The control database with the base schema and one LocalControl row of the given values
// (field -> value; fields left out hold Null). The database is returned open.
db::Database createControlDatabase(const QString &path, const QVariantMap &values);
// The local data (or host) database with the base schema and no rows.
db::Database createLocalDatabase(const QString &path);
// The scratch database temp.mdb with its empty Inventory_Tmp.
db::Database createTempDatabase(const QString &path);

// Adds one row; names are quoted, every value is bound.
void insertRow(db::Database &db, const QString &table, const QVariantMap &values);
void insertRows(db::Database &db, const QString &table, const QList<QVariantMap> &rows);

// The rows the start-up and the order screen cannot do without: a Distributor and a Settings
// row, salesperson 1, sales category 1, state tax code 1 and the stamp rates row.
void insertRequiredRows(db::Database &db);

} // namespace tarvonel::test
