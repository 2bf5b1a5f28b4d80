#pragma once

#include <QString>

namespace tarvonel {

// The order file's name read as a moment: the name of the next second, for a name that is taken
// (in a folder or on the FTP server), so that two files never share one name and the host reads
// each name as before.
class OrderFileName {
public:
    // "<salesperson>.<0|1>.<yyyymmdd>.<hhmmss>.rmt" one second later, the date following past
    // midnight; empty for a name that does not follow that scheme.
    static QString nextSecond(const QString &fileName);
};

} // namespace tarvonel
