/*
 * Shows a read-only grid of products for a price-class and sales-category range, optionally
 * narrowed by a search text. The list is sorted by sort number or alphabetically and includes a
 * price computed by a chosen formula; the window can also print an order form for the ranges. The
 * window keeps a Selection of ranges, search and sort. Each action changes part of that Selection
 * and then calls refreshData, which copies the sort option in and has the model re-read. Column
 * visibility and the print and formula buttons follow the shared state read once at construction.
 */
#include "customers/windows/productlistwindow.h"

#include "customers/orderformreport.h"
#include "customers/productlistcolumns.h"
#include "customers/windows/lookupwindow.h"
#include "customers/windows/priceformulawindow.h"
#include "platform/apperror.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/ui/reportrunner.h"
#include "shared/printercheck.h"
#include "shared/windows/uicontext.h"
#include "shared/windows/windowopeners.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

// m_model is constructed on m_db, so m_db must come before it in the member order.
ProductListWindow::ProductListWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_db(db::Database::open(context.state.localDatabasePath, db::Database::Mode::ReadOnly))
    , m_model(m_db)
{
    setObjectName("Q_InvMaint");
    setWindowTitle("Product List");
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    const QFont font = DesignLayout::controlFont();
    client->setFont(font);
    Prompts &prompts = m_context.prompts();

    QAction *exitItem = LookupWindow::addReturnMenu(*menuBar, *this, prompts, "E&xit", "mnuExit");
    // Ctrl+X is also cut in the search box; eventFilter lets the menu have it.
    exitItem->setShortcut(Qt::CTRL | Qt::Key_X);

    place<QLabel>(client, "Label1", twips(120, 225, 1140, 285), font, "Description:");
    m_searchBox = place<QLineEdit>(client, "Text1", twips(1320, 180, 1800, 315), font);
    // The box accepts at most SearchLength (10) characters, the same cut searchClicked applies.
    m_searchBox->setMaxLength(SearchLength);
    m_searchBox->installEventFilter(this);
    m_goButton = place<QPushButton>(client, "Command2", twips(3240, 150, 720, 375), font, "GO");
    // GO is the default, so Enter in the search box runs the search. The other buttons get
    // autoDefault off below, so focusing them does not take Enter from GO.
    m_goButton->setDefault(true);

    auto *sortFrame = place<QGroupBox>(client, "Frame1", twips(4080, 0, 3420, 660), font, "Sort Order");
    m_alphabetic = place<QRadioButton>(sortFrame, "optAlpha", twips(120, 300, 1260, 285), font, "Alphabetic");
    m_bySortNumber = place<QRadioButton>(sortFrame, "optNumber", twips(1500, 300, 1800, 285), font, "by Sort Number");
    // Sort number is the sort at opening; refreshData reads this option on every refresh.
    m_bySortNumber->setChecked(true);

    m_selectButton = place<QPushButton>(client, "Command1", twips(7620, 150, 2280, 375), font, "Select Category/Class");
    m_formulaButton = place<QPushButton>(client, "Command3", twips(10020, 150, 1560, 375), font, "Price Formula");
    m_printButton = place<QPushButton>(client, "Command4", twips(11700, 150, 1860, 375), font, "Print Order Form");

    m_grid = LookupWindow::grid(client, "DBGrid1", m_model,
                                {900, 2820, 1200, 600, 900, 900, 900, 900, 960, 960, 900, 1020}, true, false);
    m_grid->setGeometry(twips(120, 780, 13560, 6780));

    auto *exitButton = place<QPushButton>(client, "cmdOK", twips(12120, 7680, 1440, 420), font, "E&xit");
    for (QPushButton *b : {m_selectButton, m_formulaButton, m_printButton, exitButton})
        b->setAutoDefault(false);

    connectGuarded(m_selectButton, &QPushButton::clicked, this, prompts,
                   &ProductListWindow::selectCategoryClassClicked);
    connectGuarded(m_goButton, &QPushButton::clicked, this, prompts, &ProductListWindow::searchClicked);
    connectGuarded(m_formulaButton, &QPushButton::clicked, this, prompts, &ProductListWindow::priceFormulaClicked);
    connectGuarded(m_printButton, &QPushButton::clicked, this, prompts, &ProductListWindow::printOrderFormClicked);
    connectGuarded(exitButton, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Accepted); });
    for (QRadioButton *option : {m_alphabetic, m_bySortNumber})
        connectGuarded(option, &QRadioButton::clicked, this, prompts, [this] {
            refreshData();
            m_searchBox->setFocus();
        });

    // The menu bar's height is added so the client area keeps its design size.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());

    // Load.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    SharedState &state = m_context.state;
    // The list prints its order form: the printer check runs with each window that prints.
    PrinterCheck::ensure(state, m_context.printers(), m_context.prompts());
    // These buttons are disabled rather than hidden: printing is off when the state says so, and
    // the formula is off in POS mode.
    m_printButton->setEnabled(!state.printingDisabled);
    m_formulaButton->setEnabled(!state.posMode);
    // Shown columns come from a mask stored in the database, narrowed by POS mode and the
    // cost-view option. Each column whose flag is false is hidden.
    const ProductListColumns::Visible shown =
        ProductListColumns::visible(ProductListColumns::readMask(m_db), state.posMode, state.options.viewCost);
    for (int c = 0; c < ProductListColumns::Count; ++c)
        m_grid->setColumnHidden(c, !shown[c]);
    // The first read uses the default selection: the whole ranges and no search.
    refreshData();
}

