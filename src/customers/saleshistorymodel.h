#pragma once

#include "customers/lazyrowsmodel.h"

namespace tarvonel {

// A customer's sales by sales category, month-to-date or year-to-date: the category number, its
// description and the sales (SalesTot) of each history row whose category is known, in the
// order the database gives them. Read-only, rows read when shown.
class SalesHistoryModel : public LazyRowsModel {
    Q_OBJECT
public:
    enum Column { CategoryColumn, DescriptionColumn, SalesColumn, ColumnCount };

    explicit SalesHistoryModel(db::Database &db, QObject *parent = nullptr);

    // The month-to-date, or year-to-date, rows of the customer whose number is the text (an
    // empty or non-numeric text lists none).
    void listMonthToDate(const QString &customer);
    void listYearToDate(const QString &customer);

private:
    void update(const QString &customer, const QString &salesField);
};

} // namespace tarvonel
