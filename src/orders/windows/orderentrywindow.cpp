#include "orders/windows/orderentrywindow.h"

#include "orders/orderlinesmodel.h"
#include "orders/windows/ordergriddelegate.h"
#include "orders/windows/ordergridview.h"
#include "orders/windows/orderlookup.h"
#include "platform/apperror.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/bandedscrollbarstyle.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/keptgroupbox.h"
#include "platform/ui/kepttaillabel.h"
#include "platform/ui/moduleresize.h"
#include "platform/valueconversions.h"
#include "shared/printercheck.h"
#include "shared/windows/uicontext.h"
#include "shared/windows/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::twips;

namespace {

QFont controlFont()
{
    return DesignLayout::font("MS Sans Serif", 8.25);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                  const QFont &font = controlFont())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(controlFont());
    button->setAutoDefault(false);
    return button;
}

QLineEdit *makeBox(QWidget *parent, const char *name, const QRect &geometry, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(DesignLayout::font("MS Sans Serif", 9.75));
    box->setMaxLength(maxLength);
    return box;
}

// Grid column widths in twips, in the order of the columns.
// Together they leave room for the vertical scroll bar within the grid's width; the extension
// grows to hold WidestExtension in the grid's font, taking the room from the description.
constexpr std::array<int, OrderLinesModel::ColumnCount> ColumnTwips{480, 720, 480, 1050, 2130, 780, 780,
                                                                    360, 780, 900, 780,  960,  1200};

// The widest extension a line shows: a seven-figure amount in parentheses.
const QString WidestExtension = QStringLiteral("($9,999,999.99)");

const QStringList ShortcutEntries{QStringLiteral("Select an Option"), QStringLiteral("Change Line"),
                                  QStringLiteral("Delete Line"), QStringLiteral("Quick Item Entry"),
                                  QStringLiteral("Quick Item Entry (All Items - History Only)")};

} // namespace

OrderEntryWindow::OrderEntryWindow(UiContext &context, CategoryTables &tables, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_orderContext(context.state, tables, context.clock())
    , m_order(m_orderContext, context.prompts(), context.clock())
{
    setObjectName("frmOrderEntry");
    setWindowTitle("Order Entry");
    m_orderReport.windowTitle = QStringLiteral("Invoice Preview");
    m_pickReport.windowTitle = QStringLiteral("Receiving Report");
    // The screen's texts are drawn without a shaping pass where their script does not need one
    // (every font set below keeps this): the screen repaints in a fraction of the time.
    QFont plainText;
    plainText.setStyleStrategy(QFont::PreferNoShaping);
    setFont(plainText);

    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    m_client = client;
    client->setFont(controlFont());

    m_linesModel = std::make_unique<OrderLinesModel>(m_orderContext.myDb());

    buildMenus(menuBar);
    buildHeaderFrame(m_client);
    buildButtonFrame(m_client);
    buildInputFrame(m_client);
    buildGrid(m_client);
    buildShortcutFrame(m_client);
    wireLineEntry();
    wireOrderEditing();
    wireFastEntry();
    wireInvoicing();
    // The grid and the running totals show what the open order announces, whoever changed it.
    connect(&m_order, &OpenOrder::lineStored, this,
            [this](qint32 lineNumber) { m_linesModel->lineChanged(lineNumber); });
    connect(&m_order, &OpenOrder::totalsChanged, this, &OrderEntryWindow::showRunningTotals);
    connect(&m_order, &OpenOrder::headerChanged, this, &OrderEntryWindow::showHeaderRow);

    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());

    // Page Up and Page Down move to the grid whatever control has the focus.
    for (QWidget *w : m_client->findChildren<QWidget *>())
        w->installEventFilter(this);
}

OrderEntryWindow::~OrderEntryWindow() = default;

QAction *OrderEntryWindow::addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    m_actions.insert(QString::fromLatin1(name), action);
    return action;
}

