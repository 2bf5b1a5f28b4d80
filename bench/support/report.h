#pragma once

#include "support/timings.h"

#include <QString>
#include <QTextStream>

namespace tarvonel::bench {

// Prints figures one to a line: the median and 99th percentile of each, its ratio to the floor
// it is compared with beside that floor's median (elapsed and processor time) and, where the
// figure has one, its goal (the highest ratio allowed) and whether the ratio meets it.
class Report {
public:
    explicit Report(QTextStream &out) : m_out(out) {}

    void heading(const QString &text);
    // A floor: the figure the program's figures are divided by.
    void floor(const QString &name, const Timings &timings);
    // goal 0: the figure has no goal of its own (a share of another figure, say).
    void figure(const QString &name, const Timings &timings, const Timings &floor, double goal = 0);
    // "goal <= 3x floor: met" or "... NOT MET" for a ratio.
    static QString verdict(double ratio, double goal);
    void note(const QString &text);

private:
    void line(const QString &name, const Timings &timings, const QString &ratio);
    QTextStream &m_out;
};

} // namespace tarvonel::bench
