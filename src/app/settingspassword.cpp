/*
 * Compares a typed settings password with the host's, ignoring letter case, and tells an empty
 * entry apart from a wrong one.
 */
#include "app/settingspassword.h"

namespace tarvonel {

SettingsPassword::Result SettingsPassword::check(const QString &typed, const QString &settingsPassword)
{
    // An empty entry gives Empty even when the settings password is empty too.
    if (typed.isEmpty())
        return Result::Empty;
    return typed.toUpper() == settingsPassword.toUpper() ? Result::Accepted : Result::Wrong;
}

} // namespace tarvonel
