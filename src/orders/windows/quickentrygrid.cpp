/*
 * Builds and runs the quick-entry dialog shared by the plain and history windows. buildWindow lays
 * out the quantity grid, the optional history frame, the status labels and the buttons. load opens
 * the QuickEntryTable and QuickEntryModel and binds them to the grids, and the first showEvent
 * fills the table from the criteria. Moving the current cell runs rowColChange, which refreshes
 * the labels, the sheet marker, the history and the vendor line. Process posts each typed row
 * through OrderEntryWindow::addTypedItem; Cancel and Esc ask before typed quantities are dropped.
 * withHistory, fixed by the place passed in, decides which widgets exist and which sort rules
 * apply.
 */
#include "orders/windows/quickentrygrid.h"

#include "orders/itemhistorymodel.h"
#include "orders/itemsheet.h"
#include "orders/quickentrymodel.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/pdfdisplaywindow.h"
#include "platform/files/filenames.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/valueconversions.h"
#include "shared/windows/quickentryview.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::controlFont;

namespace {

// Column widths of the quantity grid in twips, in the model's column order.
constexpr int QuantityTwips[] = {1200, 4800, 1200, 900, 1000, 1200, 1200};
// Column widths of the history grid in twips, applied by load for each column up to
// ItemHistoryModel::ColumnCount.
constexpr int HistoryTwips[] = {1300, 1700, 1700, 1500, 1500, 1200};

// Minimum size comes from design twips (495 high, 3000 wide) through DesignLayout::px, so the
// bottom buttons come out the same size.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(controlFont());
    button->setMinimumHeight(DesignLayout::px(495));
    button->setMinimumWidth(DesignLayout::px(3000));
    return button;
}

// Both grids hide row numbers but still get a fixed row height of 285 twips, and they allow only
// single whole-row selection, so clicking any cell highlights the entire item row.
void styleGrid(QTableView &grid)
{
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(DesignLayout::px(285));
    grid.horizontalHeader()->setFont(controlFont());
    grid.horizontalHeader()->setHighlightSections(false);
    grid.setFont(DesignLayout::font("MS Sans Serif", 9.75, false));
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
}

} // namespace

