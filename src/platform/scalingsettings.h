#pragma once

#include <QString>

namespace tarvonel {

// What window scaling reads of the program's settings, by reference: the start-up sets them
// before the first window is scaled, and the marker file desktopMode.dat turns desktop mode on.
struct ScalingSettings {
    const QString &programPath;   // where desktopMode.dat is looked for ("" = the current folder)
    const double &portraitFactor; // the vertical share of the screen
    bool &desktopMode;
};

} // namespace tarvonel
