#pragma once

#include "customers/saleshistorymodel.h"
#include "platform/db/database.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QTableView;

namespace tarvonel {

struct UiContext;

// The customer sales history window ("Customer Sales History"): the customer's sales by
// category, month-to-date or year-to-date. Reads only.
class CustomerSalesWindow : public QDialog {
    Q_OBJECT
public:
    // customerNumber and customerName: as the customer information screen shows them.
    CustomerSalesWindow(UiContext &context, const QString &customerNumber, const QString &customerName,
                        QWidget *parent = nullptr);

    SalesHistoryModel &model() { return m_model; }

private:
    // The grid lists the customer's month-to-date, or year-to-date, sales by category.
    void showMonthToDate();
    void showYearToDate();

    UiContext &m_context;
    QString m_customerNumber;
    db::Database m_db; // the local data database, read only
    SalesHistoryModel m_model;
    QTableView *m_grid = nullptr;          // DBGrid1
    QRadioButton *m_monthOption = nullptr; // Option1
    QRadioButton *m_yearOption = nullptr;  // Option2
};

} // namespace tarvonel