void OrderEntryWindow::buildMenus(QMenuBar *menuBar)
{
    Prompts &prompts = m_context.prompts();
    auto addMenu = [&](const char *name, const QString &caption) {
        QMenu *menu = menuBar->addMenu(caption);
        menu->setObjectName(name);
        m_actions.insert(QString::fromLatin1(name), menu->menuAction());
        return menu;
    };

    QMenu *file = addMenu("mnuFile", "&File");
    connectGuarded(addItem(file, "mnuFileExit", "&Main Menu"), &QAction::triggered, this, prompts,
                   &OrderEntryWindow::mainMenuClicked);

    QMenu *edit = addMenu("mnuEdit", "&Edit");
    connectGuarded(addItem(edit, "mnuNew", "&New Order", Qt::Key_F2), &QAction::triggered, this, prompts,
                   &OrderEntryWindow::newOrderTriggered);
    addItem(edit, "mnuRecall", "&Recall an Order", Qt::Key_F4);
    addItem(edit, "mnuPriceQuote", "Print Order Price Quote");
    addItem(edit, "mnuInvoice", "Print &Invoice", Qt::Key_F8);
    addItem(edit, "mnuStatus", "Change Order Status", Qt::Key_F5);
    addItem(edit, "mnuDelete", "&Delete This Order");
    edit->addSeparator();
    addItem(edit, "mnuChangeLine", "Chan&ge Line", Qt::Key_F3);
    addItem(edit, "mnuDeleteLine", "Delete &Line", Qt::Key_F6);
    addItem(edit, "mnuSubT", "Display &Subtotal", Qt::Key_F12);
    addItem(edit, "mnuSubProf", "Display Subtotal w/Profit", Qt::CTRL | Qt::Key_F12);
    addItem(edit, "mnuOrderMessage", "Order Message");
    edit->addSeparator();
    addItem(edit, "mnuReceive", "Receive Items From Handheld");
    connectGuarded(addItem(edit, "mnuPayments", "Process Payments", Qt::CTRL | Qt::Key_P), &QAction::triggered, this,
                   prompts, [this] {
                       clearOrderScreen();
                       m_context.openers->processPayments(m_context, m_orderContext, m_order, this);
                   });

    QMenu *tools = addMenu("mnuTools", "&Tools");
    addItem(tools, "mnuQuick", "Quick Item Entry", Qt::CTRL | Qt::Key_Q);
    addItem(tools, "mnuQAll", "Quick Item Entry (All Items - History Only)", Qt::CTRL | Qt::Key_H);
    // The customer product list: lines added there arrive through addNewItem.
    connectGuarded(addItem(tools, "mnuProd", "Customer Product List w/Ordering"), &QAction::triggered, this, prompts,
                   [this] { m_context.openers->orderProductList(m_context, m_lineAdder, mergeChecked(), this); });
    addItem(tools, "mnuDeals", "Deal Sheets", Qt::CTRL | Qt::Key_D);
    // Customer Information: the open order's customer on the customer information screen.
    connectGuarded(addItem(tools, "mnuCustInfo", "Customer Information", Qt::CTRL | Qt::Key_I), &QAction::triggered,
                   this, prompts,
                   [this] { m_context.openers->showCustomer(m_context, m_order.currentCustomer(), this); });
    addItem(tools, "mnuMultiple", "Change Status for Multiple Orders");
    m_customItem = addItem(tools, "mnuCustom", "Custom Pricing ON | OFF", Qt::Key_F9);
    m_customItem->setCheckable(true);
    connectGuarded(addItem(tools, "mnuRunning", "Clear Running Total", Qt::CTRL | Qt::Key_T), &QAction::triggered, this,
                   prompts, &OrderEntryWindow::runningTotalTriggered);
    tools->addSeparator();
    for (int i = 1; i <= 10; ++i) {
        const QKeySequence key =
            i < 10 ? QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_F1 + i - 1)) : QKeySequence(Qt::SHIFT | Qt::Key_F11);
        const QByteArray name = QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        addItem(tools, name.constData(), QStringLiteral("Input Screen %1").arg(i, 2, 10, QLatin1Char('0')), key);
    }

    QMenu *sort = addMenu("mnuSort", "&Sort");
    m_sortLineItem = addItem(sort, "mnuSortLine", "Sort by Line Number");
    m_sortCatItem = addItem(sort, "mnuSortCat", "Sort by Category/Description");
    m_sortLineItem->setCheckable(true);
    m_sortCatItem->setCheckable(true);
    m_sortLineItem->setChecked(true);
    connectGuarded(m_sortLineItem, &QAction::triggered, this, prompts, [this] { sortTriggered(true); });
    connectGuarded(m_sortCatItem, &QAction::triggered, this, prompts, [this] { sortTriggered(false); });

    QMenu *options = addMenu("mnuOptions", "Options");
    for (const char *name : {"mnuAddExisting", "mnuAutoScan", "mnuEditQty"}) {
        static const QMap<QString, QString> captions{{"mnuAddExisting", "Add to Existing Line Item"},
                                                     {"mnuAutoScan", "Auto Scan Qty = 1"},
                                                     {"mnuEditQty", "Edit Quantities in Grid"}};
        addItem(options, name, captions.value(QString::fromLatin1(name)))->setCheckable(true);
    }
    // "Hide Shortcut Select" only switches its own check mark.
    m_hideItem = addItem(options, "mnuHide", "Hide Shortcut Select");
    m_hideItem->setCheckable(true);

    QMenu *reports = addMenu("mnuReports", "&Reports");
    addItem(reports, "mnuOrders", "Order Listing");
    addItem(reports, "mnuRegister", "Invoice Register");
    addItem(reports, "mnuPayList", "Payment Listing");
}

