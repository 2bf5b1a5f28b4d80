/*
 * Lists transmitted orders in a read-only grid that allows several rows to be chosen, and on a
 * confirmed OK sets the chosen orders back to not transmitted. The constructor fills the model
 * from the recall query. okClicked gathers the distinct order numbers from the selection and takes
 * an OrderRecordLock on each one. Only then does it call StoredOrders::setNotTransmitted. Every
 * way out of okClicked re-reads the model and clears the grid selection, whether the answer was
 * No, nothing was chosen, or an exception escaped.
 */
#include "orders/windows/changemultipleorderswindow.h"

#include "orders/orderrecallquery.h"
#include "orders/orderrecordlock.h"
#include "orders/storedorders.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <vector>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

ChangeMultipleOrdersWindow::ChangeMultipleOrdersWindow(UiContext &context, db::Database &db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_db(db)
    , m_model(db)
{
    setObjectName("changeMultiple");
    setWindowTitle("Change Status for Multiple Orders");
    setFixedSize(DesignLayout::px(6600), DesignLayout::px(5160));

    const QFont font = DesignLayout::controlFont();
    m_grid = place<QTableView>(this, "DBGrid1", twips(120, 120, 6360, 4200),
                               DesignLayout::font("MS Sans Serif", 8.25, false));
    m_grid->setModel(&m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(DesignLayout::px(255));
    m_grid->verticalHeader()->setFixedWidth(DesignLayout::px(300));
    m_grid->horizontalHeader()->setFont(font);
    // Customer number and status stay in the model but are not shown. Only the date and order
    // columns get fixed widths, and the last visible column takes the remaining space.
    m_grid->hideColumn(OrderListModel::CustomerNumberColumn);
    m_grid->hideColumn(OrderListModel::StatusColumn);
    m_grid->setColumnWidth(OrderListModel::DateColumn, DesignLayout::px(1260));
    m_grid->setColumnWidth(OrderListModel::OrderColumn, DesignLayout::px(1020));
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_okButton = place<QPushButton>(this, "Command1", twips(1440, 4500, 1560, 435), font, "O&K");
    m_okButton->setDefault(true);
    auto *cancel = place<QPushButton>(this, "Command2", twips(3600, 4500, 1560, 435), font, "&Cancel");
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_okButton, &QPushButton::clicked, this, prompts, &ChangeMultipleOrdersWindow::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });

    // The transmitted orders, newest first; OK needs one to choose.
    m_model.setQuery(OrderRecallQuery::sql(OrderRecallQuery::Filter::Transmitted,
                                           OrderRecallQuery::Sort::ByOrderNumberDescending, false));
    // The OK button's enabled state is set here only. refresh() re-reads the rows without touching
    // it.
    m_okButton->setEnabled(m_model.rowCount() > 0);
}

void ChangeMultipleOrdersWindow::refresh()
{
    m_model.requery();
    m_grid->clearSelection();
}

void ChangeMultipleOrdersWindow::okClicked()
{
    Prompts &prompts = m_context.prompts();
    const bool yes =
        prompts.askYesNo(QStringLiteral("Selected orders will be set to 'Non-Transmitted' Status.\r\rAre you sure ?"),
                         QStringLiteral("Confirm Status Change"));
    if (yes) {
        // The chosen rows, in the order they were chosen.
        QList<qint32> orders;
        // A selection can be made of several ranges. Each row of each range is read, and contains
        // keeps every order number once. For example, ranges covering rows 0–2 and 2–3 give four
        // numbers, not five.
        for (const QItemSelectionRange &range : m_grid->selectionModel()->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                const qint32 order = m_model.orderNumber(row);
                if (!orders.contains(order))
                    orders.push_back(order);
            }
        }
        if (orders.isEmpty()) {
            prompts.message(QStringLiteral("No Orders Were Selected"), QStringLiteral("Status Change"));
        } else {
            try {
                // An order open in another copy of the program is not changed under it: nothing is.
                std::vector<OrderRecordLock> holds(size_t(orders.size()));
                for (qsizetype i = 0; i < orders.size(); ++i)
                    holds[size_t(i)].acquire(m_context.state.dataPath, orders.at(i));
                StoredOrders(m_db).setNotTransmitted(orders);
            } catch (...) {
                // The grid is re-read before the exception is passed on, so the list is current
                // even when the change did not happen.
                refresh();
                throw;
            }
        }
    }
    // Every path that returns normally ends here, including a No answer and an empty selection.
    refresh();
}

} // namespace tarvonel