// Only builds the widgets: the table and models exist only after load, and the rows arrive at the
// first show. The flags give a title bar without a close button, so the dialog ends only through
// its buttons, its menu or reject.
QuickEntryGrid::QuickEntryGrid(const char *name, UiContext &context, OrderEntryWindow &orderEntry,
                               QuickEntryTable::Place place, const QuickEntryCriteria &criteria, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_orderEntry(orderEntry)
    , m_place(place)
    , m_criteria(criteria)
{
    setObjectName(name);
    setWindowTitle("Create Order");
    buildWindow();
}

// The unique_ptr members holding the models are destroyed after this body but before the QDialog
// base deletes the child views, so the views are detached here while both models still exist;
// m_historyGrid is null for the plain grid.
QuickEntryGrid::~QuickEntryGrid()
{
    // The view lets go of the model before the model goes.
    if (m_grid)
        m_grid->setModel(nullptr);
    if (m_historyGrid)
        m_historyGrid->setModel(nullptr);
}

// Runs once from the constructor. The history widgets are created only when withHistory holds, so
// later code touches m_vendorLabel, m_historyFrame and m_historyGrid only behind the same test.
void QuickEntryGrid::buildWindow()
{
    Prompts &prompts = m_context.prompts();
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(controlFont());

    QMenu *file = menuBar->addMenu("&File");
    file->setObjectName("mnuFile");
    QAction *cancelItem = file->addAction("&Cancel / Return to Order Entry");
    cancelItem->setObjectName("mnuCancel");
    QMenu *options = menuBar->addMenu("&Options");
    options->setObjectName("mnuOptions");
    // The two sort actions are not in an action group; the sort slots keep them exclusive by
    // setting both checks each time.
    m_alphaItem = options->addAction("Sort: Alphabetic");
    m_alphaItem->setObjectName("mnuAlpha");
    m_alphaItem->setShortcut(Qt::Key_F5);
    m_alphaItem->setCheckable(true);
    m_sortItem = options->addAction("Sort: Sort Number");
    m_sortItem->setObjectName("mnuSort");
    m_sortItem->setShortcut(Qt::Key_F6);
    m_sortItem->setCheckable(true);
    options->addSeparator();
    m_pdfItem = options->addAction("Display PDF");
    m_pdfItem->setObjectName("mnuPDF");
    m_pdfItem->setShortcut(Qt::Key_F9);
    // Stays disabled until rowColChange finds an item sheet for the current row.
    m_pdfItem->setEnabled(false);

    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(DesignLayout::px(120), DesignLayout::px(120), DesignLayout::px(120),
                                     DesignLayout::px(120));
    clientLayout->setSpacing(DesignLayout::px(90));

    m_grid = new QuickEntryView(client);
    m_grid->setObjectName("DBGrid1");
    styleGrid(*m_grid);
    // Any key press starts editing, so quantities can be typed straight into the current cell.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Stretch 3 against 2 for the history frame gives the quantity grid three fifths of the spare
    // height when both are present.
    clientLayout->addWidget(m_grid, 3);

    if (withHistory()) {
        m_vendorLabel = new QLabel("Vendor:", client);
        m_vendorLabel->setObjectName("Label2");
        m_vendorLabel->setFont(DesignLayout::font("MS Sans Serif", 9.75));
        m_vendorLabel->setStyleSheet("color: blue;");
        clientLayout->addWidget(m_vendorLabel);

        m_historyFrame = new QGroupBox("Order History: Most recent to oldest", client);
        m_historyFrame->setObjectName("Frame1");
        m_historyFrame->setFont(controlFont());
        auto *frameLayout = new QVBoxLayout(m_historyFrame);
        m_historyGrid = new QTableView(m_historyFrame);
        m_historyGrid->setObjectName("DBGrid2");
        styleGrid(*m_historyGrid);
        // Read-only and never focused, so the keyboard stays in the quantity grid.
        m_historyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_historyGrid->setFocusPolicy(Qt::NoFocus);
        frameLayout->addWidget(m_historyGrid);
        clientLayout->addWidget(m_historyFrame, 2);
    }

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(DesignLayout::px(120));
    m_unitLabel = new QLabel("Unit Pricing OK", client);
    m_unitLabel->setObjectName("Label1");
    m_unitLabel->setFont(DesignLayout::font("MS Sans Serif", 9.75));
    m_unitLabel->setStyleSheet("color: blue;");
    // The unit label, the sheet marker and its caption start hidden; rowColChange shows them row
    // by row.
    m_unitLabel->hide();
    m_pdfMarker = new QLabel(client);
    m_pdfMarker->setObjectName("Image1");
    m_pdfMarker->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(DesignLayout::px(360)));
    m_pdfMarker->setToolTip("Display PDF");
    // Routes double clicks on the marker to eventFilter.
    m_pdfMarker->installEventFilter(this);
    m_pdfCaption = new QLabel("F9", client);
    m_pdfCaption->setObjectName("Label3");
    m_pdfCaption->setFont(controlFont());
    m_pdfMarker->hide();
    m_pdfCaption->hide();

    m_updateButton = makeButton(client, "cmdUpdate", "&Process Quantities Entered");
    // Enter presses Process; with autoDefault off, focusing the cancel button does not take that
    // role away.
    m_updateButton->setDefault(true);
    m_unloadButton = makeButton(client, "cmdUnload", "&Cancel and Return to Order");
    m_unloadButton->setAutoDefault(false);
    // The print button is never shown.
    auto *printButton = makeButton(client, "cmdPrint", "&Print");
    printButton->hide();
    bottom->addWidget(m_unitLabel);
    bottom->addWidget(m_pdfMarker);
    bottom->addWidget(m_pdfCaption);
    bottom->addStretch(1);
    bottom->addWidget(m_updateButton);
    bottom->addWidget(m_unloadButton);
    bottom->addWidget(printButton);
    clientLayout->addLayout(bottom);

    connectGuarded(m_updateButton, &QPushButton::clicked, this, prompts, &QuickEntryGrid::processQuantitiesClicked);
    // The button and the File menu item share cancelClicked, so both ask the same question.
    connectGuarded(m_unloadButton, &QPushButton::clicked, this, prompts, &QuickEntryGrid::cancelClicked);
    connectGuarded(cancelItem, &QAction::triggered, this, prompts, &QuickEntryGrid::cancelClicked);
    connectGuarded(m_alphaItem, &QAction::triggered, this, prompts, &QuickEntryGrid::alphaSortTriggered);
    connectGuarded(m_sortItem, &QAction::triggered, this, prompts, &QuickEntryGrid::sortTriggered);
    connectGuarded(m_pdfItem, &QAction::triggered, this, prompts, &QuickEntryGrid::displayPDF);

    // Starting size in design twips; load later maximizes the window.
    resize(DesignLayout::px(11925), DesignLayout::px(7800));
}

