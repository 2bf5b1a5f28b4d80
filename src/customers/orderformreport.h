#pragma once

#include "platform/reports/reportdocument.h"

#include <QString>

namespace tarvonel {

class ReportControl;
class ReportLibrary;
namespace db {
class Database;
}

// The printed order form (report i_wsheet_remote): every Inventory item of a price-class range
// and a sales-category range, by sales category and sort number, with an empty column for the
// quantity ordered. It shows no price or cost.
class OrderFormReport {
public:
    // Adds the layout to a report library.
    static void addTo(ReportLibrary &library);
    // Sets the control up for the ranges: its report file in dataPath and the selection
    // {Inventory.Price_Class} >= classLow And <= classHigh And {Inventory.Sales_Category} >=
    // categoryLow And <= categoryHigh.
    static void setUp(ReportControl &control, const QString &dataPath, qint32 classLow, qint32 classHigh,
                      qint32 categoryLow, qint32 categoryHigh);
    static ReportDocument build(db::Database &db, const ReportControl &control, int variant);
};

} // namespace tarvonel
