/*
 * Takes payments for one customer. process() first runs PaymentLookupWindow modally and opens this
 * window only when a customer was chosen. The window lists payments through a LazyRowsModel, which
 * is queried again after every add or delete. Add Payment shows the entry frame. Its OK checks the
 * amount, takes a number from the open order's counter and stores the payment through
 * FieldPayments. Print Receipt runs a report for one selected payment, using the customer balance
 * as it stood at that payment. Esc first closes the entry frame, then the window.
 */
#include "customers/windows/paymentswindow.h"

#include "customers/customerbalance.h"
#include "customers/fieldpayments.h"
#include "customers/paymentreceipt.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "platform/apperror.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/ui/reportrunner.h"
#include "shared/windows/uicontext.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

namespace {

// The shown columns, as caption, field and format; Order_Number is not shown but is read by field
// name from each row.
QList<LazyRowsModel::Column> paymentColumns()
{
    using Format = LazyRowsModel::Format;
    return {{QStringLiteral("Cust #  "), QStringLiteral("C_Number"), Format::Number},
            {QStringLiteral("  Name"), QStringLiteral("C_Name"), Format::Text},
            {QStringLiteral("Date"), QStringLiteral("Order_Date"), Format::Date},
            {QStringLiteral("Amount  "), QStringLiteral("Total_Pieces"), Format::Currency},
            {QStringLiteral("  Reference"), QStringLiteral("Reference"), Format::Text}};
}

} // namespace

