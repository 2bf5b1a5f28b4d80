#pragma once

#include "platform/currency.h"
#include "pricing/invoicerecorder.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvonel {

struct UiContext;

// The invoice dialog "Invoice Entries": cash invoice (F5 switches it when shown), reference, number of
// copies and delivery charge; its OK, the only way out, takes what was entered as the answer.
class InvoiceEntriesWindow : public QDialog {
    Q_OBJECT
public:
    // What OK took.
    struct Answer {
        // Cash invoice, bundles, message and reference as the invoice records them.
        InvoiceRecorder::Entries entries;
        // The copies chosen (0 to 4), -1 when none is chosen.
        qint16 copies = -1;
        // The delivery charge typed, rounded to cents: nothing when the box was left empty or
        // after the non-numeric warning. Nothing reads it into the invoice.
        std::optional<Currency> deliveryCharge;
    };

    explicit InvoiceEntriesWindow(UiContext &context, QWidget *parent = nullptr);

    // Sets the dialog up for one invoice: the cash box shown with its F5 label only when cash
    // invoices are allowed, checked as given; the copies entry; the order's message.
    void preset(bool allowCash, bool cashChecked, int copiesIndex, const QString &message);

    // The answer of OK; nothing until OK was clicked.
    const std::optional<Answer> &answer() const { return m_answer; }

public slots:
    void reject() override; // the dialog cannot be cancelled

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void okClicked();
    void toggleCash();

    UiContext &m_context;
    std::optional<Answer> m_answer;
    QCheckBox *m_cashBox = nullptr;      // Check1
    QLabel *m_cashKeyLabel = nullptr;    // "F5 -  On/Off"
    QLineEdit *m_referenceBox = nullptr; // Text3
    QComboBox *m_copiesList = nullptr;   // Combo1
    QLineEdit *m_deliveryBox = nullptr;  // Text4
    QLineEdit *m_bundlesBox = nullptr;   // Text1 (hidden)
    QLineEdit *m_messageBox = nullptr;   // Text2 (hidden)
};

} // namespace tarvonel
