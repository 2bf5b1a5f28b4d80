#pragma once

#include <QDate>

namespace tarvonel {

// What the salesperson chose in the scope prompt of an update from the host.
struct UpdateScope {
    QDate cutoffDate;          // first invoice date of the item history copied
    bool allData = false;      // all item history, whatever its date
    bool allCustomers = false; // every customer of the source, not only the salesperson's
    bool rLoad = false;        // the customers' receivables
    bool pdfLoad = false;      // the PDF item sheets of the host folder
};

} // namespace tarvonel
