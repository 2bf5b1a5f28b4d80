/*
 * Writes the benchmark report as aligned text and flushes after every line so output appears while
 * the benchmark runs. figure divides a measurement's median by its floor's median and adds the
 * processor-time ratio. If a goal is given it also adds the verdict. It hands the result to line,
 * which pads the name and times into fixed columns.
 */
#include "support/report.h"

namespace tarvonel::bench {

void Report::heading(const QString &text)
{
    m_out << "\n" << text << "\n";
    m_out.flush();
}

void Report::line(const QString &name, const Timings &timings, const QString &ratio)
{
    // The name is padded to 52 characters, and the times are right-aligned with three decimals so
    // the columns line up.
    m_out << "  " << name.leftJustified(52, QLatin1Char(' '))
          << QString::number(timings.median(), 'f', 3).rightJustified(9) << " ms  p99 "
          << QString::number(timings.p99(), 'f', 3).rightJustified(8) << " ms  cpu "
          << QString::number(timings.cpuMedian(), 'f', 3).rightJustified(8) << " ms  n=" << timings.count() << "  "
          << ratio << "\n";
    m_out.flush();
}

void Report::floor(const QString &name, const Timings &timings)
{
    line(name, timings, QStringLiteral("(floor)"));
}

QString Report::verdict(double ratio, double goal)
{
    // A ratio of 2.5 with goal 3 gives "goal <= 3x floor: met"; the goal prints with up to three
    // significant digits.
    return QStringLiteral("goal <= %1x floor: %2")
        .arg(goal, 0, 'g', 3)
        .arg(ratio <= goal ? QStringLiteral("met") : QStringLiteral("NOT MET"));
}

void Report::figure(const QString &name, const Timings &timings, const Timings &floor, double goal)
{
    const double base = floor.median();
    const double cpuBase = floor.cpuMedian();
    // The ratio and, beside it, the floor's own median it divides by.
    QString ratio = base > 0 ? QString::number(timings.median() / base, 'f', 2) + QStringLiteral("x floor of ") +
                                   QString::number(base, 'f', 3) + QStringLiteral(" ms")
                             : QStringLiteral("-");
    // The processor-time ratio is left out when the floor's processor median is 0.
    if (cpuBase > 0)
        ratio += QStringLiteral(" (cpu ") + QString::number(timings.cpuMedian() / cpuBase, 'f', 1) +
                 QStringLiteral("x of ") + QString::number(cpuBase, 'f', 3) + QStringLiteral(" ms)");
    // A verdict needs both a goal and a nonzero floor: 30 ms against a 10 ms floor gives 3.00x,
    // which meets a goal of 3.
    if (goal > 0 && base > 0)
        ratio += QStringLiteral("  ") + verdict(timings.median() / base, goal);
    line(name, timings, ratio);
}

void Report::note(const QString &text)
{
    m_out << "  " << text << "\n";
    m_out.flush();
}

} // namespace tarvonel::bench
