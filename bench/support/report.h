#pragma once

#include "support/timings.h"

#include <QString>
#include <QTextStream>

namespace tarvonel::bench {

// Prints figures one to a line: the median and 99th percentile of each, and its ratio to the
// floor it is compared with.
class Report {
public:
    explicit Report(QTextStream &out) : m_out(out) {}

    void heading(const QString &text);
    // A floor: the figure the program's figures are divided by.
    void floor(const QString &name, const Timings &timings);
    void figure(const QString &name, const Timings &timings, const Timings &floor);
    void note(const QString &text);

private:
    void line(const QString &name, const Timings &timings, const QString &ratio);
    QTextStream &m_out;
};

} // namespace tarvonel::bench