// Has to run before the window is shown. fillOrResort does nothing while m_model is null, and
// rowColChange, the sort slots and processing all dereference the table and model created here.
void QuickEntryGrid::load()
{
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    setWindowTitle(m_orderEntry.headerCaption(0));
    // Maximized; the whole screen also where no window manager maximizes it.
    if (QScreen *shownOn = screen())
        resize(shownOn->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);

    const SharedState &state = m_context.state;
    if (withHistory()) {
        // The history grid keeps its scratch rows in the local data database; the plain grid also
        // gets the temporary database file resolved under the program folder.
        m_table = std::make_unique<QuickEntryTable>(state.localDatabasePath, m_place);
    } else {
        m_table = std::make_unique<QuickEntryTable>(
            state.localDatabasePath, m_place, FileNames::resolve(state.programPath, QuickEntryTable::TempDatabaseName));
    }
    // The second argument is true only for the plain grid. unitVerify also decides whether
    // rowColChange may show the unit label.
    m_model = std::make_unique<QuickEntryModel>(*m_table, !withHistory(), state.options.unitVerify);
    m_grid->setModel(m_model.get());
    // Widths are scaled by the window's vertical resize factor: with a factor of 1.25, the
    // 4800-twip description column gets 1.25 times px(4800), rounded.
    const double factor = ModuleResize::verticalFactor(*this);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, qRound(DesignLayout::px(QuantityTwips[c]) * factor));
    // CountedColumn stays in the model but is hidden, and the description column takes up any
    // spare width.
    m_grid->setColumnHidden(QuickEntryModel::CountedColumn, true);
    m_grid->horizontalHeader()->setSectionResizeMode(QuickEntryModel::DescriptionColumn, QHeaderView::Stretch);
    // The model reports a refused 'Unit' entry by signal, and the window turns it into a message
    // box.
    connect(m_model.get(), &QuickEntryModel::unitEntryRefused, this, &QuickEntryGrid::showUnitEntryRefused);
    connectGuarded(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, m_context.prompts(),
                   [this](const QModelIndex &current) { rowColChange(current); });

    if (withHistory()) {
        m_history = std::make_unique<ItemHistoryModel>(m_table->database());
        m_historyGrid->setModel(m_history.get());
        for (int c = 0; c < ItemHistoryModel::ColumnCount; ++c)
            m_historyGrid->setColumnWidth(c, qRound(DesignLayout::px(HistoryTwips[c]) * factor));
        // Hides the vendor label only; rowColChange still sets its text.
        if (state.options.noVendorDisplay)
            m_vendorLabel->hide();
    }
    // The sort starts from the default; the rows come at the first activation.
    m_model->setAlphabetic(state.options.quickSortDefault != QLatin1String("S"));
    // Prepares the scratch table before the first requery; the real rows are loaded only by
    // fillOrResort.
    m_table->setupTemp();
    m_model->requery();
}

// Runs fillOrResort on every show, including the first. showEvent is not a connected slot, so the
// error guard is applied here directly.
void QuickEntryGrid::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guarded(m_context.prompts(), [this] { fillOrResort(); });
}

