#pragma once

#include "shared/sharedstate.h"

namespace tarvonel {

// Reads the installation's own settings from installation.ini in the program folder;
// a missing file or key keeps the built-in value.
InstallationSettings loadInstallationSettings(const QString &programPath);

} // namespace tarvonel
