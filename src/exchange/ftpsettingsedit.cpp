/*
 * Reads and writes the FTP settings in the shared state; accept() stores the trimmed entries and
 * the derived password before checking them, so even a refused entry stays stored.
 */
#include "exchange/ftpsettingsedit.h"

#include "shared/sharedstate.h"

namespace tarvonel {

void FtpSettingsEdit::load()
{
    if (m_state.ftpSite.trimmed().isEmpty())
        m_state.ftpSite = m_state.installation.defaultFtpSite;
}

QString FtpSettingsEdit::site() const
{
    return m_state.ftpSite;
}

QString FtpSettingsEdit::user() const
{
    // A user of only spaces reads as empty; any other user is returned as stored, untrimmed.
    return m_state.ftpUser.trimmed().isEmpty() ? QString() : m_state.ftpUser;
}

std::optional<FtpSettingsEdit::Refusal> FtpSettingsEdit::accept(const QString &site, const QString &user)
{
    m_state.ftpSite = site.trimmed();
    m_state.ftpUser = user.trimmed();
    // A configured password is not kept: the rule builds it from the new user name.
    m_state.ftpPassword = m_state.installation.ftpPasswordPrefix + m_state.ftpUser;
    // The site is checked first, so when both are blank only the site is reported.
    if (m_state.ftpSite.isEmpty())
        return Refusal{QStringLiteral("FTP SITE Cannot Be Blank"), QStringLiteral("FTP SITE")};
    if (m_state.ftpUser.isEmpty())
        return Refusal{QStringLiteral("FTP USER Cannot Be Blank"), QStringLiteral("FTP USER")};
    return std::nullopt;
}

} // namespace tarvonel
