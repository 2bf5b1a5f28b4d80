/*
 * Fills InstallationSettings from installation.ini in the program folder. Each key falls back to
 * the value the struct starts with, and a base folder read from the file is made to end with a
 * slash.
 */
#include "app/installationsettings.h"

#include <QFileInfo>
#include <QSettings>

namespace tarvonel {

InstallationSettings loadInstallationSettings(const QString &programPath)
{
    InstallationSettings settings;
    // The file name is appended directly, so programPath must already end with a slash.
    const QString file = programPath + "installation.ini";
    // Without the file every field keeps its built-in value, and no slash is added to
    // latestBaseFolder.
    if (!QFileInfo::exists(file))
        return settings;
    QSettings ini(file, QSettings::IniFormat);
    settings.altFtpSite = ini.value("AltFtpSite", settings.altFtpSite).toString();
    settings.ftpPasswordPrefix = ini.value("FtpPasswordPrefix", settings.ftpPasswordPrefix).toString();
    settings.defaultFtpSite = ini.value("DefaultFtpSite", settings.defaultFtpSite).toString();
    settings.latestServer = ini.value("LatestServer", settings.latestServer).toString();
    settings.latestBaseFolder = ini.value("LatestBaseFolder", settings.latestBaseFolder).toString();
    // For example, "builds" becomes "builds/", and an empty value becomes "/".
    if (!settings.latestBaseFolder.endsWith('/'))
        settings.latestBaseFolder += '/';
    settings.latestUser = ini.value("LatestUser", settings.latestUser).toString();
    settings.latestPassword = ini.value("LatestPassword", settings.latestPassword).toString();
    return settings;
}

} // namespace tarvonel
