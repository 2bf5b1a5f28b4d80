#pragma once

#include "platform/scalingsettings.h"
#include "shared/options.h"

#include <QString>
#include <QVariant>
#include <array>

namespace tarvonel {

// The installation's own settings, read from installation.ini in the program folder.
struct InstallationSettings {
    QString altFtpSite = "ftp-alt.tarvonel.net"; // emergency FTP site for sending orders
    QString ftpPasswordPrefix = "!";             // fixed prefix of the FTP password rule
    QString defaultFtpSite = "ftp.tarvonel.net"; // FTP site the workstation window offers as row 1100
    // The account new versions of the program are downloaded from (anonymous unless set).
    QString latestServer = "ftp.tarvonel.net";
    QString latestBaseFolder = "/tarvonel/"; // ends with "/"; the archive is under UPDATES/
    QString latestUser = "anonymous";
    QString latestPassword;
};

// The process-wide state that start-up sets and every window reads: folders, database paths,
// salesperson, modes, flags, commission rates and the host's options. One object, created
// zero/empty/False, passed by reference; tests create and set it directly.
struct SharedState {
    QString programPath; // ends with "/"
    QString controlDatabasePath;
    QString dataPath;   // ends with "/"
    QString remotePath; // ends with "/"
    QString outputPath; // ends with "/"
    QString localDatabasePath;
    QString hostDatabasePath;
    QString updateDatabasePath; // "" when there is none
    QString helpFile;
    qint32 salesmanNumber = 0;
    bool posMode = false;
    QVariant posFlagValue;
    bool exportMode = false;
    qint32 pcType = 0;
    qint32 transferTimeout = 0; // milliseconds
    qint32 checkDigitMode = 0;  // 0 last 10, 1 drop check digit, 2 whole code
    bool printingDisabled = false;
    bool printerChecked = false; // a printer check ran
    bool desktopMode = false;
    double portraitFactor = 0.0;
    QString versionText;
    QString transferCommand;
    std::array<double, 13> commissionRates{};
    bool ordersListOpen = false;
    qint32 handheldType = 0;

    // What window scaling reads of these settings (and where it turns desktop mode on).
    operator ScalingSettings() { return {programPath, portraitFactor, desktopMode}; }

    // FTP settings (options, changed by the FTP windows for the rest of the run).
    QString ftpSite;
    QString ftpUser;
    QString ftpPassword; // never logged or shown
    QString altFtpSite;
    bool ftpDefaultSend = false;

    // Scanner settings (settings.txt); handheldType above is the fourth of them.
    qint32 handheldComPort = 0;
    qint32 handheldSpeedIndex = 0;
    qint32 handheldUpcTrim = 0;
    QString handheldDrive; // the scanner's mount folder on Linux

    Options options = Options::unset();
    InstallationSettings installation;

    // Convenience: route-sales mode lives among the options.
    bool routeMode() const { return options.routeMode; }
};

} // namespace tarvonel
