/*
 * Shows a customer's receivables: the account header, the balance due, and two read-only grids,
 * one for invoices, credits and adjustments and one for payments. A View menu chooses between all
 * items and unapplied items only. The constructor builds the form, then loadHeader looks up the
 * account; when it is found, loadHeader stores its number and reCalc fills both lists and sums
 * them into the balance. fill always re-reads both lists for the number held in m_customerNumber.
 * A selection handler on each grid keeps its current row on the first selected row, and the
 * payments grid also drops its earliest-picked row whenever more than one row is selected.
 */
#include "customers/windows/receivableswindow.h"

#include "customers/customernumber.h"
#include "customers/windows/lookupwindow.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

// Both list models are built on the same read-only database, one for each Receivables list.
ReceivablesWindow::ReceivablesWindow(UiContext &context, const QString &customerNumber, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_db(db::Database::open(context.state.localDatabasePath, db::Database::Mode::ReadOnly))
    , m_items(m_db, Receivables::List::Items)
    , m_payments(m_db, Receivables::List::Payments)
{
    setObjectName("AcctRec");
    setWindowTitle("Accounts Receivable");
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    const QFont font = DesignLayout::controlFont();
    client->setFont(font);
    Prompts &prompts = m_context.prompts();

    LookupWindow::addReturnMenu(*menuBar, *this, prompts, "&Return to Customer", "mnuReturn");
    QMenu *view = menuBar->addMenu("&View");
    view->setObjectName("mnuView");
    m_allItem = view->addAction("&All Invoices and Payments");
    m_allItem->setObjectName("mnuAll");
    m_allItem->setShortcut(Qt::CTRL | Qt::Key_A);
    m_unappliedItem = view->addAction("&Unapplied Items Only");
    m_unappliedItem->setObjectName("mnuUnapplied");
    m_unappliedItem->setShortcut(Qt::CTRL | Qt::Key_U);
    // The action group makes the two views exclusive; All is checked at opening.
    auto *views = new QActionGroup(this);
    for (QAction *item : {m_allItem, m_unappliedItem}) {
        item->setCheckable(true);
        views->addAction(item);
    }
    m_allItem->setChecked(true);
    // Choosing a view only re-reads the lists; the balance is left as reCalc last set it.
    connectGuarded(m_allItem, &QAction::triggered, this, prompts, [this] { showView(Receivables::View::All); });
    connectGuarded(m_unappliedItem, &QAction::triggered, this, prompts,
                   [this] { showView(Receivables::View::UnappliedOnly); });

    const QFont valueFont = DesignLayout::font("MS Sans Serif", 9.75);
    // These value labels share the larger font and are empty until loadHeader fills them.
    auto value = [&](const char *name, const QRect &geometry) {
        return place<QLabel>(client, name, geometry, valueFont);
    };
    m_nameLabel = value("c_name", twips(120, 120, 5280, 300));
    m_addressLabel = value("c_address", twips(120, 420, 5280, 300));
    m_cityLabel = value("c_city", twips(120, 720, 2880, 300));
    m_stateLabel = value("c_state", twips(3060, 720, 480, 300));
    m_zipLabel = value("c_zip", twips(3600, 720, 1500, 300));
    place<QLabel>(client, "Label1", twips(5520, 120, 1740, 300), font, "Account Number:");
    m_numberLabel = value("c_Number", twips(7320, 120, 2100, 300));
    auto *balanceCaption = place<QLabel>(client, "Label3", twips(6720, 480, 2700, 300), font, "Balance Due");
    balanceCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label reads 0.00 until reCalc runs, and keeps that text if no account is found.
    m_balanceLabel =
        place<QLabel>(client, "Label4", twips(6720, 780, 2700, 360), DesignLayout::font("MS Sans Serif", 12), "0.00");
    m_balanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    place<QLabel>(client, "Label5", twips(120, 1260, 6000, 270), font, "INVOICES / CREDITS / ADJUSTMENTS");
    m_itemsGrid = LookupWindow::grid(client, "DBGrid1", m_items, {540, 1140, 1140, 1620, 1260, 1260, 1260});
    m_itemsGrid->setGeometry(twips(120, 1530, 9300, 2880));
    place<QLabel>(client, "Label6", twips(120, 4530, 6000, 270), font, "PAYMENTS RECEIVED");
    m_paymentsGrid = LookupWindow::grid(client, "DBGrid2", m_payments, {1140, 2400, 1260, 1260, 1260});
    m_paymentsGrid->setGeometry(twips(120, 4800, 9300, 2100));
    auto *returnButton =
        place<QPushButton>(client, "Command1", twips(7140, 7020, 2280, 480), font, "Return to Customer");
    returnButton->setAutoDefault(false);
    connectGuarded(returnButton, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Accepted); });

    // The first selected row of the upper list is its current row.
    connectGuarded(m_itemsGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, prompts, [this] {
        const QModelIndexList rows = m_itemsGrid->selectionModel()->selectedRows();
        // The current index moves with NoUpdate, so the selection itself is left unchanged and
        // this handler is not triggered again.
        if (!rows.isEmpty() && m_itemsGrid->currentIndex().row() != rows.first().row())
            m_itemsGrid->selectionModel()->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
    });
    connectGuarded(m_paymentsGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, prompts,
                   &ReceivablesWindow::paymentsSelectionChanged);

    // The menu bar's height is added so the client area keeps its design size.
    setFixedSize(DesignLayout::px(9540), DesignLayout::px(7620) + menuBar->sizeHint().height());

    // Load.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    loadHeader(customerNumber);
    // This runs after loadHeader's reCalc, so the items list ends up in plain date order. The
    // payments list is re-read in its fixed date-then-invoice order.
    fill(Receivables::View::All, Receivables::Order::Date);
}

