#pragma once

#include "platform/currency.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvonel {

struct UiContext;

// The invoice dialog "Invoice Entries": cash invoice (F5 switches it when shown), reference, number of
// copies and delivery charge; its OK writes the answers into the order screen's members and is
// the only way out.
class InvoiceEntriesWindow : public QDialog {
    Q_OBJECT
public:
    // The order screen's members the OK writes.
    struct Answers {
        QVariant &tBundles;
        QString &tMessage;
        QString &tReference;
        qint16 &overrideCopies;
        bool &cashInvoice;
    };

    InvoiceEntriesWindow(UiContext &context, Answers answers, QWidget *parent = nullptr);

    // Sets the dialog up for one invoice: the cash box shown with its F5 label only when cash
    // invoices are allowed, checked as given; the copies entry; the order's message.
    void preset(bool allowCash, bool cashChecked, int copiesIndex, const QString &message);

    // The delivery charge typed: rounded to cents, 0 after the non-numeric warning; nothing
    // reads it into the invoice.
    Currency deliveryCharge;
    bool okDeliveryCharge = false;

public slots:
    void reject() override; // the dialog cannot be cancelled

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void okClicked();
    void toggleCash();

    UiContext &m_context;
    Answers m_answers;
    QCheckBox *m_cashBox = nullptr;      // Check1
    QLabel *m_cashKeyLabel = nullptr;    // "F5 -  On/Off"
    QLineEdit *m_referenceBox = nullptr; // Text3
    QComboBox *m_copiesList = nullptr;   // Combo1
    QLineEdit *m_deliveryBox = nullptr;  // Text4
    QLineEdit *m_bundlesBox = nullptr;   // Text1 (hidden)
    QLineEdit *m_messageBox = nullptr;   // Text2 (hidden)
};

} // namespace tarvonel
