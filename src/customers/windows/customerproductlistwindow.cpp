/*
 * Shows a selection of products as a priced grid where the user types order quantities, and adds
 * the typed rows to the order through LineAdder. m_list (CustomerProductList) holds the choice
 * lists, the pricing and the typed quantities. m_model shows it in the grid and calls
 * writeQuantity each time an edit is committed. Refresh, or a sort option, commits any pending
 * edit, reads the selection controls, prices the selection and shows it again. Add Items confirms,
 * commits the edit, adds each typed row and accepts. The window sets state.ordersListOpen while it
 * is built, and done or the destructor clears it while m_open is set.
 */
#include "customers/windows/customerproductlistwindow.h"

#include "orders/lineadder.h"
#include "orders/ordercontext.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/quickentryview.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

namespace {

// The confirmation text and title asked before any line is added.
const QString AddItemsText = QStringLiteral("Add items to order ?");
const QString AddItemsTitle = QStringLiteral("Add Items");

// The client area's design size in twips.
constexpr int DesignWidth = 11940;
// The window's fixed size is derived from these values plus the menu bar.
constexpr int DesignHeight = 7020;

// Column widths of the grid in twips, in the model's column order.
constexpr int ColumnTwips[] = {1100, 1000, 4000, 1200, 700, 1200, 1100, 1300};

} // namespace

CustomerProductListWindow::CustomerProductListWindow(UiContext &context, LineAdder &adder, bool mergeIntoExisting,
                                                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_adder(adder)
    , m_mergeIntoExisting(mergeIntoExisting)
    , m_list(adder.context(), adder.order(), adder.pricing())
{
    setObjectName("Q_InvMaintOrders");
    setWindowTitle("Customer Product List");
    // The list is open from here to the window's end, also while it adds its lines.
    m_context.state.ordersListOpen = true;
    // The model must exist before buildWindow, which attaches it to the grid.
    m_model = std::make_unique<CustomerProductListModel>(
        adder.context().myDb(), m_list,
        [this](qint64 rowId, const QString &typed) { return writeQuantity(rowId, typed); });
    buildWindow();
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);

    // The choices are loaded first so the three lists can be filled from them.
    m_list.loadChoices();
    m_categoryList->addItems(m_list.categoryTexts());
    m_classList->addItems(m_list.classTexts());
    m_vendorList->addItems(m_list.vendorTexts());
    m_descriptionBox->setText(QStringLiteral("*"));
    // Class 0 and category 0: the list opens empty and waits for a selection.
    m_selection = CustomerProductList::Selection();
    // Prices and shows the initial empty selection, with the sort flag read from the radio
    // buttons.
    refreshData();
}

CustomerProductListWindow::~CustomerProductListWindow()
{
    // m_model is a member and is destroyed before QDialog deletes the grid, so the grid is
    // detached first so that it never holds a freed model.
    m_grid->setModel(nullptr);
    if (m_open)
        m_context.state.ordersListOpen = false;
}

void CustomerProductListWindow::open(UiContext &context, LineAdder &adder, bool mergeIntoExisting, QWidget *parent)
{
    CustomerProductListWindow window(context, adder, mergeIntoExisting, parent);
    window.m_fromMain = 1;
    context.modal.run(window);
}

// Clears the flag only once. m_open is reset so that the destructor does not clear it again.
void CustomerProductListWindow::done(int result)
{
    if (m_open) {
        m_open = false;
        m_context.state.ordersListOpen = false;
    }
    QDialog::done(result);
}

