#pragma once

#include "customers/customerinfo.h"
#include "platform/db/database.h"

#include <QDialog>
#include <QMap>
#include <QVariant>
#include <initializer_list>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace tarvonel {

struct UiContext;

// The customer information screen ("Customer Information"): one customer's row over two tabs,
// every field shown and none editable, and the opener of the customer's receivables, sales
// history, price adjustments and bill-to address. It writes nothing itself.
class CustomerInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit CustomerInfoWindow(UiContext &context, QWidget *parent = nullptr);
    ~CustomerInfoWindow() override;

    // The order screen's Customer Information: loads the window on the customer and shows it
    // modally until one of its Return commands closes it.
    static void showCustomer(UiContext &context, const QVariant &customerNumber, QWidget *parent);

    // Load: the pick lists, the invoice formats and the electronic-invoice marker.
    void load();
    // The opener's refresh: shows the customer's row (or empty fields when there is none).
    void setCustomer(const QVariant &customerNumber);

    // What the look-up windows read from this screen: its number and name fields.
    QString customerNumberText() const;
    QString customerNameText() const;

    // F3: the value of the control that has the focus, as the box shows it.
    static QString valueOf(const QWidget *control);

    // The design size of the client area, in twips.
    static constexpr int DesignWidth = 9960;
    static constexpr int DesignHeight = 7320;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGeneralTab(QWidget *page);
    void buildBillingTab(QWidget *page);
    QLineEdit *addField(QWidget *page, const QString &field, int maxLength, const QRect &geometry);
    QComboBox *addCombo(QWidget *page, const char *name, const QRect &geometry);
    struct FieldColumn;
    struct FieldRow;
    // One captioned row per entry, one under the other; returns the captions in row order.
    QList<QLabel *> addFieldRows(QWidget *page, const FieldColumn &column, std::initializer_list<FieldRow> rows);
    QCheckBox *addCheck(QWidget *page, const QString &field, const QString &caption, const QRect &geometry);
    void showChoice(QComboBox *combo, const CodeList &list, const QVariant &stored);
    void showTab(int index);
    void showFocusedValue();

    void returnClicked();
    void returnTriggered();
    void receivablesClicked();
    void salesHistoryClicked();
    void priceAdjustmentsClicked();
    void billToTriggered();

    UiContext &m_context;
    db::Database m_db; // the local data database, read only
    CustomerInfo m_info;

    QTabBar *m_tabs = nullptr;                // SSTab1
    QWidget *m_pages[2] = {nullptr, nullptr}; // the two tabs' frames
    QMap<QString, QLineEdit *> m_fields;      // the text box showing each field, hidden code fields too
    QMap<QString, QCheckBox *> m_checks;      // the check box showing each field
    QPlainTextEdit *m_memo = nullptr;         // C_Memo
    QComboBox *m_salespersonBox = nullptr;    // Combo2
    QComboBox *m_stateTaxBox = nullptr;       // Combo3
    QComboBox *m_invoiceFormatBox = nullptr;  // Combo4
    QComboBox *m_classOfTradeBox = nullptr;   // Combo5
    QComboBox *m_countyTaxBox = nullptr;      // Combo6
    QComboBox *m_cityTaxBox = nullptr;        // Combo7
    QLabel *m_eInvoiceCaption = nullptr;
    QList<QPushButton *> m_lookupButtons; // A/R, sales history, price adjustments
    QAction *m_billToItem = nullptr;      // mnuBillTo
};

} // namespace tarvonel
