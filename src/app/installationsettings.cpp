#include "app/installationsettings.h"

#include <QFileInfo>
#include <QSettings>

namespace tarvonel {

InstallationSettings loadInstallationSettings(const QString &programPath)
{
    InstallationSettings settings;
    const QString file = programPath + "installation.ini";
    if (!QFileInfo::exists(file))
        return settings;
    QSettings ini(file, QSettings::IniFormat);
    settings.altFtpSite = ini.value("AltFtpSite", settings.altFtpSite).toString();
    settings.ftpPasswordPrefix = ini.value("FtpPasswordPrefix", settings.ftpPasswordPrefix).toString();
    settings.defaultFtpSite = ini.value("DefaultFtpSite", settings.defaultFtpSite).toString();
    return settings;
}

} // namespace tarvonel
