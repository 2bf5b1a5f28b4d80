#pragma once

#include "customers/billtoaddress.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLineEdit;

namespace tarvonel {

struct UiContext;

// The bill-to address window ("Customer Bill To:"): the customer's first bill-to row, which the
// salesperson may correct; Return stores what was changed. Without a bill-to row the fields are
// shown empty and cannot be used.
class BillToWindow : public QDialog {
    Q_OBJECT
public:
    // customerNumber: the number as the customer information screen shows it.
    BillToWindow(UiContext &context, const QString &customerNumber, QWidget *parent = nullptr);

    const BillToAddress &address() const { return m_address; }

private:
    // Return: stores the changed fields and closes; when the store fails its message is shown
    // and the window stays open with what was typed.
    void returnClicked();

    UiContext &m_context;
    QString m_customerNumber;
    BillToAddress m_address;
    QGroupBox *m_frame = nullptr; // Frame1
    QList<QLineEdit *> m_boxes;   // in the order of BillToAddress::fields()
};

} // namespace tarvonel
