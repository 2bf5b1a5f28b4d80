/*
 * Lowers the soft file size limit so that writes past it fail, and reads a helper's "KEY value"
 * output lines into a map by key.
 */
#include "support/filesizelimit.h"

#include <csignal>
#include <sys/resource.h>

namespace tarvonel::test {

bool limitFileSize(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit size{};
    if (getrlimit(RLIMIT_FSIZE, &size) != 0)
        return false;
    // Only the soft limit changes; the hard limit stays as read.
    size.rlim_cur = rlim_t(bytes);
    return setrlimit(RLIMIT_FSIZE, &size) == 0;
}

QMap<QByteArray, QByteArray> saidLines(const QByteArray &output)
{
    QMap<QByteArray, QByteArray> said;
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        // A line with no space, or one that starts with a space, is skipped.
        if (space > 0)
            said.insert(line.left(space), line.mid(space + 1));
    }
    return said;
}

} // namespace tarvonel::test
