#pragma once

#include <QElapsedTimer>
#include <QString>
#include <ctime>
#include <vector>

namespace tarvonel::bench {

// The durations of one measured operation, in milliseconds, with their median and 99th
// percentile: the time that passed and the processor time of the measuring thread.
class Timings {
public:
    void add(double milliseconds, double cpuMilliseconds = 0)
    {
        m_samples.push_back(milliseconds);
        m_cpu.push_back(cpuMilliseconds);
    }
    // Runs `work` once and records how long it took.
    template <typename Work> void measure(Work &&work)
    {
        const double cpuBefore = threadCpu();
        QElapsedTimer timer;
        timer.start();
        work();
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        add(elapsed, threadCpu() - cpuBefore);
    }

    int count() const { return int(m_samples.size()); }
    double median() const { return percentile(m_samples, 50); }
    double p99() const { return percentile(m_samples, 99); }
    double cpuMedian() const { return percentile(m_cpu, 50); }
    double least() const { return percentile(m_samples, 0); }
    double most() const { return percentile(m_samples, 100); }
    const std::vector<double> &samples() const { return m_samples; }
    const std::vector<double> &cpuSamples() const { return m_cpu; }

    static double percentile(const std::vector<double> &values, double p);
    // The processor time of the calling thread so far, in milliseconds.
    static double threadCpu();

private:
    std::vector<double> m_samples;
    std::vector<double> m_cpu;
};

// A straight line fitted by least squares through points (x, y): y = intercept + slope * x.
struct LineFit {
    double slope = 0;
    double intercept = 0;

    static LineFit of(const std::vector<double> &x, const std::vector<double> &y);
};

} // namespace tarvonel::bench
