#pragma once

#include "orders/customerlistmodel.h"
#include "orders/customerlookup.h"

#include <QDialog>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

namespace tarvonel {

class OrderEntryWindow;
struct UiContext;

// The customer lookup of a new order ("New Order: Customer Selection"): the customers by name,
// or a typed customer number, alternate number or phone; OK creates the order's header through
// the order screen. The order screen keeps it hidden between new orders, with its list, filter,
// price choice and mode.
class OrderLookup : public QDialog {
    Q_OBJECT
public:
    OrderLookup(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent = nullptr);
    ~OrderLookup() override;

    // Sets and reads again the customer list for the chosen filter; the first customer is
    // highlighted.
    void getData();
    // Options, "Add New Customer" (F2, route-sales mode): adds a temporary customer.
    void addCustomerTriggered();

    // The cash or delivered price of the QEM pricing code.
    void selectCash(bool cash);
    bool cashSelected() const;
    void showPriceChoice(bool show);

    CustomerLookup &lookup() { return m_lookup; }

    // True in list mode (the customer is taken from the list), False in typed mode.
    bool aLookup() const { return m_aLookup; }

    static constexpr int DesignWidth = 9705;
    static constexpr int DesignHeight = 4365;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls(QWidget *client);
    void switchMode();
    void highlightCurrent();
    void showCustomer();
    // Creates the header for the highlighted customer and hides the window; an empty list does
    // nothing. Failures are shown as "Input Error" and the window stays open.
    void takeCustomer();
    void okClicked();
    void filterChanged();

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    CustomerLookup m_lookup;
    CustomerListModel m_model;
    bool m_aLookup = true; // list mode (F5 switches to typed mode)

    QListView *m_list = nullptr;            // DBList1
    QGroupBox *m_detailsFrame = nullptr;    // Frame1
    QLabel *m_numberLabel = nullptr;        // Label5
    QLabel *m_nameLabel = nullptr;          // Label1
    QLabel *m_addressLabel = nullptr;       // Label2
    QLabel *m_cityLabel = nullptr;          // Label3
    QLabel *m_stateLabel = nullptr;         // Label4
    QLabel *m_phoneLabel = nullptr;         // Label11
    QLabel *m_inactiveLabel = nullptr;      // Label10
    QFrame *m_typedFrame = nullptr;         // Frame3
    QLineEdit *m_typedBox = nullptr;        // Text1
    QFrame *m_filterFrame = nullptr;        // Frame4
    QRadioButton *m_activeOnly = nullptr;   // Option4
    QRadioButton *m_allCustomers = nullptr; // Option3
    QFrame *m_priceFrame = nullptr;         // Frame2
    QRadioButton *m_cash = nullptr;         // Option1
    QRadioButton *m_delivered = nullptr;    // Option2
    QLabel *m_modeHint = nullptr;           // Label9
    QPushButton *m_okButton = nullptr;      // Command1
    QPushButton *m_cancelButton = nullptr;  // Command2
    QAction *m_addItem = nullptr;           // mnuAdd
};

} // namespace tarvonel
