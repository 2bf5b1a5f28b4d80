#pragma once

#include "customers/lazyrowsmodel.h"
#include "customers/windows/paymentlookupwindow.h"
#include "platform/db/database.h"
#include "platform/reportcontrol.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tarvonel {

class OpenOrder;
class OrderContext;
struct UiContext;

// "Process Payments": every payment taken since the last route upload, a new payment for the
// chosen customer, deletion of the selected payments and a receipt for each selected one.
class PaymentsWindow : public QDialog {
    Q_OBJECT
public:
    // New payments are taken for `customer`, whose caption the window shows. A payment takes its
    // number from the order counter of `order` and the invoice date of `orderContext`; a receipt
    // reads the balances of its customer from the local data.
    PaymentsWindow(UiContext &context, OrderContext &orderContext, OpenOrder &order,
                   const PaymentLookupWindow::Choice &customer, QWidget *parent = nullptr);

    // "Process Payments" of the order screen (whose open order the caller has cleared): the
    // customer is chosen, then payments are taken for it. The order screen stays cleared.
    static void process(UiContext &context, OrderContext &orderContext, OpenOrder &order, QWidget *parent);

    // The customer of new payments.
    qint32 customer() const { return m_customerNumber; }

    // The report control the receipt is run through.
    ReportControl &receiptReport() { return m_receiptReport; }

private:
    void requery();
    void showEntry(bool shown);
    void addPayment();       // Add Payment
    void paymentOkClicked(); // OK of the entry frame
    void deletePayments();
    void printReceipt();
    QList<int> selectedRows() const;
    void reject() override;

    UiContext &m_context;
    OrderContext &m_orderContext;
    OpenOrder &m_order;
    qint32 m_customerNumber = 0;
    ReportControl m_receiptReport{QStringLiteral("CrystalReport1")};
    db::Database m_db;
    LazyRowsModel m_model;
    QTableView *m_grid = nullptr;     // DBGrid1
    QLabel *m_customer = nullptr;     // Label3
    QGroupBox *m_entry = nullptr;     // Frame2
    QLineEdit *m_reference = nullptr; // Text1
    QLineEdit *m_amount = nullptr;    // Text2
    QPushButton *m_add = nullptr, *m_delete = nullptr, *m_receipt = nullptr, *m_exit = nullptr, *m_ok = nullptr,
                *m_cancel = nullptr;
};

} // namespace tarvonel
