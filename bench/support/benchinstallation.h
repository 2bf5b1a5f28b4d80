#pragma once

#include "schema/sampleinstallation.h"

#include <QDate>
#include <QString>

namespace tarvonel {
struct SharedState;
class Prompts;
} // namespace tarvonel

namespace tarvonel::bench {

// The sample installation grown to the size of a large distributor's, for benchmarks: the sample
// generator's databases, upgraded as the program ships them, then the items and customers
// copied under new numbers until there are as many as asked, and stored orders numbered from 1
// (the last one long). The local and host databases both get the items and customers; only the
// local one gets the orders. The local order counter continues after the last order.
class BenchInstallation {
public:
    struct Scale {
        int items = 50000;
        int customers = 2000;
        int orders = 2000;
        int linesPerOrder = 15; // orders other than the last have 1 to this many lines
        int lastOrderLines = 200;
    };

    BenchInstallation(const QString &root, const Scale &scale);

    // Builds everything; the root folder must not hold an installation yet.
    void build(Prompts &prompts);
    // Points the shared state at the installation: folders, databases, salesperson, options.
    void configure(SharedState &state) const;
    // The built installation copied, file for file, under another root folder (which must be
    // empty or missing): the same data on another file system.
    BenchInstallation copyTo(const QString &root) const;

    const schema::SampleInstallation &sample() const { return m_sample; }
    const Scale &scale() const { return m_scale; }
    // The order with lastOrderLines lines: the number of the last order.
    qint32 longOrder() const { return m_scale.orders; }

private:
    void growItemsAndCustomers(const QString &path) const;
    void addOrders(const QString &path) const;

    QString m_root;
    schema::SampleInstallation m_sample;
    Scale m_scale;
};

} // namespace tarvonel::bench
