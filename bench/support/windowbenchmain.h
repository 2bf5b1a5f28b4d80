#pragma once

#include <QObject>
#include <QString>
#include <QTextStream>
#include <cstdlib>
#include <functional>

namespace tarvonel::bench {

// Runs a benchmark that drives windows: Qt on the offscreen platform unless another is asked
// for, the installation in the folder given as the first argument or in a temporary folder named
// after the benchmark, and an engine error printed instead of thrown out of main.
int windowBenchMain(int argc, char **argv, const QString &name, QTextStream &out,
                    const std::function<int(const QString &folder)> &run);

// The window's control of that name; a benchmark that cannot find it says so and ends.
template <typename T> T *childOrExit(QObject &parent, const char *name, QTextStream &out)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found) {
        out << "no control " << name << "\n";
        out.flush();
        std::exit(1);
    }
    return found;
}

// A folder on a memory file system (/dev/shm), where a copy of an installation is measured
// without the disk's flushes; the system's temporary folder when there is none.
QString memoryFolder();

// This process's resident memory as the kernel reports it ("50156 kB"), "?" when unknown.
QString residentMemory();

} // namespace tarvonel::bench