void ReceivablesWindow::loadHeader(const QString &customerNumber)
{
    // When no account is found, the labels and balance keep their defaults and no customer number
    // is stored.
    const std::optional<Receivables::Account> account =
        Receivables::account(m_db, CustomerNumber::parameter(customerNumber));
    if (!account)
        return;
    m_nameLabel->setText(account->name);
    m_addressLabel->setText(account->address);
    m_cityLabel->setText(account->city);
    m_stateLabel->setText(account->state);
    m_zipLabel->setText(account->zip);
    // The number arriving in the header computes the balance due.
    m_customerNumber = account->number;
    m_numberLabel->setText(m_customerNumber);
    reCalc();
}

Receivables::View ReceivablesWindow::checkedView() const
{
    // The checked menu item decides the view: unapplied only when that item is checked, otherwise
    // all.
    return m_unappliedItem->isChecked() ? Receivables::View::UnappliedOnly : Receivables::View::All;
}

void ReceivablesWindow::fill(Receivables::View view, Receivables::Order order)
{
    const QVariant customer = CustomerNumber::parameter(m_customerNumber);
    m_items.fill(customer, view, order);
    // Payments are always listed by date and invoice number.
    m_payments.fill(customer, view, Receivables::Order::DateThenInvoice);
    // The payment rows have just been re-read, so the remembered order of selection no longer
    // applies and is cleared.
    m_paymentSelection.clear();
}

void ReceivablesWindow::reCalc()
{
    // An empty number means no account was loaded, so the lists and balance are left as they are.
    if (m_customerNumber.isEmpty())
        return;
    const Receivables::View view = checkedView();
    // Items are re-read here in date-then-invoice order, the same order as payments.
    fill(view, Receivables::Order::DateThenInvoice);
    const QVariant customer = CustomerNumber::parameter(m_customerNumber);
    m_itemsTotal = Receivables::sum(m_db, customer, Receivables::List::Items, view);
    m_paymentsTotal = Receivables::sum(m_db, customer, Receivables::List::Payments, view);
    // The two totals are kept in members; balanceDue combines them, and balanceDueText formats the
    // result for the label.
    m_balanceDue = Receivables::balanceDue(m_itemsTotal, m_paymentsTotal);
    m_balanceLabel->setText(Receivables::balanceDueText(m_balanceDue));
}

void ReceivablesWindow::showView(Receivables::View view)
{
    // Both checks are set explicitly, so the menu matches the view even when showView is called
    // without a menu click.
    m_allItem->setChecked(view == Receivables::View::All);
    m_unappliedItem->setChecked(view == Receivables::View::UnappliedOnly);
    fill(view, Receivables::Order::DateThenInvoice);
}

void ReceivablesWindow::paymentsSelectionChanged()
{
    QItemSelectionModel *selection = m_paymentsGrid->selectionModel();
    QList<int> selected;
    // selected holds the rows selected now, in the model's order, while m_paymentSelection holds
    // them in the order they were picked.
    for (const QModelIndex &index : selection->selectedRows())
        selected << index.row();
    // Keep the order in which the rows were selected.
    QList<int> ordered;
    // E.g. with [2] remembered and rows 2 and 5 now selected, ordered becomes [2, 5]. Row 2 is
    // then dropped and deselected, leaving row 5 selected and current.
    for (int row : std::as_const(m_paymentSelection))
        if (selected.contains(row))
            ordered << row;
    for (int row : selected)
        if (!ordered.contains(row))
            ordered << row;
    m_paymentSelection = ordered;
    if (m_paymentSelection.size() > 1) {
        // With several rows selected, the first of them is dropped from the selection.
        const int dropped = m_paymentSelection.takeFirst();
        // Signals are blocked so the deselect does not re-enter this handler. That also blocks the
        // signal the view would repaint from, so the viewport is repainted by hand.
        const QSignalBlocker block(selection);
        selection->select(m_payments.index(dropped, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        m_paymentsGrid->viewport()->update();
    }
    // The first remaining row becomes current without any change to the selection.
    if (!m_paymentSelection.isEmpty())
        selection->setCurrentIndex(m_payments.index(m_paymentSelection.first(), 0), QItemSelectionModel::NoUpdate);
}

} // namespace tarvonel
