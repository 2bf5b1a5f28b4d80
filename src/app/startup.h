#pragma once

#include "app/distributorheader.h"

#include <QString>
#include <functional>

namespace tarvonel {

struct SharedState;
struct Services;
namespace db {
class Database;
}

// What the start-up leaves for the main menu to show.
struct StartupResult {
    bool completed = false;  // every step ran
    bool headerRead = false; // the distributor header below is valid
    DistributorHeader header;
    QString logoPath;               // "" for no logo
    bool updateDownEnabled = false; // mnuUpdateDown
    bool ftpEnabled = true;         // mnuFtp
    bool ftpChecked = false;
    bool addTempEnabled = true; // mnuAddTemp
};

// The steps of the start-up that belong to the main menu window.
struct StartupHooks {
    std::function<void()> resizeMainMenu; // scale the main menu (may turn desktop mode on)
    std::function<void()> chooseSalesman; // the salesperson prompt
};

// The program's start-up: reads the control database, derives every folder and database
// path, upgrades the local database, shows the distributor and loads the options (the printer
// check is left to the first window that prints). A failing step ends it with one message; the main menu is shown all
// the same.
class Startup {
public:
    Startup(SharedState &state, Services &services) : m_state(state), m_services(services) {}

    StartupResult run(const QString &programFolder, const StartupHooks &hooks = {});

    // Clears the validation rule of C_Number in Customer and Order_Header (step of its own).
    void updateDatabase();

private:
    void readControl(StartupResult &result, const StartupHooks &hooks);
    void readDistributorAndSettings(db::Database &local, StartupResult &result);
    void readCommissionRates(db::Database &local);
    void updateDatabase(db::Database &local);

    SharedState &m_state;
    Services &m_services;
};

// Formats a folder read from the workstation settings: trimmed, ending with "/".
QString withTrailingSlash(const QString &folder);

} // namespace tarvonel
