#pragma once

#include "exchange/updatescope.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The scope prompt of an update from the host ("Load Data From Host"): the since-date, all
// history, receivables, all customers or the salesperson's own, the PDF item sheets.
class HostDatePromptWindow : public QDialog {
    Q_OBJECT
public:
    // Sets the prompt up (showScopeDefaults): presets from the options and the salesperson.
    explicit HostDatePromptWindow(UiContext &context, QWidget *parent = nullptr);

    // The caller's adjustments before showing it.
    // "Update PDF Documents": checked and shown when offered, else cleared and hidden.
    void offerPdfDocuments(bool offered);
    // "All Customers" cleared and hidden (point-of-sale mode).
    void withholdAllCustomers();

    // After the prompt has closed: the scope chosen with OK; empty after Cancel.
    const std::optional<UpdateScope> &answer() const { return m_answer; }

private:
    void showScopeDefaults();
    void okClicked();
    void cancelClicked();

    UiContext &m_context;
    std::optional<UpdateScope> m_answer;
    QLabel *m_sinceCaption = nullptr;       // Label1
    QLineEdit *m_sinceBox = nullptr;        // Text1
    QCheckBox *m_allDataBox = nullptr;      // Check1
    QCheckBox *m_receivablesBox = nullptr;  // Check3
    QFrame *m_restrictedFrame = nullptr;    // Frame2
    QLabel *m_restrictedCaption = nullptr;  // Label2
    QLabel *m_salespersonLabel = nullptr;   // Label3
    QCheckBox *m_allCustomersBox = nullptr; // Check2
    QCheckBox *m_pdfBox = nullptr;          // Check4
    QPushButton *m_okButton = nullptr;      // Command1
    QPushButton *m_cancelButton = nullptr;  // Command2
};

} // namespace tarvonel
