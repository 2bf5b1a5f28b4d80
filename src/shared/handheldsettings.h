#pragma once

#include <QString>

namespace tarvonel {

class Prompts;
struct SharedState;

// The scanner settings file settings.txt in the data folder: five lines, each ending in CR LF.
// Lines 1 to 4 hold the serial port, the speed position, the trim position and the scanner
// type, each a number with a blank before it (the place of the sign) and one after it; line 5
// holds the folder where the scanner's USB drive is mounted.

// The scanner's mount folder when none is stored.
inline const QString DefaultHandheldDrive = QStringLiteral("/media/scanner");

// Sets the five scanner variables to their defaults, then takes what settings.txt holds. A
// missing file, a missing value or a value that is no number ends the read silently; values
// read before it stay.
void loadHandheldSettings(SharedState &state);

// Writes the five scanner variables into settings.txt (replacing it whole) and says so; a
// failure shows its number and description titled "Save Settings". True when saved.
bool saveHandheldSettings(const SharedState &state, Prompts &prompts);

// The text of the file for the current values.
QByteArray handheldSettingsText(const SharedState &state);

} // namespace tarvonel