// The first call loads the table from the criteria and places the cursor. Later calls only reset
// the history grid's sort. Returns at once if load has not run.
void QuickEntryGrid::fillOrResort()
{
    if (!m_model)
        return;
    if (m_firstTime) {
        // A copy, so m_criteria keeps the constructor's values. When the order entry window asks
        // for items with history only, the history grid limits the load to the current customer.
        QuickEntryCriteria criteria = m_criteria;
        if (withHistory() && m_orderEntry.onlyItemsWithHistory())
            criteria.historyCustomer = m_orderEntry.order().currentCustomer();
        // Rows are loaded in the order already set on the model, which load took from the default.
        m_table->reLoad(criteria, m_model->alphabetic());
        m_model->requery();
        m_firstTime = false;
        // An empty history grid hides its history frame; an empty grid of either kind also
        // disables Process, leaving only Cancel.
        if (withHistory() && m_model->rowCount() == 0)
            m_historyFrame->hide();
        if (m_model->rowCount() == 0) {
            m_updateButton->setEnabled(false);
        } else {
            m_grid->setFocus();
            // Places the cursor on the quantity cell of the first row, so typing can start at
            // once.
            m_grid->setCurrentIndex(m_model->index(0, QuickEntryModel::QtyColumn));
        }
        // The model's sort was set from the same default in load, so on the first show this
        // normally only sets the plain grid's menu checks.
        applyDefaultSort();
        return;
    }
    // The grid with history returns to the default sort at every activation.
    if (withHistory())
        applyDefaultSort();
}

// Only the value "S" of quickSortDefault means sort-number order; any other value means
// alphabetic. The menu checks are set here only for the plain grid, and the model is resorted only
// when its order differs.
void QuickEntryGrid::applyDefaultSort()
{
    const bool alphabetic = m_context.state.options.quickSortDefault != QLatin1String("S");
    if (!withHistory()) {
        m_alphaItem->setChecked(alphabetic);
        m_sortItem->setChecked(!alphabetic);
    }
    if (m_model->alphabetic() != alphabetic)
        setSort(alphabetic);
}

// With rows, the cursor returns to the first row's quantity cell. With none, rowColChange gets an
// invalid index and hides the unit label, the marker and its caption, and disables Display PDF.
void QuickEntryGrid::setSort(bool alphabetic)
{
    m_model->setAlphabetic(alphabetic);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, QuickEntryModel::QtyColumn));
    else
        rowColChange({});
}

void QuickEntryGrid::alphaSortTriggered()
{
    // A cell still in edit is committed first, so its quantity is kept in the table before the
    // rows are reordered.
    m_grid->commitPendingEdit();
    setSort(true);
    m_alphaItem->setChecked(true);
    m_sortItem->setChecked(false);
    if (withHistory())
        m_grid->setFocus();
}

void QuickEntryGrid::sortTriggered()
{
    m_grid->commitPendingEdit();
    // Sort-number order; otherwise the same steps as alphaSortTriggered, with the checks reversed.
    setSort(false);
    m_alphaItem->setChecked(false);
    m_sortItem->setChecked(true);
    if (withHistory())
        m_grid->setFocus();
}

// An invalid index clears only the row indicators and returns; the history and the vendor line
// keep what they showed.
void QuickEntryGrid::rowColChange(const QModelIndex &current)
{
    if (!current.isValid()) {
        m_unitLabel->hide();
        m_pdfMarker->hide();
        m_pdfCaption->hide();
        m_pdfItem->setEnabled(false);
        return;
    }
    const int row = current.row();
    // Keeps the whole item row highlighted while the cursor is in any column.
    m_grid->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QVariant item = m_model->value(row, QStringLiteral("Item_Number"));
    if (withHistory())
        m_history->setItem(item, m_orderEntry.order().currentCustomer());
    // Shown only when unitVerify is on and the model reports unit pricing OK for this row; with
    // unitVerify off it stays hidden for every row.
    m_unitLabel->setVisible(m_context.state.options.unitVerify && m_model->unitPricingOk(row));

    // A sheet file found for the item number under the data folder drives the marker, its F9
    // caption and the Display PDF action together.
    const bool sheet = ItemSheet::findFile(m_context.state.dataPath, conv::toText(item)).has_value();
    m_pdfMarker->setVisible(sheet);
    m_pdfCaption->setVisible(sheet);
    m_pdfItem->setEnabled(sheet);

    if (withHistory())
        m_vendorLabel->setText(QuickEntryTable::vendorLine(m_table->database(), item));
}

