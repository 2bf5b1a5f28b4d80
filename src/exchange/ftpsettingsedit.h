#pragma once

#include <QString>
#include <optional>

namespace tarvonel {

struct SharedState;

// The FTP site and user that hold for the rest of the run: the values the settings window
// starts from, and taking over what was typed (the password rebuilt from the user name).
class FtpSettingsEdit {
public:
    struct Refusal {
        QString text;
        QString title;
    };

    explicit FtpSettingsEdit(SharedState &state) : m_state(state) {}

    // On opening: a blank site becomes the installation's default site at once.
    void load();
    QString site() const;
    QString user() const; // "" when blank
    // OK: takes the trimmed values over, then refuses a blank site or user.
    std::optional<Refusal> accept(const QString &site, const QString &user);

private:
    SharedState &m_state;
};

} // namespace tarvonel