void OrderEntryWindow::buildHeaderFrame(QWidget *client)
{
    m_headerFrame = new KeptGroupBox("Order Information", client);
    m_headerFrame->setObjectName("Frame2");
    m_headerFrame->setGeometry(twips(120, 45, 7560, 2235));
    m_headerFrame->setFont(controlFont());

    const QFont captionFont = DesignLayout::font("MS Sans Serif", 9.75);
    // One line each: customer, phone and care-of, address, city, state. The phone and care-of line
    // reaches to the order date, which has no caption to its left.
    // The customer's number stays in sight after a long name: the name gives way.
    auto *customerLine = new KeptTailLabel(QStringLiteral(" : "), m_headerFrame);
    customerLine->setObjectName("CLabel(0)");
    customerLine->setGeometry(twips(150, 285, 4380, 270));
    customerLine->setFont(captionFont);
    m_headerCaptions[0] = customerLine;
    for (int i = 1; i <= 4; ++i)
        m_headerCaptions[i] = makeLabel(m_headerFrame, QStringLiteral("CLabel(%1)").arg(i), "",
                                        twips(150, 285 + i * 285, i == 1 ? 5880 : 4380, 270), captionFont);

    const int captionLeft = 4650;
    const int valueLeft = 6090;
    auto caption = [&](int index, const QString &text, int top) {
        return makeLabel(m_headerFrame, QStringLiteral("Label1(%1)").arg(index), text,
                         twips(captionLeft, top, 1395, 270));
    };
    auto value = [&](int index, int top) {
        m_headerCaptions[index] = makeLabel(m_headerFrame, QStringLiteral("CLabel(%1)").arg(index), "",
                                            twips(valueLeft, top, 1380, 270), captionFont);
    };
    caption(0, "Order Number:", 285);
    value(7, 285);
    value(8, 570); // order date, under its number
    m_invoiceCaption = caption(1, "Invoice Number:", 855);
    m_invoiceCaption->hide();
    value(9, 855);
    m_headerCaptions[9]->hide();
    caption(8, "Truck Number:", 1140);
    value(5, 1140);
    caption(9, "Stop:", 1425);
    value(6, 1425);
    m_headerCaptions[10] = makeLabel(m_headerFrame, "CLabel(10)", "", twips(valueLeft, 1710, 1380, 270), captionFont);
    m_headerCaptions[10]->hide();

    m_transmittedLabel = makeLabel(m_headerFrame, "Label1(2)", "Order Previously Transmitted",
                                   twips(150, 1755, 4380, 300), DesignLayout::font("MS Sans Serif", 9.75));
    m_transmittedLabel->setStyleSheet("color: red;");
    m_transmittedLabel->hide();

    m_todayLabel = makeLabel(m_headerFrame, "Label8", "", twips(captionLeft, 1800, 2790, 255));
    m_todayLabel->setStyleSheet("color: blue;");
}

