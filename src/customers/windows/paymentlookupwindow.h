#pragma once

#include "orders/customerlistmodel.h"
#include "orders/customerlookup.h"

#include <QDialog>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;

namespace tarvonel {

namespace db {
class Database;
}
struct UiContext;

// "New Payment: Customer Selection": the customer a payment is taken for, chosen from the list
// by name or typed by number (F5 switches); OK closes it with the customer chosen.
class PaymentLookupWindow : public QDialog {
    Q_OBJECT
public:
    PaymentLookupWindow(UiContext &context, db::Database &db, QWidget *parent = nullptr);

    // The customer OK chose: its number and the caption naming it ("name : number").
    struct Choice {
        qint32 customer = 0;
        QString caption;
    };
    const std::optional<Choice> &choice() const { return m_choice; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyMode();
    void showCustomer();
    void selectCustomer();
    void okClicked();

    UiContext &m_context;
    std::optional<Choice> m_choice;
    bool m_byName = true; // choosing from the name list (not typing a number)
    CustomerLookup m_lookup;
    CustomerListModel m_model;
    QListView *m_list = nullptr;      // DBList1
    QFrame *m_numberFrame = nullptr;  // Frame3
    QLineEdit *m_numberBox = nullptr; // Text1
    QLabel *m_modeHint = nullptr;     // Label9
    QLabel *m_labels[5] = {};         // name, address, city, state, number
};

} // namespace tarvonel
