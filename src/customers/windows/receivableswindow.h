#pragma once

#include "customers/receivablesmodel.h"
#include "platform/currency.h"
#include "platform/db/database.h"

#include <QDialog>
#include <QList>
#include <optional>

class QAction;
class QLabel;
class QTableView;

namespace tarvonel {

struct UiContext;

// The receivables viewer ("Accounts Receivable"): the customer's invoices, credits and
// adjustments, the payments received, and the balance due, all or only the unapplied items.
// Reads only.
class ReceivablesWindow : public QDialog {
    Q_OBJECT
public:
    // customerNumber: as the number field of the customer information screen shows it.
    ReceivablesWindow(UiContext &context, const QString &customerNumber, QWidget *parent = nullptr);

    // The balance due from both lists for the checked view; nothing while there is no customer.
    void reCalc();
    // The View menu: fills both lists for the view, by date and invoice number.
    void showView(Receivables::View view);

    ReceivablesModel &itemsModel() { return m_items; }
    ReceivablesModel &paymentsModel() { return m_payments; }

    // The number of the customer shown, as text; empty while there is none.
    const QString &customerNumber() const { return m_customerNumber; }
    // The sums and the balance due of the last computation; none when an amount lies beyond
    // what money can hold.
    const std::optional<Currency> &itemsTotal() const { return m_itemsTotal; }       // over the upper list
    const std::optional<Currency> &paymentsTotal() const { return m_paymentsTotal; } // over the lower list
    const std::optional<Currency> &balanceDue() const { return m_balanceDue; }

private:
    void loadHeader(const QString &customerNumber);
    void fill(Receivables::View view, Receivables::Order order);
    Receivables::View checkedView() const;
    void paymentsSelectionChanged();

    UiContext &m_context;
    db::Database m_db;        // the local data database, read only
    QString m_customerNumber; // the number of the customer shown; empty while there is none
    std::optional<Currency> m_itemsTotal = Currency();
    std::optional<Currency> m_paymentsTotal = Currency();
    std::optional<Currency> m_balanceDue = Currency();
    ReceivablesModel m_items;
    ReceivablesModel m_payments;

    QLabel *m_numberLabel = nullptr;      // c_Number
    QLabel *m_nameLabel = nullptr;        // c_name
    QLabel *m_addressLabel = nullptr;     // c_address
    QLabel *m_cityLabel = nullptr;        // c_city
    QLabel *m_stateLabel = nullptr;       // c_state
    QLabel *m_zipLabel = nullptr;         // c_zip
    QLabel *m_balanceLabel = nullptr;     // Label4: the balance due
    QTableView *m_itemsGrid = nullptr;    // DBGrid1
    QTableView *m_paymentsGrid = nullptr; // DBGrid2
    QAction *m_allItem = nullptr;         // mnuAll
    QAction *m_unappliedItem = nullptr;   // mnuUnapplied
    QList<int> m_paymentSelection;        // selected payment rows, in the order they were selected
};

} // namespace tarvonel
