#include "platform/files/openfilelimit.h"

#include <QDir>
#include <algorithm>
#include <limits>
#include <sys/resource.h>

namespace tarvonel {

namespace {

qint64 limitValue(rlim_t value)
{
    if (value == RLIM_INFINITY || value > rlim_t(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return qint64(value);
}

} // namespace

bool OpenFileLimit::raise()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == files.rlim_max)
        return false;
    files.rlim_cur = files.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &files) == 0;
}

qint64 OpenFileLimit::room()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return std::numeric_limits<qint64>::max();
    const qint64 limit = limitValue(files.rlim_cur);
    // Every open file of the process has its entry here; listing the folder holds one more
    // while it runs, which is not counted.
    const qsizetype open =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    if (open == 0)
        return limit; // no /proc: the files open are not known
    return std::max<qint64>(0, limit - qint64(open - 1));
}

} // namespace tarvonel