void OrderEntryWindow::buildButtonFrame(QWidget *client)
{
    m_totalsFrame = new QFrame(client);
    m_totalsFrame->setObjectName("Frame1");
    m_totalsFrame->setGeometry(twips(7800, 45, 4005, 2235));
    m_totalsFrame->setFrameShape(QFrame::Box);
    m_totalsFrame->setFrameShadow(QFrame::Sunken);

    const QFont totalsFont = DesignLayout::font("MS Sans Serif", 12);
    m_countLabel = makeLabel(m_totalsFrame, "Label1(4)", "Count: 0", twips(180, 180, 1740, 375), totalsFont);
    m_dollarsLabel = makeLabel(m_totalsFrame, "Label1(5)", "$ 0.00", twips(2040, 180, 1785, 375), totalsFont);
    m_dollarsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dollarsLabel->hide();

    Prompts &prompts = m_context.prompts();
    auto *newOrderButton = makeButton(m_totalsFrame, "Command3", "New Order", twips(180, 750, 1740, 555));
    auto *recallButton = makeButton(m_totalsFrame, "Command7", "Recall Order", twips(2085, 750, 1740, 555));
    auto *clearButton = makeButton(m_totalsFrame, "Command6", "&Clear Screen", twips(180, 1470, 1740, 555));
    auto *mainMenuButton = makeButton(m_totalsFrame, "Command2", "&Main Menu", twips(2085, 1470, 1740, 555));
    auto *subtotalsButton = makeButton(m_totalsFrame, "Command4", "&Subtotals", twips(180, 2040, 1740, 150));
    subtotalsButton->hide();
    for (QPushButton *b : {newOrderButton, recallButton, clearButton, mainMenuButton, subtotalsButton})
        m_controls.insert(b->objectName(), b);

    connectGuarded(newOrderButton, &QPushButton::clicked, this, prompts, &OrderEntryWindow::newOrderTriggered);
    connectGuarded(clearButton, &QPushButton::clicked, this, prompts, &OrderEntryWindow::clearScreenClicked);
    connectGuarded(mainMenuButton, &QPushButton::clicked, this, prompts, &OrderEntryWindow::mainMenuClicked);
}

void OrderEntryWindow::buildInputFrame(QWidget *client)
{
    m_inputFrame = new QFrame(client);
    m_inputFrame->setObjectName("FrameInput");
    m_inputFrame->setGeometry(twips(120, 2355, 11685, 1005));
    m_inputFrame->setFrameShape(QFrame::Box);
    m_inputFrame->setFrameShadow(QFrame::Sunken);
    m_controls.insert("FrameInput", m_inputFrame);

    const int labelTop = 90;
    const int boxTop = 345;
    const int boxHeight = 360;
    makeLabel(m_inputFrame, "Label2", "Enter Item", twips(150, labelTop, 1845, 240));
    m_itemBox = makeBox(m_inputFrame, "OInput", twips(150, boxTop, 1845, boxHeight), 15);
    makeLabel(m_inputFrame, "Label4", "Size", twips(2085, labelTop, 1125, 240));
    m_sizeBox = makeBox(m_inputFrame, "lblSize", twips(2085, boxTop, 1125, boxHeight), 8);
    makeLabel(m_inputFrame, "Label5", "Description", twips(3300, labelTop, 3450, 240));
    m_descriptionBox = makeBox(m_inputFrame, "lblDescription", twips(3300, boxTop, 3450, boxHeight), 30);
    makeLabel(m_inputFrame, "Label7", "Pack", twips(6840, labelTop, 930, 240));
    m_priceBox = makeBox(m_inputFrame, "OinputPrice", twips(6840, boxTop, 930, boxHeight), 8);
    m_priceBox->setAlignment(Qt::AlignRight);
    m_priceBox->setText("0");
    makeLabel(m_inputFrame, "Label3", "Quantity", twips(7860, labelTop, 930, 240));
    m_quantityBox = makeBox(m_inputFrame, "OInputQ", twips(7860, boxTop, 930, boxHeight), 6);
    m_quantityBox->setAlignment(Qt::AlignCenter);
    for (QLineEdit *box : {m_sizeBox, m_descriptionBox, m_priceBox})
        box->setEnabled(false);
    // The item's figures stay readable in the boxes the salesperson cannot type into.
    for (QLineEdit *box : {m_itemBox, m_sizeBox, m_descriptionBox, m_priceBox, m_quantityBox})
        DesignLayout::keepReadableWhenDisabled(box);
    // A text put into a box shows from its first character (a long description would otherwise
    // show its tail); what the salesperson types keeps the cursor where it is.
    for (QLineEdit *box : {m_itemBox, m_sizeBox, m_descriptionBox, m_priceBox, m_quantityBox}) {
        connect(box, &QLineEdit::textChanged, box, [box] {
            if (!box->hasFocus())
                box->setCursorPosition(0);
        });
    }

    m_inputOkButton = makeButton(m_inputFrame, "Command5", "OK", twips(8925, 300, 945, 435));
    m_inputOkButton->setDefault(true);
    m_inputCancelButton = makeButton(m_inputFrame, "Command1", "Cancel", twips(9960, 300, 945, 435));

    m_autoScanLabel = makeLabel(m_inputFrame, "Label12", "AUTO SCAN QTY = 1", twips(150, 735, 2400, 225));
    m_autoScanLabel->hide();
    m_unitPricingLabel = makeLabel(m_inputFrame, "Label11", "Unit Pricing = OK", twips(7860, 735, 2400, 225));
    m_unitPricingLabel->setStyleSheet("color: blue;");
    m_unitPricingLabel->hide();
    m_pricingOptionLabel = makeLabel(m_inputFrame, "Label9", "Pricing Option", twips(2640, 735, 2400, 225));
    m_priceStatusLabel = makeLabel(m_inputFrame, "Label10", "Price Status", twips(5130, 735, 2640, 225));
    for (QLabel *l : {m_pricingOptionLabel, m_priceStatusLabel}) {
        l->setStyleSheet("color: blue;");
        l->hide();
    }

    connectGuarded(m_inputCancelButton, &QPushButton::clicked, this, m_context.prompts(), [this] {
        resetInputLine();
        m_itemBox->setFocus();
    });
}

