#pragma once

#include "customers/codelist.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tarvonel {

struct UiContext;

// The "Add New Customer" window: the salesperson types a store the host does not know yet, and
// Add stores it as a temporary customer in the local Customer table.
class AddCustomerWindow : public QDialog {
    Q_OBJECT
public:
    explicit AddCustomerWindow(UiContext &context, QWidget *parent = nullptr);

    // The number of the customer added; 0 while none was added.
    qint64 addedNumber() const { return m_added; }

private:
    void addClicked();

    UiContext &m_context;
    QLineEdit *m_name = nullptr, *m_coName = nullptr, *m_address = nullptr, *m_city = nullptr, *m_state = nullptr,
              *m_zip = nullptr, *m_phone = nullptr, *m_salesTaxNumber = nullptr, *m_licenseNumber = nullptr;
    QComboBox *m_stateTax = nullptr;   // Combo3
    QComboBox *m_countyTax = nullptr;  // Combo6
    QComboBox *m_cityTax = nullptr;    // Combo7
    QPlainTextEdit *m_notes = nullptr; // Text1
    CodeList m_stateCodes, m_countyCodes, m_cityCodes;
    qint64 m_added = 0;
};

} // namespace tarvonel
