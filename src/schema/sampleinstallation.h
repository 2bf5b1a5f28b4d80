#pragma once

#include "schema/sampledata.h"

#include <QDate>
#include <QString>

namespace tarvonel {
class Prompts;
}

namespace tarvonel::db {
class Database;
}

namespace tarvonel::schema {

// Builds a sample installation: a program, data, host and output folder with the control,
// scratch, local and host databases and the data files, filled with realistic data that is
// the same on every run for the same seed and day.
class SampleInstallation {
public:
    static constexpr quint32 DefaultSeed = 20240611;
    static constexpr int SalespersonNumber = SampleSalespersonNumber;

    // root: the folder that receives program/, data/, host/ and output/. today: the day the
    // dated data (specials, history, receivables) is laid around.
    explicit SampleInstallation(const QString &root, const QDate &today = QDate::currentDate(),
                                quint32 seed = DefaultSeed);

    // Route sales: the host folder's options file turns route-sales mode on, so the
    // workstation runs in route-sales mode from its first update from the host on.
    void setRouteSales(bool on) { m_routeSales = on; }

    // Folder paths end with "/".
    QString programPath() const;
    QString dataPath() const;
    QString hostPath() const;
    QString outputPath() const;

    QString controlDatabasePath() const; // program/kvctl_remote.mdb
    QString tempDatabasePath() const;    // program/temp.mdb
    QString localDatabasePath() const;   // data/morvex_remote.mdb
    QString hostDatabasePath() const;    // host/morvex.mdb

    // Creates the folders, the four databases with the base schema and the base data, and the
    // data files (options, counters, scanner settings, logo and deal pictures). Refuses with
    // AppError 58 when any of the databases already exists; nothing is written then.
    void build();

    // build(), then the start-up's upgrade of the control, local and host databases (its
    // messages go to prompts) and addUpgradedData on the local and host databases: the
    // installation as the program leaves it after its first start.
    void buildUpgraded(Prompts &prompts);

    // ---- Data for the upgraded schema ---------------------------------------------------
    // The rows of the tables that the program's start-up upgrade creates (TaxRates_OTP,
    // Options_Other) and values for the fields the upgrade appends to rows that existed
    // before it (Inventory, Customer, TaxRates_County, TaxRates_City). Call it on the local
    // and on the host database once the upgrade has run on them; fields and tables that are
    // missing are skipped, and the TaxRates_OTP and Options_Other rows are replaced.
    static void addUpgradedData(db::Database &db);

private:
    void refuseExisting() const;
    void createFolders() const;
    void buildControlDatabase() const;
    void buildTempDatabase() const;
    void buildDataDatabases() const;
    void writeFiles() const;

    QString m_root;
    QDate m_today;
    quint32 m_seed;
    bool m_routeSales = false;
};

} // namespace tarvonel::schema
