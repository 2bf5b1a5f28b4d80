/*
 * Lists every order header from the local database in a grid and deletes the selected orders with
 * their lines. The window opens the local database once and shares it between the table model and
 * TransmittedOrders. Select All refreshes the model and then selects every row. Delete asks first,
 * then collects the selected order numbers, deletes each through TransmittedOrders with a
 * SendHolds on the data path, refreshes, and reports the orders the holds left open. Exit and Esc
 * both close it as Accepted.
 */
#include "exchange/windows/straydeletewindow.h"

#include "exchange/sendholds.h"
#include "exchange/transmittedorders.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvonel {

StrayDeleteWindow::StrayDeleteWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_local(db::Database::open(context.state.localDatabasePath))
{
    setObjectName("frmStrayDelete");
    setWindowTitle("Stray Order Deletes");
    setFont(DesignLayout::controlFont());

    m_model = new OrderHeaderTableModel(m_local, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName("DBGrid1");
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    m_grid->verticalHeader()->setDefaultSectionSize(DesignLayout::px(285));
    m_grid->setMinimumSize(DesignLayout::px(9000), DesignLayout::px(4000));

    auto *selectAll = new QPushButton("Select All", this);
    selectAll->setObjectName("Command1");
    auto *remove = new QPushButton("Delete", this);
    remove->setObjectName("Command2");
    auto *exit = new QPushButton("Exit", this);
    exit->setObjectName("Command3");
    auto *buttons = new QHBoxLayout;
    // Auto-default is turned off so Enter in the grid does not press Select All or Delete.
    for (QPushButton *b : {selectAll, remove, exit}) {
        b->setAutoDefault(false);
        b->setMinimumSize(DesignLayout::px(1200), DesignLayout::px(405));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    Prompts &prompts = context.prompts();
    connectGuarded(selectAll, &QPushButton::clicked, this, prompts, &StrayDeleteWindow::selectAllClicked);
    connectGuarded(remove, &QPushButton::clicked, this, prompts, &StrayDeleteWindow::deleteClicked);
    connectGuarded(exit, &QPushButton::clicked, this, prompts, [this] { done(Accepted); });
}

void StrayDeleteWindow::reject()
{
    // No close box; Esc leaves like Exit.
    done(Accepted);
}

void StrayDeleteWindow::selectAllClicked()
{
    // The model is refreshed before selecting, so the selection covers the current rows rather
    // than a stale list.
    m_model->refresh();
    m_grid->selectAll();
}

void StrayDeleteWindow::deleteClicked()
{
    if (!m_context.prompts().askYesNo("Are you sure that you want to delete selected orders?", "Confirm Order Delete"))
        return;
    // Every order number is read from the grid before any delete runs, while the row indices still
    // match the model that was shown.
    QList<qint64> orders;
    for (const QModelIndex &row : m_grid->selectionModel()->selectedRows())
        orders << m_model->orderNumber(row.row());
    TransmittedOrders store(m_local);
    // The holds object is passed to each delete and collects the orders it left open, which are
    // listed together once all deletes have run.
    SendHolds holds(m_context.state.dataPath);
    for (qint64 order : orders)
        store.deleteOrder(order, holds); // lines and header in one transaction per order
    // A single refresh after the loop drops the deleted orders from the grid.
    m_model->refresh();
    if (!holds.leftOpen().isEmpty())
        m_context.prompts().message(SendHolds::keptOpenText(holds.leftOpen()), "Stray Order Deletes");
}

} // namespace tarvonel
