// The order screen's handlers for quick-entry grids, input screens, deal sheets and the scanner import.
#include "orders/windows/frmorderentry.h"

#include "orders/quickentrytable.h"
#include "orders/quickselectcaller.h"
#include "orders/windows/dealsheet.h"
#include "orders/windows/inputscreen.h"
#include "orders/windows/ord_input.h"
#include "orders/windows/ord_inputh.h"
#include "orders/windows/quickselect.h"
#include "orders/windows/receivefromwand2.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QAction>

namespace tarvonel {

namespace {

// The record selection's answer to quick entry: the order screen's selection variables.
class OrderQuickSelection : public QuickSelectCaller {
public:
    explicit OrderQuickSelection(frmOrderEntry &screen) : m_screen(screen) {}

    // Sets okSelect, which is what tells mnuQuick_Click that a selection came back, then copies
    // the ranges into the screen's fields.
    void takeQuickSelection(const QuickSelection &s) override
    {
        m_screen.okSelect = true;
        if (s.showHistory) {
            // formChoose 1 makes mnuQuick_Click open the history grid Ord_InputH. Only
            // onlyWithHistory also raises historyFlag.
            m_screen.formChoose = 1;
            if (s.onlyWithHistory)
                m_screen.historyFlag = true;
        }
        m_screen.selCat1 = s.catLow;
        m_screen.selCat2 = s.catHigh;
        m_screen.selClass1 = s.classLow;
        m_screen.selClass2 = s.classHigh;
        m_screen.selVendor = s.vendor;
    }

private:
    frmOrderEntry &m_screen;
};

} // namespace

void frmOrderEntry::wireFastEntry()
{
    Prompts &prompts = m_context.prompts();
    // Each action is looked up by its object name in m_actions.
    connectGuarded(m_actions.value("mnuQuick"), &QAction::triggered, this, prompts, &frmOrderEntry::mnuQuick_Click);
    connectGuarded(m_actions.value("mnuQAll"), &QAction::triggered, this, prompts, &frmOrderEntry::mnuQAll_Click);
    connectGuarded(m_actions.value("mnuDeals"), &QAction::triggered, this, prompts, &frmOrderEntry::mnuDeals_Click);
    connectGuarded(m_actions.value("mnuReceive"), &QAction::triggered, this, prompts, &frmOrderEntry::mnuReceive_Click);
    // Ten input-screen actions, named mnu01 to mnu10, are wired here. n is captured by value, so
    // each action opens its own screen; mnu07 opens screen 7.
    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("mnu%1").arg(n, 2, 10, QLatin1Char('0'));
        connectGuarded(m_actions.value(name), &QAction::triggered, this, prompts, [this, n] { getInputScreen(n); });
    }
}

void frmOrderEntry::mnuQuick_Click()
{
    // These three fields are reset before the dialog, so an earlier run's answer cannot carry
    // over; only takeQuickSelection sets them again.
    okSelect = false;
    historyFlag = false;
    formChoose = 0;
    {
        OrderQuickSelection answer(*this);
        QuickSelect select(m_context, answer, this);
        select.showHistoryFrame(true);
        select.showVendorFrame(true);
        select.fromWhere = QStringLiteral("Orders");
        m_context.modal.run(select);
    }
    // If the selection is closed without an answer, okSelect stays false and no grid opens.
    if (!okSelect)
        return;

    std::unique_ptr<QuickEntryGrid> grid;
    if (formChoose == 1)
        grid = std::make_unique<Ord_InputH>(m_context, *this, this);
    else
        grid = std::make_unique<Ord_Input>(m_context, *this, this);
    // load runs before firstTime and the criteria are set, and all three happen before the modal
    // run.
    grid->load();
    grid->firstTime = true;
    // The criteria take the class, category and vendor values that takeQuickSelection copied in.
    grid->myCriteria = QuickEntryCriteria::selection(selClass1, selClass2, selCat1, selCat2, selVendor);
    m_context.modal.run(*grid);
}

void frmOrderEntry::mnuQAll_Click()
{
    // Skips the selection dialog altogether. It raises historyFlag and opens the history grid with
    // criteria limited to history.
    historyFlag = true;
    Ord_InputH grid(m_context, *this, this);
    grid.load();
    grid.firstTime = true;
    grid.myCriteria = QuickEntryCriteria::historyOnly();
    m_context.modal.run(grid);
}

void frmOrderEntry::getInputScreen(int n)
{
    InputScreen screen(m_context, *this, this);
    screen.loadScreen(n);
    m_context.modal.run(screen);
}

bool frmOrderEntry::addTypedItem(qint64 itemNumber, const QString &description, const QString &typed)
{
    const std::optional<LineAdder::Result> result =
        m_lineAdder.addTypedItem(itemNumber, description, typed, mergeChecked());
    // When a result comes back it is passed to refusalFocus. The return value only says whether a
    // result came back.
    if (result)
        refusalFocus(*result);
    return result.has_value();
}

void frmOrderEntry::mnuDeals_Click()
{
    dealSheet deals(m_context, *this, this);
    deals.load();
    m_context.modal.run(deals);
}

void frmOrderEntry::mnuReceive_Click()
{
    // Only the Opticon Companion (type 0) has an import.
    if (m_context.state.handheldType != 0)
        return;
    receiveFromWand2 receive(m_context, *this, this);
    receive.load();
    m_context.modal.run(receive);
}

} // namespace tarvonel
