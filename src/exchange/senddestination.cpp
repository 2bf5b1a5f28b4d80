/*
 * Keeps the main menu's send switches and derives from them where an order send goes. The
 * output-folder and FTP toggles clear each other and set the shared send-override option and the
 * banner through setOverride. destination() reads that option from shared state, so a change made
 * elsewhere changes its answer too.
 */
#include "exchange/senddestination.h"

#include "shared/sharedstate.h"

namespace tarvonel {

void SendDestination::startup(bool ftpChecked)
{
    m_ftpChecked = ftpChecked;
    m_outputFolderChecked = false;
    m_altSiteChecked = false;
    m_banner.clear();
    m_bannerVisible = false;
}

bool SendDestination::sendOverride() const
{
    return m_state.options.sendOverride;
}

void SendDestination::setOverride(bool on, const QString &banner)
{
    m_state.options.sendOverride = on;
    // Switching the override off clears the banner text as well as hiding it.
    m_banner = on ? banner : QString();
    m_bannerVisible = on;
}

void SendDestination::toggleOutputFolder()
{
    // Switching the output folder on turns FTP off; switching it off leaves both off and the
    // override off.
    m_ftpChecked = false;
    m_outputFolderChecked = !m_outputFolderChecked;
    setOverride(m_outputFolderChecked, QStringLiteral("OVERRIDE: Send Orders To ") + m_state.outputPath);
}

void SendDestination::toggleFtp()
{
    m_outputFolderChecked = false;
    m_ftpChecked = !m_ftpChecked;
    setOverride(m_ftpChecked, QStringLiteral("OVERRIDE: Send Orders FTP: ") + m_state.ftpSite);
}

QString SendDestination::altSiteQuestion() const
{
    if (m_altSiteChecked)
        return {};
    return QStringLiteral("Send Orders To Alternate FTP Site: ") + m_state.altFtpSite +
           QStringLiteral("\r\n\r\nClick OK to enable ALT site");
}

void SendDestination::useAltSite()
{
    if (m_altSiteChecked)
        return;
    m_altSiteChecked = true;
    m_ftpChecked = true;
    // The output-folder switch is left as it is.
    setOverride(true, QStringLiteral("Send Orders To ALTERNATE FTP: ") + m_state.altFtpSite);
    // The shared FTP site is overwritten, so later FTP sends and the F7 banner name the alternate
    // site.
    m_state.ftpSite = m_state.altFtpSite;
}

SendDestination::Kind SendDestination::destination() const
{
    // Without the override and outside export mode the send is dial-up whatever the switches say:
    // FTP checked with the override off still gives DialUp.
    if (!sendOverride() && !m_state.exportMode)
        return Kind::DialUp;
    return m_ftpChecked ? Kind::Ftp : Kind::OutputFolder;
}

QString SendDestination::folder() const
{
    return destination() == Kind::OutputFolder ? m_state.outputPath : m_state.dataPath;
}

} // namespace tarvonel
