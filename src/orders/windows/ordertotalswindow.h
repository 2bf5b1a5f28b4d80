#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace tarvonel {

class OrderSubtotals;
struct UiContext;

// The order totals window ("Order Totals"): pieces and cartons, subtotal, sales tax, deposit,
// New York stamp tax and the invoice total of the open order, and profit and commission when they
// are asked for and may be seen. Shows what it is given; OK (also Enter and Esc) closes it.
class OrderTotalsWindow : public QDialog {
    Q_OBJECT
public:
    OrderTotalsWindow(UiContext &context, QWidget *parent = nullptr);

    // Fills the figures. newYork: the pricing option adds the stamp tax; withProfit: profit and
    // commission are shown.
    void showTotals(const OrderSubtotals &totals, bool newYork, bool withProfit);

private:
    QLabel *m_pieces = nullptr;
    QLabel *m_cartons = nullptr;
    QLabel *m_subtotal = nullptr;
    QLabel *m_salesTax = nullptr;
    QLabel *m_depositCaption = nullptr;
    QLabel *m_deposit = nullptr;
    QLabel *m_stampCaption = nullptr;
    QLabel *m_stamp = nullptr;
    QLabel *m_total = nullptr;
    QFrame *m_profitFrame = nullptr;
    QLabel *m_profit = nullptr;
    QLabel *m_commission = nullptr;
};

} // namespace tarvonel
