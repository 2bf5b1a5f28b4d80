// The order screen's handlers for quick-entry grids, input screens, deal sheets and the scanner import.
#include "orders/quickentrytable.h"
#include "orders/windows/dealsheetentrywindow.h"
#include "orders/windows/inputscreen.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/quickentryhistorywindow.h"
#include "orders/windows/quickentrywindow.h"
#include "orders/windows/quickselect.h"
#include "orders/windows/scannerreceivewindow.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QAction>

namespace tarvonel {

// Connects the quick-entry, all-history, deal sheet, handheld receive and ten numbered
// input-screen menu actions to handlers, each of which runs a modal window over this screen and
// passes it *this. The quick-entry path first runs a QuickSelect, records the choice in members
// through takeQuickSelection, then reads m_quickEntryForm and m_quickSelection to pick and fill a
// grid. addTypedItem hands a typed item to m_lineAdder with the merge setting and moves focus by
// the result.
void OrderEntryWindow::wireFastEntry()
{
    Prompts &prompts = m_context.prompts();
    connectGuarded(m_actions.value("mnuQuick"), &QAction::triggered, this, prompts,
                   &OrderEntryWindow::quickEntryTriggered);
    connectGuarded(m_actions.value("mnuQAll"), &QAction::triggered, this, prompts,
                   &OrderEntryWindow::quickEntryAllTriggered);
    connectGuarded(m_actions.value("mnuDeals"), &QAction::triggered, this, prompts,
                   &OrderEntryWindow::dealSheetTriggered);
    connectGuarded(m_actions.value("mnuReceive"), &QAction::triggered, this, prompts,
                   &OrderEntryWindow::receiveFromHandheldTriggered);
    for (int n = 1; n <= 10; ++n) {
        // Names are zero-padded to two digits: n = 3 gives "mnu03", n = 10 gives "mnu10"; n is
        // captured by value so each action opens its own screen.
        const QString name = QStringLiteral("mnu%1").arg(n, 2, 10, QLatin1Char('0'));
        connectGuarded(m_actions.value(name), &QAction::triggered, this, prompts, [this, n] { getInputScreen(n); });
    }
}

void OrderEntryWindow::quickEntryTriggered()
{
    // Reset first, so a cancelled selection leaves no choice from an earlier run behind.
    m_quickSelectionTaken = false;
    m_historyOnly = false;
    m_quickEntryForm = 0;
    {
        QuickSelect select(m_context, QuickSelect::OpenedFrom::OrderScreen, this);
        select.showHistoryFrame(true);
        select.showVendorFrame(true);
        m_context.modal.run(select);
        // Closing the selection without a choice returns before any grid is built.
        if (!select.selection())
            return;
        takeQuickSelection(*select.selection());
    }

    // Both grid kinds are held through one pointer so a single load-and-run path serves either.
    std::unique_ptr<QuickEntryGrid> grid;
    const QuickEntryCriteria criteria =
        QuickEntryCriteria::selection(m_quickSelection.classLow, m_quickSelection.classHigh, m_quickSelection.catLow,
                                      m_quickSelection.catHigh, m_quickSelection.vendor);
    // Form 1 is set only by takeQuickSelection when history was asked for; otherwise the plain
    // grid is used.
    if (m_quickEntryForm == 1)
        grid = std::make_unique<QuickEntryHistoryWindow>(m_context, *this, criteria, this);
    else
        grid = std::make_unique<QuickEntryWindow>(m_context, *this, criteria, this);
    grid->load();
    m_context.modal.run(*grid);
}

void OrderEntryWindow::takeQuickSelection(const QuickSelection &s)
{
    m_quickSelectionTaken = true;
    // m_historyOnly becomes true only when showHistory and onlyWithHistory are both set;
    // onlyWithHistory alone changes nothing.
    if (s.showHistory) {
        m_quickEntryForm = 1;
        if (s.onlyWithHistory)
            m_historyOnly = true;
    }
    m_quickSelection = s;
}

void OrderEntryWindow::quickEntryAllTriggered()
{
    // Unlike quick entry, no selection is asked for: the grid opens on history-only criteria.
    m_historyOnly = true;
    QuickEntryHistoryWindow grid(m_context, *this, QuickEntryCriteria::historyOnly(), this);
    grid.load();
    m_context.modal.run(grid);
}

void OrderEntryWindow::getInputScreen(int n)
{
    InputScreen screen(m_context, *this, this);
    screen.loadScreen(n);
    m_context.modal.run(screen);
}

bool OrderEntryWindow::addTypedItem(qint64 itemNumber, const QString &description, const QString &typed)
{
    const std::optional<LineAdder::Result> result =
        m_lineAdder.addTypedItem(itemNumber, description, typed, mergeChecked());
    // Focus moves only when the adder returns a result; an empty result returns false.
    if (result)
        refusalFocus(*result);
    return result.has_value();
}

void OrderEntryWindow::dealSheetTriggered()
{
    DealSheetEntryWindow deals(m_context, *this, this);
    deals.load();
    m_context.modal.run(deals);
}

void OrderEntryWindow::receiveFromHandheldTriggered()
{
    // Only the Opticon Companion (type 0) has an import.
    if (m_context.state.handheldType != 0)
        return;
    ScannerReceiveWindow receive(m_context, *this, this);
    receive.load();
    m_context.modal.run(receive);
}

} // namespace tarvonel
