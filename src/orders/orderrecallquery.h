#pragma once

#include <QString>

namespace tarvonel {

// The query of the windows that list stored orders (recall, status change): each order with its
// customer's name as "number : name". Orders whose customer is missing are never listed. The SQL
// is fixed text; nothing typed goes into it.
class OrderRecallQuery {
public:
    enum class Filter {
        All,            // every row, payments included
        NotTransmitted, // outside route-sales mode every order not transmitted; in it every order
        Transmitted,    // the orders the host exchange has sent
    };
    enum class Sort { ByOrderNumber, ByCustomerName, ByOrderNumberDescending };

    static QString baseSql();
    static QString selection(Filter filter, bool routeMode);
    static QString orderBy(Sort sort);
    static QString sql(Filter filter, Sort sort, bool routeMode);
};

} // namespace tarvonel
