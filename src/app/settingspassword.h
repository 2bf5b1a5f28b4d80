#pragma once

#include <QString>

namespace tarvonel {

// Checks the password typed before the workstation settings against the host's settings password.
class SettingsPassword {
public:
    enum class Result { Empty, Wrong, Accepted };

    // Empty when nothing was typed; otherwise the two compare without regard to letter case.
    static Result check(const QString &typed, const QString &settingsPassword);
};

} // namespace tarvonel