void OrderEntryWindow::buildGrid(QWidget *client)
{
    m_grid = new OrderGridView(client);
    m_grid->setObjectName("DBGrid1");
    m_grid->setGeometry(twips(120, 3435, 11685, 3270));
    m_grid->setModel(m_linesModel.get());
    (new OrderGridDelegate(m_grid))->install(*m_grid);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(DesignLayout::px(255));
    m_grid->horizontalHeader()->setFont(controlFont());
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    for (int c = 0; c < OrderLinesModel::ColumnCount; ++c)
        m_grid->setColumnWidth(c, DesignLayout::px(ColumnTwips[c]));
    // The extension holds the widest amount a line comes to, in the grid's font; the description
    // gives up the room that takes beyond the design width.
    const int extension = OrderGridDelegate::columnWidthFor(*m_grid, WidestExtension);
    const int wider = extension - m_grid->columnWidth(OrderLinesModel::ExtensionColumn);
    if (wider > 0) {
        m_grid->setColumnWidth(OrderLinesModel::ExtensionColumn, extension);
        m_grid->setColumnWidth(OrderLinesModel::DescriptionColumn,
                               m_grid->columnWidth(OrderLinesModel::DescriptionColumn) - wider);
    }
    m_grid->setStyleSheet("QTableView { background-color: white; }");
    BandedScrollBarStyle::install(*m_grid->verticalScrollBar());
}

void OrderEntryWindow::buildShortcutFrame(QWidget *client)
{
    m_shortcutFrame = new KeptGroupBox("Shortcuts", client);
    m_shortcutFrame->setObjectName("Frame3");
    // Over the lower right corner of the grid; its controls sit below the frame's caption.
    m_shortcutFrame->setGeometry(twips(6105, 5805, 5400, 840));
    m_shortcutFrame->setAutoFillBackground(true);
    m_shortcutFrame->hide();
    m_shortcutFrame->setEnabled(false);
    m_controls.insert("Frame3", m_shortcutFrame);

    m_shortcutList = new QComboBox(m_shortcutFrame);
    m_shortcutList->setObjectName("Combo1");
    m_shortcutList->setGeometry(twips(120, 345, 2940, 330));
    m_shortcutList->setEditable(false);
    m_shortcutList->addItems(ShortcutEntries);
    m_shortcutList->setCurrentIndex(0);

    auto *selectButton = makeButton(m_shortcutFrame, "Command8", "SELECT", twips(3150, 330, 1035, 360));
    auto *hideButton = makeButton(m_shortcutFrame, "Command9", "Hide", twips(4245, 330, 1035, 360));
    connectGuarded(selectButton, &QPushButton::clicked, this, m_context.prompts(),
                   &OrderEntryWindow::shortcutSelectClicked);
    connectGuarded(hideButton, &QPushButton::clicked, this, m_context.prompts(),
                   &OrderEntryWindow::hideShortcutsClicked);
}

void OrderEntryWindow::showOrderScreen()
{
    if (!load())
        return; // the printer set-up failed: the window closes as soon as it would be shown
    if (m_context.state.desktopMode)
        ModuleResize::maximize(*this);
    m_context.modal.run(*this);
}

