#pragma once

#include "orders/orderlistmodel.h"
#include "orders/orderrecallquery.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;

namespace tarvonel {

class OpenOrder;
class OrderContext;
struct UiContext;

// The order recall window ("Order Recall"): the stored orders as "number : customer", not
// transmitted or all, by order number or by customer name, with the chosen order's number, date,
// customer and status. OK hands the order to the order screen (recallOrder, currentOrder,
// currentCustomer).
class OrderRecall : public QDialog {
    Q_OBJECT
public:
    OrderRecall(UiContext &context, OrderContext &orderContext, OpenOrder &order, QWidget *parent = nullptr);
    // OK took the highlighted order: its number and customer are the open order's.
    bool orderChosen() const { return m_orderChosen; }

    void sortOrder();
    void sortCust();
    void reCalc();
    void showOrder();

    OrderListModel &model() { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void requery();
    void okClicked();
    void sortClicked();
    void filterChanged(OrderRecallQuery::Filter filter);
    int currentRow() const;
    void selectRow(int row);

    UiContext &m_context;
    OpenOrder &m_order;
    bool m_orderChosen = false;
    OrderListModel m_model;
    OrderRecallQuery::Filter m_filter = OrderRecallQuery::Filter::NotTransmitted;
    OrderRecallQuery::Sort m_sort = OrderRecallQuery::Sort::ByOrderNumber;

    QListView *m_list = nullptr;              // DBList1
    QLabel *m_orderLabel = nullptr;           // Label1
    QLabel *m_dateLabel = nullptr;            // Label2
    QLabel *m_statusCaption = nullptr;        // Label3
    QLabel *m_statusLabel = nullptr;          // Label4
    QLabel *m_customerLabel = nullptr;        // Label7
    QLabel *m_invoiceLabel = nullptr;         // Label9
    QGroupBox *m_filterFrame = nullptr;       // Frame2
    QRadioButton *m_notTransmitted = nullptr; // Option2
    QRadioButton *m_allOrders = nullptr;      // Option1
    QPushButton *m_okButton = nullptr;        // Command1
    QPushButton *m_sortButton = nullptr;      // Command3
};

} // namespace tarvonel
