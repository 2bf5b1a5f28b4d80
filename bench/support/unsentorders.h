#pragma once

#include <QString>

namespace tarvonel::bench {

// Builds at `path` a host-schema database of `orders` unsent orders of `linesPerOrder` lines each,
// one customer an order: the day the order file benchmarks write and replay.
void buildUnsentOrders(const QString &path, int orders, int linesPerOrder);

} // namespace tarvonel::bench