ProductListWindow::~ProductListWindow() = default;

void ProductListWindow::openFromMainMenu(UiContext &context, QWidget *parent)
{
    ProductListWindow window(context, parent);
    // The flag is set only after construction, so nothing in the constructor can see it.
    window.m_fromMain = true;
    context.modal.run(window);
}

// Returning true for that ShortcutOverride keeps the line edit from taking Ctrl+X as cut, so the
// key goes on to the Exit action.
bool ProductListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A line edit claims Ctrl+X for cutting text; the window's menu shortcut comes first.
    if (watched == m_searchBox && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_X))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ProductListWindow::refreshData()
{
    // The sort follows whichever option is checked at each refresh, so the radio buttons need no
    // separate stored state.
    m_selection.bySequence = m_bySortNumber->isChecked();
    m_model.refreshData(m_selection);
    // The grid takes the new list's scroll range and rows now rather than on a later layout pass,
    // which would paint the page a second time.
    m_grid->doItemsLayout();
}

void ProductListWindow::applySelection(const QuickSelection &selection)
{
    // Only the ranges are taken and the sort stays as it is. The search is emptied in both the
    // selection and the box, so the box never shows a filter that is no longer applied.
    m_selection.categoryLow = selection.catLow;
    m_selection.categoryHigh = selection.catHigh;
    m_selection.classLow = selection.classLow;
    m_selection.classHigh = selection.classHigh;
    m_selection.search.clear();
    m_searchBox->clear();
}

void ProductListWindow::selectCategoryClassClicked()
{
    // A selection window closed without a result leaves the ranges alone, but the list is still
    // re-read.
    if (const std::optional<QuickSelection> selection = m_context.openers->productListSelection(m_context, this))
        applySelection(*selection);
    refreshData();
    m_searchBox->setFocus();
}

void ProductListWindow::searchClicked()
{
    const QString typed = m_searchBox->text();
    // Blank or spaces-only text clears the search; any other text is kept untrimmed, cut to 10
    // characters. E.g. "   " gives no search, while "  ab" stays "  ab".
    m_selection.search = typed.trimmed().isEmpty() ? QString() : typed.left(SearchLength);
    refreshData();
}

void ProductListWindow::priceFormulaClicked()
{
    // Base Cost is offered in the dialog only when costs may be viewed.
    PriceFormulaWindow dialog(m_context, m_context.state.options.viewCost, this);
    m_context.modal.run(dialog);
    // Cancel keeps the earlier formula; the list is re-read either way.
    if (dialog.formula())
        m_model.setFormula(*dialog.formula());
    refreshData();
    m_searchBox->setFocus();
}

void ProductListWindow::printOrderFormClicked()
{
    // The order form lists the whole ranges; the search and the formula do not reach it.
    OrderFormReport::setUp(m_orderFormReport, m_context.state.dataPath, m_selection.classLow, m_selection.classHigh,
                           m_selection.categoryLow, m_selection.categoryHigh);
    // A fresh library is built for each print, holding only the order form's definition.
    ReportLibrary library;
    OrderFormReport::addTo(library);
    try {
        // An AppError becomes a message showing its number and description; any other exception is
        // not caught here.
        ReportRunner(m_context, library).run(m_orderFormReport, m_db);
    } catch (const AppError &e) {
        m_context.prompts().message("The order form could not be printed.\n" + e.description(),
                                    "Print Error: " + QString::number(e.number()));
    }
}

} // namespace tarvonel