// Only shows the message; nothing else in the window changes.
void QuickEntryGrid::showUnitEntryRefused()
{
    m_context.prompts().message(QStringLiteral("'Unit' Entry Not Allowed."), QStringLiteral("Invalid Entry"));
}

// Commits any open edit, disables both buttons while posting, then offers each typed row to the
// order entry window. A row is cleared in the table only when addTypedItem returns true; when the
// loop finishes, the guard is dismissed and the dialog is accepted.
void QuickEntryGrid::processQuantitiesClicked()
{
    m_grid->commitPendingEdit();
    m_updateButton->setEnabled(false);
    m_unloadButton->setEnabled(false);
    // After an error the buttons come back: what was posted is no longer typed, the rest can be
    // posted again or cancelled.
    auto restore = qScopeGuard([this] {
        m_updateButton->setEnabled(true);
        m_unloadButton->setEnabled(true);
        m_model->requery();
    });

    // The typed rows are read once up front, so clearing rows inside the loop does not change what
    // is iterated.
    const QList<QuickEntryTable::TypedRow> rows = m_table->typedRows();
    for (const QuickEntryTable::TypedRow &row : rows) {
        // Example: with three typed rows where the second throws, the first is posted and cleared,
        // the guard re-enables the buttons and requeries, and the grid shows the second and third
        // as still typed.
        if (m_orderEntry.addTypedItem(row.itemNumber, row.description, row.qty2))
            m_table->clearTyped(row.rowId);
    }
    restore.dismiss();
    accept();
}

// Commits any open edit first, so a quantity still in the editor counts as typed. With no table
// yet or no typed rows it closes at once; otherwise any answer but Yes keeps the window open.
// QDialog::reject is called directly, so the override is bypassed.
void QuickEntryGrid::cancelClicked()
{
    m_grid->commitPendingEdit();
    if (m_table && m_table->hasTypedRows() &&
        m_context.prompts().message(
            QStringLiteral("Quantities entered have not been updated. Are you sure that you want to Cancel ?"),
            QStringLiteral("Quantities Entered"), Prompts::Buttons::YesNo,
            Prompts::Icon::Question) != Prompts::Answer::Yes)
        return;
    QDialog::reject();
}

// While Process has the buttons disabled, Esc does nothing.
void QuickEntryGrid::reject()
{
    // Esc is the Cancel button, with its question.
    if (m_unloadButton->isEnabled())
        guarded(m_context.prompts(), [this] { cancelClicked(); });
}

// Needs a current cell; a null size is passed as a single space and the other fields as text.
// After showItemSheet returns, fillOrResort runs as on a new activation, so the history grid goes
// back to the default sort.
void QuickEntryGrid::displayPDF()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const QVariant size = m_model->value(row, QStringLiteral("Size"));
    ItemSheet::Item item{conv::toText(m_model->value(row, QStringLiteral("Item_Number"))),
                         conv::toText(m_model->value(row, QStringLiteral("Description"))),
                         size.isNull() ? QStringLiteral(" ") : conv::toText(size),
                         conv::toText(m_model->value(row, QStringLiteral("Pack")))};
    showItemSheet(m_context, item, ItemSheet::Opener::QuickEntry, this);
    // Back from the viewer: the window is activated again.
    fillOrResort();
}

// Handles only the marker label the filter was installed on; every other event goes on to
// QDialog::eventFilter.
bool QuickEntryGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the item-sheet marker of the plain grid opens the sheet.
    if (watched == m_pdfMarker && event->type() == QEvent::MouseButtonDblClick && !withHistory()) {
        guarded(m_context.prompts(), [this] { displayPDF(); });
        // Consumes the double click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