bool OrderEntryWindow::load()
{
    SharedState &state = m_context.state;
    // The printer check runs at each opening: a system without printers (none at start-up, or
    // gone since) says so once and opens the screen with printing off instead of a set-up failure.
    PrinterCheck::ensure(state, m_context.printers(), m_context.prompts());
    m_shortcutList->setCurrentIndex(0);
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);

    m_actions.value("mnuEditQty")->setChecked(state.options.editQtyInGrid);
    m_actions.value("mnuAddExisting")->setChecked(state.options.addToExistingLine);
    m_actions.value("mnuAutoScan")->setChecked(state.options.autoScanQty);
    m_dollarsLabel->setVisible(state.options.showRunningTotal);

    m_orderContext.load();
    m_todayLabel->setText(QLocale(QLocale::English, QLocale::UnitedStates)
                              .toString(m_orderContext.invoiceDate(), QStringLiteral("dddd, MMMM d, yyyy")));

    m_order.clearInvoiceMarks();
    m_order.setCustomer(0);
    m_printerReady = true;
    // With no printer at start-up printing is off: there is nothing to set up, and the printing
    // menus stay unavailable.
    if (!state.printingDisabled)
        setPrinter();

    m_orderContext.startupBuilds();
    clearOrderScreen();
    return m_printerReady;
}

void OrderEntryWindow::setPrinter()
{
    try {
        m_pickReport.selectPrinter(m_context.printers(), 0);
        m_pickReport.copiesToPrinter = 1;
    } catch (const AppError &e) {
        const QString text =
            e.number() == AppError::SubscriptOutOfRange
                ? QStringLiteral("Printer settings are incorrect for this workstation. Click 'Setup | View Workstation "
                                 "Options'; Set valid invoice/picklist printers.")
                : QStringLiteral("An unexpected printer error has occurred. Printer settings may be incorrect.");
        m_context.prompts().message(text, QStringLiteral("Error: %1").arg(e.number()));
        m_printerReady = false;
    }
}

QString OrderEntryWindow::headerCaption(int index) const
{
    return m_headerCaptions.at(index)->text();
}

OrderMenuAvailability::Mode OrderEntryWindow::availabilityMode() const
{
    const SharedState &state = m_context.state;
    OrderMenuAvailability::Mode mode;
    mode.order = !m_order.isOpen() ? OrderMenuAvailability::Order::None
                 : m_recallMode    ? OrderMenuAvailability::Order::Recalled
                                   : OrderMenuAvailability::Order::New;
    mode.routeMode = state.routeMode();
    mode.printingDisabled = state.printingDisabled;
    mode.priceCalcExpanded = state.options.priceCalcExpanded;
    mode.hideShortcuts = m_hideItem->isChecked();
    return mode;
}

void OrderEntryWindow::applyAvailability(OrderMenuAvailability::Order order, bool transmitted)
{
    OrderMenuAvailability::Mode mode = availabilityMode();
    mode.order = order;
    mode.transmitted = transmitted;
    const QMap<QString, OrderMenuAvailability::State> states = OrderMenuAvailability::compute(mode);
    for (auto it = states.begin(); it != states.end(); ++it) {
        const OrderMenuAvailability::State &s = it.value();
        if (QAction *action = m_actions.value(it.key())) {
            action->setEnabled(s.enabled);
            action->setVisible(s.visible);
            if (s.checked)
                action->setChecked(*s.checked);
        } else if (QWidget *control = m_controls.value(it.key())) {
            control->setEnabled(s.enabled);
            control->setVisible(s.visible);
        }
    }
    fitGridToShortcuts();
}

void OrderEntryWindow::fitGridToShortcuts()
{
    const bool shown = m_shortcutFrame->isVisibleTo(this);
    if (shown && m_gridFullHeight == 0) {
        m_gridFullHeight = m_grid->height();
        const int gap = m_shortcutFrame->y() - (m_grid->y() + m_gridFullHeight); // negative: the overlap
        if (gap < 0)
            m_grid->resize(m_grid->width(),
                           qMax(m_grid->verticalHeader()->defaultSectionSize(), m_gridFullHeight + gap));
    } else if (!shown && m_gridFullHeight != 0) {
        m_grid->resize(m_grid->width(), m_gridFullHeight);
        m_gridFullHeight = 0;
    }
}

