#pragma once

#include "orders/customerlistmodel.h"
#include "orders/customerlookup.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;

namespace tarvonel
{

class frmOrderEntry;
struct UiContext;

// "New Payment: Customer Selection": the customer a payment is taken for, chosen from the list
// by name or typed by number (F5 switches); OK hands the customer to the order screen.
class paymentLookup : public QDialog
{
    Q_OBJECT
public:
    paymentLookup(UiContext &context, frmOrderEntry &orderEntry, QWidget *parent = nullptr);

    bool aLookup = true; // choosing from the name list (not typing a number)

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyMode();
    void showCustomer();
    void selectCustomer();
    void okClicked();

    UiContext &m_context;
    frmOrderEntry &m_orderEntry;
    CustomerLookup m_lookup;
    CustomerListModel m_model;
    QListView *m_list = nullptr;      // DBList1
    QFrame *m_numberFrame = nullptr;  // Frame3
    QLineEdit *m_numberBox = nullptr; // Text1
    QLabel *m_modeHint = nullptr;     // Label9
    QLabel *m_labels[5] = {};         // name, address, city, state, number
};

} // namespace tarvonel
