#pragma once

#include <QString>

class QTextStream;

namespace tarvonel::bench {

// Makes the folder `root` and builds in a new morvex_remote.mdb there a host-schema database of
// `orders` unsent orders of `linesPerOrder` lines each, one customer an order (the day the order
// file benchmarks write and replay), saying so on `out`; returns the database's path.
QString layOutUnsentOrders(const QString &root, QTextStream &out, int orders, int linesPerOrder);

} // namespace tarvonel::bench
