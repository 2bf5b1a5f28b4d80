#pragma once

#include <QString>

namespace tarvonel {

// The hold a copy of the program keeps on its data folder for as long as it runs in route-sales
// mode: a shared record lock on one file of the data folder's "Locks" folder. Every copy in
// route-sales mode holds it at once; it ends with release(), with this object, or with the
// process however the process ends. While it is held the route day stays open for the other
// copies on the data folder (RouteDay::isOpen), past midnight too: the truck's orders are still
// being worked, and only that copy's route upload may take them.
class RouteCopyHold {
public:
    RouteCopyHold() = default;
    ~RouteCopyHold();
    RouteCopyHold(const RouteCopyHold &) = delete;
    RouteCopyHold &operator=(const RouteCopyHold &) = delete;

    // Holds the data folder while `routeMode` is on, and lets it go when it is off. A hold that
    // cannot be taken (a folder without record locks) is left untaken: the copy works on.
    void follow(const QString &dataPath, bool routeMode);
    void release();
    bool isHeld() const { return m_fd >= 0; }

    static QString path(const QString &dataPath);
    // Whether a copy in route-sales mode (this one or another) holds the data folder whose
    // local database `localDatabasePath` is; also true when the hold's file is there but its
    // lock cannot be tested. False when the file is not there: no copy ever held it.
    static bool heldOn(const QString &localDatabasePath);

private:
    int m_fd = -1;
    QString m_path;
};

} // namespace tarvonel
