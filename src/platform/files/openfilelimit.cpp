#include "platform/files/openfilelimit.h"

#include <QDir>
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

qint64 OpenFileLimit::raise()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return std::numeric_limits<qint64>::max();
    if (files.rlim_cur != files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    return limitValue(files.rlim_cur);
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