void OrderEntryWindow::clearOrderScreen()
{
    // Custom pricing off.
    m_pricingOptionLabel->hide();
    m_priceStatusLabel->hide();
    switchCustomPricingOff();
    m_recallMode = false;
    for (QLabel *caption : m_headerCaptions)
        caption->clear();
    // The invoice number and its caption show only while a recalled order is open.
    m_invoiceCaption->hide();
    m_headerCaptions[9]->hide();
    m_transmittedLabel->hide();
    m_shortcutList->setCurrentIndex(0);
    applyAvailability(OrderMenuAvailability::Order::None);
    resetInputLine();

    m_order.unlockAR(m_order.currentCustomer());
    m_noEdit = false;
    // Also drops the header row's pending edit: the stored header stays as it is.
    m_order.clear();
    // Another copy of the program may open the order from now on.
    m_orderLock.release();
    m_newOrder = false;
    setOrderDetail();
    refreshRunningTotal();
}

void OrderEntryWindow::resetInputLine()
{
    m_unitPricingLabel->hide();
    for (QLineEdit *box : {m_itemBox, m_quantityBox}) {
        box->clear();
        box->setEnabled(true);
    }
    for (QLineEdit *box : {m_sizeBox, m_descriptionBox, m_priceBox}) {
        box->clear();
        box->setEnabled(false);
    }
    m_inputLine.clear();
}

void OrderEntryWindow::newOrderTriggered()
{
    clearOrderScreen();
    m_newOrder = false;
    if (!m_lookup)
        m_lookup = std::make_unique<OrderLookup>(m_context, *this, this);
    if (m_orderContext.settings().isQem()) {
        // Every new order starts on the cash price.
        m_lookup->selectCash(true);
        m_lookup->showPriceChoice(true);
    }
    m_context.modal.run(*m_lookup);
    if (!m_newOrder)
        return;

    m_recallMode = false;
    if (!getCust())
        return;
    setOrderDetail();
    readyForItem();
}

void OrderEntryWindow::readyForItem()
{
    m_inputLine.clear();
    m_itemBox->setEnabled(true);
    m_quantityBox->setEnabled(true);
    m_inputOkButton->setEnabled(true);
    m_inputCancelButton->setEnabled(true);
    m_itemBox->setFocus();
}

bool OrderEntryWindow::createOrderHeader(const db::Recordset &customer, bool cash)
{
    // The order's customer must be found in the order's context before a header is stored: a
    // customer gone since the lookup listed it leaves no header behind, says so, and the lookup
    // stays open.
    const QVariant customerNumber = customer.value(QStringLiteral("C_Number"));
    if (!m_orderContext.getCust(customerNumber)) {
        myDb.endReads(); // nothing is kept locked while the message waits
        m_context.prompts().message(OrderContext::customerMissingText(customerNumber),
                                    QStringLiteral("Invalid Customer Number"));
        return false;
    }
    try {
        // A new order is held like a recalled one, from before its header is stored until the
        // screen is cleared: another copy of the program cannot open, send or delete it meanwhile.
        if (!m_order.createOrderHeader(customer, cash, m_orderLock))
            return false;
    } catch (...) {
        clearOrderScreen();
        throw;
    }

    const OpenOrder::Captions captions = m_order.headerCaptions(customer);
    for (int i = 0; i < OpenOrder::CaptionCount; ++i)
        m_headerCaptions[i]->setText(captions[i]);
    applyAvailability(OrderMenuAvailability::Order::New);
    if (m_orderContext.settings().isQem()) {
        m_transmittedLabel->setText(cash ? QStringLiteral("CASH PRICE") : QStringLiteral("DELIVERED PRICE"));
        m_transmittedLabel->show();
    }
    m_newOrder = true;
    return true;
}

bool OrderEntryWindow::getCust()
{
    if (m_orderContext.getCust(m_order.currentCustomer())) {
        // The customer's price lists and other-tobacco rates price every line of the order.
        m_orderPricing.loadCustomer();
        return true;
    }
    myDb.endReads(); // nothing is kept locked while the message waits
    m_context.prompts().message(OrderContext::customerMissingText(m_order.currentCustomer()),
                                QStringLiteral("Invalid Customer Number"));
    done(QDialog::Rejected);
    return false;
}