void CustomerProductListWindow::buildWindow()
{
    Prompts &prompts = m_context.prompts();
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    const QFont font = DesignLayout::controlFont();

    QMenu *file = menuBar->addMenu("&File");
    file->setObjectName("mnuFile");
    QAction *addItem = file->addAction("Add Items");
    addItem->setObjectName("mnuAdd");
    // F5 on the menu item matches the "Add Items (F5)" button, and Ctrl+X exits.
    addItem->setShortcut(Qt::Key_F5);
    file->addSeparator();
    QAction *exitItem = file->addAction("E&xit");
    exitItem->setObjectName("mnuFileExit");
    exitItem->setShortcut(Qt::CTRL | Qt::Key_X);

    auto *selectionFrame = place<QGroupBox>(client, "Frame1", twips(120, 60, 11700, 1560), font, "Record Selection");
    place<QLabel>(selectionFrame, QString(), twips(120, 240, 3000, 255), font, "Sales Category");
    m_categoryList = place<QComboBox>(selectionFrame, "Combo1", twips(120, 495, 3000, 315), font);
    place<QLabel>(selectionFrame, QString(), twips(3240, 240, 3000, 255), font, "Price Class");
    m_classList = place<QComboBox>(selectionFrame, "Combo2", twips(3240, 495, 3000, 315), font);
    place<QLabel>(selectionFrame, QString(), twips(6360, 240, 3000, 255), font, "Vendor");
    m_vendorList = place<QComboBox>(selectionFrame, "Combo3", twips(6360, 495, 3000, 315), font);
    place<QLabel>(selectionFrame, QString(), twips(9480, 240, 2100, 255), font, "Description");
    m_descriptionBox = place<QLineEdit>(selectionFrame, "Text10", twips(9480, 495, 2100, 315), font);
    // The description filter is limited to 28 characters.
    m_descriptionBox->setMaxLength(28);
    for (QComboBox *list : {m_categoryList, m_classList, m_vendorList})
        list->setMaxVisibleItems(20);

    m_bySortNumber =
        place<QRadioButton>(selectionFrame, "Option1", twips(120, 1020, 1900, 315), font, "by Sort Number");
    m_alphabetic = place<QRadioButton>(selectionFrame, "Option2", twips(2100, 1020, 1500, 315), font, "Alphabetic");
    auto *byColumn =
        place<QRadioButton>(selectionFrame, "Option3", twips(3700, 1020, 2000, 315), font, "by Column Select");
    // Only the first two sort orders can be chosen.
    byColumn->setEnabled(false);
    m_bySortNumber->setChecked(true);
    m_refreshButton = place<QPushButton>(selectionFrame, "Command3", twips(9480, 930, 2100, 435), font, "Refresh");
    // Enter outside the grid refreshes the list; the grid itself consumes Enter in eventFilter.
    m_refreshButton->setDefault(true);

    m_grid = place<QuickEntryView>(client, "DBGrid1", twips(120, 1740, 11700, 4560),
                                   DesignLayout::font("MS Sans Serif", 8.25, false));
    m_grid->setModel(m_model.get());
    m_grid->verticalHeader()->setDefaultSectionSize(DesignLayout::px(285));
    m_grid->horizontalHeader()->setFont(font);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on a cell starts an edit, so a quantity can be typed straight away.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setTabKeyNavigation(true);
    m_grid->installEventFilter(this);
    for (int c = 0; c < int(std::size(ColumnTwips)); ++c)
        m_grid->setColumnWidth(c, DesignLayout::px(ColumnTwips[c]));
    // The description column takes up any width left over after the fixed columns.
    m_grid->horizontalHeader()->setSectionResizeMode(CustomerProductListModel::DescriptionColumn, QHeaderView::Stretch);

    // The labels stay hidden except while priceCalc runs.
    m_calculatingLabel = place<QLabel>(client, "Label1", twips(120, 6480, 1500, 315), font, "Calculating ...");
    m_calculatingLabel->setStyleSheet("color: red;");
    m_itemLabel = place<QLabel>(client, "Label2", twips(1680, 6480, 1800, 315), font);
    m_itemLabel->setStyleSheet("color: red;");
    m_calculatingLabel->hide();
    m_itemLabel->hide();
    m_addButton = place<QPushButton>(client, "Command4", twips(7380, 6420, 2100, 495), font, "Add Items (F5)");
    m_exitButton = place<QPushButton>(client, "Command1", twips(9720, 6420, 2100, 495), font, "E&xit");
    // Auto-default is off so that Refresh stays the only button Enter presses.
    for (QPushButton *button : {m_addButton, m_exitButton})
        button->setAutoDefault(false);

    connectGuarded(m_refreshButton, &QPushButton::clicked, this, prompts, &CustomerProductListWindow::refreshClicked);
    connectGuarded(m_addButton, &QPushButton::clicked, this, prompts, &CustomerProductListWindow::addItemsClicked);
    connectGuarded(addItem, &QAction::triggered, this, prompts, &CustomerProductListWindow::addItemsClicked);
    // Exit rejects without committing or adding anything that was typed.
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(exitItem, &QAction::triggered, this, &QDialog::reject);
    // A sort option prices and shows the current selection again in its order.
    for (QRadioButton *option : {m_bySortNumber, m_alphabetic}) {
        connectGuarded(option, &QRadioButton::clicked, this, prompts, [this] {
            commitPendingEdit();
            refreshData();
        });
    }

    // The window, not its client area, has the design size: scaling grows the window, the client
    // area follows it and the controls are scaled to the client area.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());
}

