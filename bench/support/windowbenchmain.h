#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

namespace tarvonel::bench {

// Runs a benchmark that drives windows: Qt on the offscreen platform unless another is asked
// for, the installation in the folder given as the first argument or in a temporary folder named
// after the benchmark, and an engine error printed instead of thrown out of main.
int windowBenchMain(int argc, char **argv, const QString &name, QTextStream &out,
                    const std::function<int(const QString &folder)> &run);

} // namespace tarvonel::bench