void OrderEntryWindow::setOrderDetail()
{
    m_linesModel->setQuery(m_order.OrderDetail_SQL(), {m_order.currentOrder()});
    // The grid lays out its rows now (its scroll bar shown or hidden for them), so the screen
    // paints once with the order's lines rather than again when the delayed layout comes.
    m_grid->doItemsLayout();
}

void OrderEntryWindow::refreshRunningTotal()
{
    m_order.getRunningTotal();
}

void OrderEntryWindow::showHeaderRow()
{
    // Only a header row of the open order is shown: a closed order leaves the captions as Clear
    // Screen emptied them.
    if (!m_order.isOpen() || !m_headerRows.isOpen() || m_headerRows.eof() || m_headerRows.bof() ||
        conv::toLong(m_headerRows.value(QStringLiteral("Order_Number"))) != m_order.currentOrder())
        return;
    m_headerCaptions[5]->setText(conv::toText(conv::nzText(m_headerRows.value(QStringLiteral("C_Truck")))));
    m_headerCaptions[6]->setText(conv::toText(conv::nzText(m_headerRows.value(QStringLiteral("C_Stop")))));
}

void OrderEntryWindow::showRunningTotals()
{
    // Each total keeps to its own part of the frame: a long value is shown whole in a smaller
    // font rather than cut off or run into the other.
    for (auto [label, text] :
         {std::pair{m_countLabel, m_order.countLabelText()}, std::pair{m_dollarsLabel, m_order.dollarsLabelText()}}) {
        QVariant full = label->property("fullFont");
        if (!full.isValid()) {
            full = label->font();
            label->setProperty("fullFont", full);
        }
        QFont font = full.value<QFont>();
        const int room = label->contentsRect().width();
        while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
        label->setText(text);
    }
}

void OrderEntryWindow::runningTotalTriggered()
{
    refreshRunningTotal();
}

void OrderEntryWindow::clearScreenClicked()
{
    const ClearScreenCheck::Stop stop = m_order.clearStop(m_context.state.routeMode(), m_recallMode);
    if (stop != ClearScreenCheck::Stop::None) {
        // The changes would be lost: they must be invoiced again or sent first.
        m_context.prompts().message(ClearScreenCheck::text(stop), ClearScreenCheck::title(stop));
        return;
    }
    clearOrderScreen();
}

void OrderEntryWindow::mainMenuClicked()
{
    clearOrderScreen();
    done(QDialog::Accepted);
}

void OrderEntryWindow::shortcutSelectClicked()
{
    static const char *const Targets[] = {nullptr, "mnuChangeLine", "mnuDeleteLine", "mnuQuick", "mnuQAll"};
    const int entry = m_shortcutList->currentIndex();
    if (entry <= 0 || entry >= int(std::size(Targets)))
        return;
    // An operation the menus do not offer in this state is not run from here either.
    if (QAction *action = m_actions.value(QString::fromLatin1(Targets[entry])); action && action->isEnabled())
        action->trigger();
}

void OrderEntryWindow::hideShortcutsClicked()
{
    m_hideItem->setChecked(true);
    m_shortcutFrame->hide();
    fitGridToShortcuts();
    update();
}

void OrderEntryWindow::sortTriggered(bool byLine)
{
    m_sortLineItem->setChecked(byLine);
    m_sortCatItem->setChecked(!byLine);
    m_order.setSortByLine(byLine);
    setOrderDetail();
}

void OrderEntryWindow::reject()
{
    // Esc is the input line's Cancel; the window itself closes only through Main Menu.
    if (m_inputCancelButton->isVisibleTo(this) && m_inputCancelButton->isEnabled() && m_inputFrame->isVisible())
        m_inputCancelButton->click();
}

bool OrderEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    const bool inputBox = box && (box == m_itemBox || box == m_sizeBox || box == m_descriptionBox ||
                                  box == m_priceBox || box == m_quantityBox);
    if (inputBox && event->type() == QEvent::FocusIn) {
        // Cyan while the box has the focus: set once, at its first focus, the style follows the
        // focus by itself from then on.
        if (box->styleSheet().isEmpty())
            box->setStyleSheet(QStringLiteral("QLineEdit:focus { background-color: cyan; }"));
        if (box != m_itemBox && box != m_quantityBox)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            m_grid->setFocus();
    } else if (watched == m_grid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Cyan while the grid has the focus, white otherwise.
        m_grid->setStyleSheet(event->type() == QEvent::FocusIn ? "QTableView { background-color: cyan; }"
                                                               : "QTableView { background-color: white; }");
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