PaymentsWindow::PaymentsWindow(UiContext &context, OrderContext &orderContext, OpenOrder &order,
                               const PaymentLookupWindow::Choice &customer, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_orderContext(orderContext)
    , m_order(order)
    , m_customerNumber(customer.customer)
    , m_db(db::Database::open(context.state.localDatabasePath))
    , m_model(m_db, paymentColumns())
{
    setObjectName("payments");
    setWindowTitle("Process Payments");
    setFixedSize(DesignLayout::px(9900), DesignLayout::px(7000));
    const QFont font = DesignLayout::controlFont();
    Prompts &prompts = m_context.prompts();

    auto *listFrame = place<QGroupBox>(this, "Frame1", twips(120, 60, 9660, 4200), font, "All Payments");
    m_grid = place<QTableView>(listFrame, "DBGrid1", twips(120, 300, 9420, 3780),
                               DesignLayout::font("MS Sans Serif", 8.25, false));
    m_grid->setModel(&m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection lets each click toggle a row without Ctrl; delete acts on every selected row.
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the first four widths are set, and the last column (Reference) stretches to fill the
    // rest.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, DesignLayout::px(1100));
    m_grid->setColumnWidth(1, DesignLayout::px(3400));
    m_grid->setColumnWidth(2, DesignLayout::px(1300));
    m_grid->setColumnWidth(3, DesignLayout::px(1300));

    m_customer = place<QLabel>(this, "Label3", twips(120, 4320, 9660, 375), DesignLayout::font("MS Sans Serif", 9.75),
                               customer.caption);
    m_customer->setStyleSheet("background-color: #000080; color: white;");
    m_customer->setAlignment(Qt::AlignCenter);

    m_entry = place<QGroupBox>(this, "Frame2", twips(120, 4800, 5400, 1500), font);
    place<QLabel>(m_entry, QString(), twips(120, 240, 1200, 315), font, "Reference:");
    m_reference = place<QLineEdit>(m_entry, "Text1", twips(1380, 240, 1800, 315), font);
    m_reference->setMaxLength(10);
    place<QLabel>(m_entry, QString(), twips(120, 660, 1200, 315), font, "Amount:");
    m_amount = place<QLineEdit>(m_entry, "Text2", twips(1380, 660, 1800, 315), font);
    m_amount->setMaxLength(10);
    m_amount->setAlignment(Qt::AlignRight);
    m_ok = place<QPushButton>(m_entry, "Command4", twips(3480, 240, 1680, 435), font, "OK");
    m_cancel = place<QPushButton>(m_entry, "Command5", twips(3480, 780, 1680, 435), font, "Cancel");
    m_entry->hide();

    m_add = place<QPushButton>(this, "Command1", twips(5760, 4800, 1900, 495), font, "&Add Payment");
    m_delete = place<QPushButton>(this, "Command2", twips(7800, 4800, 1900, 495), font, "&Delete Payment(s)");
    m_receipt = place<QPushButton>(this, "Command3", twips(5760, 5400, 1900, 495), font, "Print Receipt");
    m_exit = place<QPushButton>(this, "Command6", twips(7800, 5400, 1900, 495), font, "Exit");
    // With auto-default off, Enter goes only to the explicit default button, which showEntry moves
    // between OK and Add Payment.
    for (QPushButton *b : {m_add, m_delete, m_receipt, m_exit, m_ok, m_cancel})
        b->setAutoDefault(false);
    // Without a printer the receipt still goes to the preview window.
    m_receipt->setDefault(true);

    connectGuarded(m_add, &QPushButton::clicked, this, prompts, &PaymentsWindow::addPayment);
    connectGuarded(m_ok, &QPushButton::clicked, this, prompts, &PaymentsWindow::paymentOkClicked);
    connectGuarded(m_cancel, &QPushButton::clicked, this, prompts, [this] { showEntry(false); });
    connectGuarded(m_delete, &QPushButton::clicked, this, prompts, &PaymentsWindow::deletePayments);
    connectGuarded(m_receipt, &QPushButton::clicked, this, prompts, &PaymentsWindow::printReceipt);
    // Exit accepts directly; Esc goes through the reject override instead.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);

    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    requery();
}

void PaymentsWindow::process(UiContext &context, OrderContext &orderContext, OpenOrder &order, QWidget *parent)
{
    std::optional<PaymentLookupWindow::Choice> choice;
    {
        PaymentLookupWindow lookup(context, orderContext.myDb(), parent);
        context.modal.run(lookup);
        choice = lookup.choice();
    }
    // Cancel in the lookup leaves nothing to do.
    if (!choice)
        return;
    PaymentsWindow window(context, orderContext, order, *choice, parent);
    context.modal.run(window);
}

void PaymentsWindow::requery()
{
    // Runs the key and row queries again with no bound values, so the grid shows the stored
    // payments afresh.
    m_model.setQuery(FieldPayments::listKeySql(), {}, FieldPayments::listRowSql());
}

void PaymentsWindow::showEntry(bool shown)
{
    m_entry->setVisible(shown);
    // Enter triggers OK while the entry frame is shown and Add Payment otherwise; after the first
    // call, Print Receipt is never the default again.
    m_ok->setDefault(shown);
    m_receipt->setDefault(false);
    m_add->setDefault(!shown);
    if (shown) {
        m_reference->clear();
        m_amount->clear();
        m_reference->setFocus();
    }
}

// Esc goes through here, so it never leaves the window while a payment is half entered.
void PaymentsWindow::reject()
{
    // Esc: the entry frame's Cancel while it is shown, else Exit.
    if (m_entry->isVisible())
        showEntry(false);
    else
        QDialog::reject();
}

void PaymentsWindow::addPayment()
{
    showEntry(true);
}

void PaymentsWindow::paymentOkClicked()
{
    Prompts &prompts = m_context.prompts();
    // The empty case is checked before parsing so it gets its own message.
    if (m_amount->text().trimmed().isEmpty()) {
        prompts.message("Please enter a Payment Amount ", "Invalid Entry");
        m_amount->setFocus();
        return;
    }
    const std::optional<Currency> amount = FieldPayments::parseAmount(m_amount->text());
    if (!amount) {
        prompts.message("Invalid Payment Amount", "Invalid Entry");
        m_amount->setFocus();
        return;
    }
    // Cancel at the counter: no number, nothing stored; the frame stays open.
    if (!m_order.getOrderNumber())
        return;
    FieldPayments::Payment payment;
    // The payment number comes from the order counter that getOrderNumber has just set.
    payment.orderNumber = m_order.myOrderCounter();
    payment.customer = m_customerNumber;
    payment.date = m_orderContext.invoiceDate();
    payment.amount = *amount;
    payment.reference = m_reference->text();
    payment.salesmanNumber = m_context.state.salesmanNumber;
    FieldPayments::add(m_db, payment);

    requery();
    // Every row carrying the new payment's number is added to the selection, not swapped in, and
    // scrolled into view.
    for (int row = 0; row < m_model.rowCount(); ++row) {
        if (m_model.value(row, "Order_Number").toLongLong() == payment.orderNumber) {
            m_grid->selectionModel()->select(m_model.index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
            m_grid->scrollTo(m_model.index(row, 0));
        }
    }
    // The fields are not cleared here; showEntry(true) clears them the next time the frame opens.
    showEntry(false);
}

QList<int> PaymentsWindow::selectedRows() const
{
    QList<int> rows;
    // Rows come in the order the selection model reports them, which need not be top to bottom.
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

void PaymentsWindow::deletePayments()
{
    Prompts &prompts = m_context.prompts();
    if (!prompts.askYesNo("Are you sure that you want to delete selected payment(s)?", "Confirm Payment Delete"))
        return;
    QList<qint32> numbers;
    // Payment numbers are collected before the requery, because row indexes no longer hold once it
    // runs.
    for (int row : selectedRows())
        numbers << qint32(m_model.value(row, "Order_Number").toLongLong());
    const int deleted = FieldPayments::remove(m_db, numbers);
    // The selection is cleared before the requery, so it never points at rows of the old result.
    m_grid->clearSelection();
    requery();
    prompts.message("Payments Deleted: " + QString::number(deleted), "Delete Payment(s)");
}

void PaymentsWindow::printReceipt()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        m_context.prompts().message("Please select a payment", "Payment Receipt");
        return;
    }
    // Only one receipt is printed per click, and that row is then deselected, so later clicks work
    // through the remaining selected payments.
    const int row = rows.first();
    const qint32 number = qint32(m_model.value(row, "Order_Number").toLongLong());
    const qint32 customer = qint32(m_model.value(row, "C_Number").toLongLong());
    m_grid->selectionModel()->select(m_model.index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // What the customer owed when this payment was taken: the payments taken before it count,
    // this one and later ones do not.
    const CustomerBalance::Figures balance = CustomerBalance::of(m_db, customer, number);
    // The report control is set up with the payment's number, what was owed and the current
    // invoices before each run.
    PaymentReceipt::setUp(m_receiptReport, m_context.state.dataPath, number, balance.owed(), balance.currentInvoices);
    ReportLibrary library;
    PaymentReceipt::addTo(library);
    ReportRunner runner(m_context, library);
    // On an AppError the error number is shown and the report is run once more; a second AppError
    // goes to showError. Other exceptions are not caught here.
    try {
        runner.run(m_receiptReport, m_db);
    } catch (const AppError &e) {
        m_context.prompts().message("An error occurred during printing.",
                                    "Print Error: " + QString::number(e.number()));
        try {
            runner.run(m_receiptReport, m_db);
        } catch (const AppError &again) {
            m_context.prompts().showError(again.number(), again.description());
        }
    }
}

} // namespace tarvonel
