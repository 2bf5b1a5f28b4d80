#pragma once

#include <QString>

namespace tarvonel {

struct SharedState;

// Where the next order send goes (dial-up, FTP or the output folder), the three menu switches
// that override it for the rest of the run and the banner that names the override.
// Widget-free: the main menu shows its state, the send and the FTP windows read it.
class SendDestination {
public:
    enum class Kind { DialUp, Ftp, OutputFolder };

    explicit SendDestination(SharedState &state) : m_state(state) {}

    // The state the start-up leaves: FTP checked when it is the configured default (the
    // send override is then already on), no banner.
    void startup(bool ftpChecked);

    bool outputFolderChecked() const { return m_outputFolderChecked; } // mnuSendOverride
    bool ftpChecked() const { return m_ftpChecked; }                   // mnuFtp
    bool altSiteChecked() const { return m_altSiteChecked; }           // mnuSendAlt
    bool sendOverride() const;
    const QString &banner() const { return m_banner; } // Label3
    bool bannerVisible() const { return m_bannerVisible; }

    // "Send Orders To Output Path" (F3): switches the output-folder override on or off.
    void toggleOutputFolder();
    // "Send Orders Via Internet (FTP)" (F7): switches the FTP override on or off.
    void toggleFtp();
    // The question asked before the alternate FTP site is used; empty once it is in use
    // (the switch cannot be undone until the program ends).
    QString altSiteQuestion() const;
    // Sends to the alternate FTP site for the rest of the run (after the question was answered OK).
    void useAltSite();

    Kind destination() const;
    // The folder the order file is written into: the output folder for an export, else the data folder.
    QString folder() const;

private:
    void setOverride(bool on, const QString &banner);

    SharedState &m_state;
    bool m_outputFolderChecked = false;
    bool m_ftpChecked = false;
    bool m_altSiteChecked = false;
    QString m_banner;
    bool m_bannerVisible = false;
};

} // namespace tarvonel