bool CustomerProductListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the grid goes to the next row: Refresh, the default button, would discard the
    // quantities typed so far.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = m_grid->currentIndex();
            // On the last row nothing moves, but Enter is still consumed. For example, with 5 rows
            // and the cursor on row 4, 4 + 1 < 5 is false.
            if (current.isValid() && current.row() + 1 < m_model->rowCount())
                m_grid->setCurrentIndex(m_model->index(current.row() + 1, current.column()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CustomerProductListWindow::refreshClicked()
{
    // The pending edit is stored before the selection changes, so a typed quantity is not lost.
    commitPendingEdit();
    // Reset before each read; getSelections clears it when m_list rejects the controls.
    m_selectionValid = true;
    getSelections();
    if (m_selectionValid)
        refreshData();
}

void CustomerProductListWindow::getSelections()
{
    CustomerProductList::Controls controls;
    controls.categoryRow = m_categoryList->currentIndex();
    controls.classRow = m_classList->currentIndex();
    controls.vendorRow = m_vendorList->currentIndex();
    controls.description = m_descriptionBox->text();
    // m_list checks the control rows and the description. An invalid choice shows a message and
    // keeps the previous selection.
    const CustomerProductList::Selections chosen = m_list.getSelections(controls, m_bySortNumber->isChecked());
    if (!chosen.valid) {
        m_selectionValid = false;
        m_context.prompts().message(CustomerProductList::NoSelectionText, CustomerProductList::NoSelectionTitle);
        return;
    }
    // The category and class rows are written back as m_list returned them; the vendor and
    // description are left as typed.
    m_categoryList->setCurrentIndex(chosen.controls.categoryRow);
    m_classList->setCurrentIndex(chosen.controls.classRow);
    m_selection = chosen.selection;
}

void CustomerProductListWindow::refreshData()
{
    m_selection.bySortNumber = m_bySortNumber->isChecked();
    priceCalc();
    m_model->showSelection(m_selection);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, CustomerProductListModel::QuantityColumn));
}

// Prices synchronously, showing the item being priced. repaint paints immediately, because update
// would wait for an event loop that does not run until pricing ends.
void CustomerProductListWindow::priceCalc()
{
    m_calculatingLabel->show();
    m_itemLabel->show();
    m_list.priceCalc(m_selection, [this](qint64 itemNumber) {
        m_itemLabel->setText(QString::number(itemNumber));
        m_itemLabel->repaint();
    });
    m_calculatingLabel->hide();
    m_itemLabel->hide();
}

bool CustomerProductListWindow::writeQuantity(qint64 rowId, const QString &typed)
{
    // Called by the grid's model while an edit is committed.
    bool stored = false;
    // A failure caught by ErrorBoundary returns false without a beep; a value that is not stored
    // beeps.
    if (!ErrorBoundary::run(m_context.prompts(), [&] { stored = m_list.setOrderQuantity(rowId, typed); }))
        return false;
    if (!stored)
        m_context.prompts().beep();
    return stored;
}

void CustomerProductListWindow::commitPendingEdit()
{
    m_grid->commitPendingEdit();
}

// The order is: confirm first, then commit the pending edit so that the last typed quantity is
// included. A row's quantity is cleared only when the adder reports success. The window closes as
// accepted even if some rows were not added.
void CustomerProductListWindow::addItemsClicked()
{
    Prompts &prompts = m_context.prompts();
    if (prompts.message(AddItemsText, AddItemsTitle, Prompts::Buttons::OkCancel, Prompts::Icon::Question) !=
        Prompts::Answer::Ok)
        return;
    commitPendingEdit();

    for (const CustomerProductList::TypedRow &row : m_list.typedRows(m_selection)) {
        if (m_adder.addTypedItem(row.itemNumber, row.description, row.quantity, m_mergeIntoExisting))
            m_list.clearOrderQuantity(row.rowId);
    }
    accept();
}

} // namespace tarvonel
