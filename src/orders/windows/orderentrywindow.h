#pragma once

#include "orders/inputline.h"
#include "orders/lineadder.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderlinequantity.h"
#include "orders/ordermenuavailability.h"
#include "orders/orderpricing.h"
#include "orders/orderrecordlock.h"
#include "orders/quickselection.h"
#include "platform/reportcontrol.h"
#include "pricing/ordersubtotals.h"
#include "shared/windows/uicontext.h"

#include <QDialog>
#include <QMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;

namespace tarvonel {

class AppError;
class OrderLinesModel;
class OrderLookup;
class ReportLibrary;
struct PromotionChoice;
struct UiContext;

// The order screen ("Order Entry"): shows the open order's header and lines, carries the item
// input line and offers every order operation through its menus, function keys and buttons.
// The open order and its context are core objects; the screen changes the order only through
// its operations and shows what the open order announces (lineStored, totalsChanged,
// headerChanged). Dialogs that work on the order take the core objects;
// the few that drive the screen itself call its public member functions.
class OrderEntryWindow : public QDialog {
    Q_OBJECT

    // The core objects come first: the views below refer into them.
    UiContext &m_context;
    OrderContext m_orderContext;
    OpenOrder m_order;
    OrderPricing m_orderPricing{m_orderContext, m_order, m_context.prompts()};

public:
    OrderEntryWindow(UiContext &context, CategoryTables &tables, QWidget *parent = nullptr);
    ~OrderEntryWindow() override;

    // Opening from the main menu: loads the window and shows it modally until Main Menu closes
    // it. A failed printer set-up (printers installed) shows its message and the window is not
    // shown. Errors of the load (no local database, no Settings row) reach the caller.
    void showOrderScreen();
    // Prepares the screen before it is shown; false when the window is to close at once (m_printerReady False).
    bool load();

    // Back to the state with no order open.
    void clearOrderScreen();
    // New Order: the customer lookup, the header, the customer's context.
    void newOrderTriggered();
    // Called by the customer lookup with the chosen customer's row: takes the number, stores the
    // header and only then shows it and opens the order menus. False when the number was not
    // given (Cancel); a customer missing from the table is error 3021 before anything is stored;
    // errors clear the screen and reach the caller.
    bool createOrderHeader(const db::Recordset &customer, bool cash);
    bool getOrderNumber() { return m_order.getOrderNumber(); }
    void getReceivableBalance() { m_order.getReceivableBalance(); }
    void getCurrentBalance() { m_order.getCurrentBalance(); }
    // Positions the customer of the open order and reads the customer's price lists and
    // other-tobacco rates; a missing customer shows the fatal message and closes the window (false).
    bool getCust();
    // Binds the grid to the open order's line query for its current sort.
    void setOrderDetail();
    // The running totals from the stored lines read again; the labels follow the open order.
    void refreshRunningTotal();
    // The count and value labels from the open order's totals, each fitted into its own room.
    void showRunningTotals();
    // The truck and stop captions from the open order's header row, as the open order announces
    // it opened or changed.
    void showHeaderRow();
    // Adds the item to the open order with the line codes given, merged into its line or as a
    // new one, priced and taxed, in one transaction.
    // True when a line was stored; the add marks the order changed, stored or refused.
    bool addNewItem(qint64 itemNumber, const QVariant &qty, const QString &dChar = {}, const QString &dChar2 = {});
    // Prices the item at the current row of m_items, as a line without code letters, for the open
    // order's customer under the custom pricing rule: what it priced (wsPrice ...). Pricing to show
    // a price: a special's units are taken only by addNewItem's stored line.
    PriceResult getPrice(const QVariant &nQty);
    // Correcting and recalling orders (orderentrywindow_edit.cpp): opens the order currentOrder on the
    // screen, its header held against other copies of the program while it is open.
    void recallOrderSetup();
    // The order totals window over the open order's stored lines; myOption 1 adds profit and
    // commission where they may be seen.
    void displayMySubtotal(qint32 &myOption);
    // What the order's sums depend on besides its lines: the pricing option and stamp rates read
    // when the screen opened, and whether profit may be seen. The totals window and the price
    // quote both sum with these.
    OrderSubtotals::Rates subtotalRates() const;
    // Line entry (orderentrywindow_lines.cpp): the customer's price levels and contract items, read
    // when an order is opened (getCust reads both and the customer's other-tobacco rates).
    void getCustPricing();
    void getCustAuthorized();
    // The pricing behind getPrice and addNewItem: the customer's price lists, the custom pricing
    // rule and the running other-tobacco state (myOtherRate, myOtherOption, myOtherOptionCalc).
    OrderPricing &orderPricing() { return m_orderPricing; }
    // Fast entry (orderentrywindow_fast.cpp): fills input screen n (1 to 10) and shows it modally.
    void getInputScreen(int n);
    // A quantity typed with its code letters in an entry window's grid (quick entry, the customer
    // product list): the codes split off into dChar and dChar2, the item positioned by its number
    // and added; a quantity that is not a number is added as 0 after its message naming the item.
    // The add marks the order changed. False, with nothing added, when the item is not there.
    bool addTypedItem(qint64 itemNumber, const QString &description, const QString &typed);
    // The input line empty and back at its item box: item and quantity open, the typed size,
    // description and price closed, no item held.
    void resetInputLine();
    // The input line open for the first item of the opened order.
    void readyForItem();
    void setPrinter();
    // Invoicing and printing (orderentrywindow_invoice.cpp).
    // The invoice of the open order on m_orderReport; a failure says the invoice was recorded.
    void printInvoice();
    void printPriceQuote();
    // Route-sales recall of an invoiced order: asks, and re-opens it (status 0, rows superseded)
    // or sets m_reopenDeclined.
    void checkForInvoice();
    // The piece count of the open order shown on recall (D and M lines and returns left out).
    double getPieces();

    OrderContext &orderContext() { return m_orderContext; }
    OpenOrder &order() { return m_order; }
    OrderLinesModel &linesModel() { return *m_linesModel; }
    OrderLookup *lookupWindow() const { return m_lookup.get(); }
    // The text of header caption `index` (0: the customer's name).
    QString headerCaption(int index) const;
    // Quick entry chose to list only items with history for the open order's customer.
    bool onlyItemsWithHistory() const { return m_historyOnly; }
    // The item lookup: the input line emptied while the list is open, and the chosen item's
    // number put on it as a pick from the list.
    void clearItemInput();
    void takeLookedUpItem(qint64 itemNumber);
    // The screen's state as its operations leave it.
    bool isNewOrder() const { return m_newOrder; }
    // The recall window chose an order; the open order is a recalled one.
    bool orderChosenForRecall() const { return m_recallChosen; }
    bool isRecalledOrder() const { return m_recallMode; }
    // Marks the open order as recalled (Clear Screen then checks for an invoice to re-print).
    void setRecalledOrder(bool recalled) { m_recallMode = recalled; }
    // Delete Line's confirmation was given.
    bool lineDeleteConfirmed() const { return m_deleteConfirmed; }
    // The line number typed for Change Line (-1: cancelled).
    qint32 typedLineNumber() const { return m_lineRef; }
    // The printer set-up of the load succeeded.
    bool printerReady() const { return m_printerReady; }
    // The salesperson declined to re-open a recalled invoiced order.
    bool invoiceReopenDeclined() const { return m_reopenDeclined; }
    bool isCashInvoice() const { return m_cashInvoice; }
    // The message typed for the price quote.
    const QString &priceQuoteText() const { return m_priceQuoteMessage; }
    // The report controls of the invoice and the pick list.
    ReportControl &orderReport() { return m_orderReport; }
    ReportControl &pickReport() { return m_pickReport; }
    const InputLine &inputLine() const { return m_inputLine; }
    // Quick Entry: whether the record selection answered, the grid it chose (1: with the
    // customer's history) and what it selected.
    bool quickSelectionTaken() const { return m_quickSelectionTaken; }
    qint32 quickEntryForm() const { return m_quickEntryForm; }
    const QuickSelection &quickSelection() const { return m_quickSelection; }
    // The availability inputs of the current state of the screen.
    OrderMenuAvailability::Mode availabilityMode() const;
public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Design size of the client area, in twips.
    static constexpr int DesignWidth = 11925;
    static constexpr int DesignHeight = 6795;

    // ---- Views into the order context (OrderContext) ----
    db::Database &myDb = m_orderContext.myDb();
    QString &pricingOption = m_orderContext.settings().pricingOption;
    bool &bundleFlag = m_orderContext.settings().bundleFlag;
    QString &invoiceReport = m_orderContext.settings().invoiceReport;
    qint16 &overrideCopies = m_orderContext.settings().overrideCopies;
    db::Recordset &rstCustomer = m_orderContext.rstCustomer();
    db::Recordset &rstInputScreens = m_orderContext.rstInputScreens();
    const db::Recordset &m_headerRows = m_order.header(); // the open order's header row
    ItemSource &m_items = m_orderContext.itemSource();    // the item being added or priced

    // ---- The window's own state ----
    bool m_newOrder = false;
    bool m_recallChosen = false;
    bool m_recallMode = false;
    bool m_deleteConfirmed = false;
    qint32 m_lineRef = 0;
    bool m_printerReady = true;
    bool m_reopenDeclined = false;
    bool m_itemPicked = false;
    bool &itemSelect = m_inputLine.itemSelect; // the input line holds an item (InputLine)
    bool &tempItemFlag = m_inputLine.tempItemFlag;
    bool m_quickSelectionTaken = false;
    bool m_historyOnly = false;
    qint32 m_quickEntryForm = 0;
    QuickSelection m_quickSelection; // the record selection's answer to Quick Entry
    bool m_cashInvoice = false;
    QString m_priceQuoteMessage;
    // The report controls of the order screen.
    ReportControl m_orderReport{QStringLiteral("OrderRpt")};
    ReportControl m_pickReport{QStringLiteral("Pickrpt")};

    QLineEdit *m_itemBox = nullptr;
    std::array<QLabel *, OpenOrder::CaptionCount> m_headerCaptions{};
    QLabel *m_priceStatusLabel = nullptr;

    // The order screen's own state and its views into the open order and its context.
    bool &allowCash = m_orderContext.settings().allowCash;
    qint32 &invoiceCopies = m_orderContext.settings().invoiceCopies;
    Currency &NYSRate10 = m_orderContext.settings().NYSRate10;
    Currency &NYSRate20 = m_orderContext.settings().NYSRate20;
    Currency &NYSRate25 = m_orderContext.settings().NYSRate25;
    QString &NYSDesc10 = m_orderContext.settings().NYSDesc10;
    QString &NYSDesc20 = m_orderContext.settings().NYSDesc20;
    QString &NYSDesc25 = m_orderContext.settings().NYSDesc25;
    QVariant m_bundles;
    QString m_invoiceMessage;
    QString m_invoiceReference;
    ReportControl m_listingReport{QStringLiteral("CrystalReport1")};
    bool m_noEdit = false;

    void buildMenus(QMenuBar *menuBar);
    void buildHeaderFrame(QWidget *client);
    void buildButtonFrame(QWidget *client);
    void buildInputFrame(QWidget *client);
    void buildGrid(QWidget *client);
    void buildShortcutFrame(QWidget *client);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {});
    // transmitted: a recalled order whose status is not 0.
    void applyAvailability(OrderMenuAvailability::Order order, bool transmitted = false);
    // While the shortcut frame shows, the grid ends above it, so no row is hidden under it.
    void fitGridToShortcuts();

    void mainMenuClicked();
    void clearScreenClicked();
    void shortcutSelectClicked();
    void hideShortcutsClicked();
    void sortTriggered(bool byLine);
    void runningTotalTriggered();

    // The handlers of each part of the screen live in a file of their own; each connects its
    // menu items and controls here, called once by the constructor.
    // ---- Line entry: the input line, item lookup, adding and pricing a line (orderentrywindow_lines.cpp)
    void wireLineEntry();
    void inputOkClicked();
    void itemStageOk();
    void quantityStageOk();
    void getItem();
    // The typed text as an item's alternate code: the item's number put on the item box, a long
    // number left to be looked up as a UPC, or else a description to look up (m_altAlphaSearch).
    void findAlternateItem(const QString &typed);
    LineAdder::TypedText typedText() const;
    bool mergeChecked() const;
    // Whether a line was stored (the open order announces it to the grid and the totals).
    bool lineStored(const LineAdder::Result &result);
    // A broken carton refused: the quantity is typed again.
    void refusalFocus(const LineAdder::Result &result);
    void alphaLookup(const QString &text);
    void setQuantityEditing(bool editable);
    bool writeGridQuantity(qint32 lineNumber, const QVariant &quantity);
    std::optional<int> choosePromotion(const PromotionChoice &choice);
    // The record selection's answer to Quick Entry: the selection variables.
    void takeQuickSelection(const QuickSelection &s);
    LineAdder m_lineAdder{m_orderContext, m_order, m_orderPricing, m_context.prompts()};
    InputLine m_inputLine{m_orderContext, m_order, m_lineAdder, m_context.prompts()};
    OrderLineQuantity m_lineQuantity{m_orderContext, m_order};
    bool m_itemFound = false; // the last getItem found its item
    int m_altAlphaSearch = 0; // True: the typed text goes to the description lookup
    // ---- Correcting and recalling orders: change/delete line, message, subtotals, recall, status,
    //      custom pricing (orderentrywindow_edit.cpp)
    void wireOrderEditing();
    void changeLineTriggered();
    void deleteLineTriggered();
    void orderMessageTriggered();
    // The truck and stop of the open order (Change Line with line number 0).
    void changeTruckStop();
    // The line-number prompt; false when it was cancelled (m_lineRef -1).
    bool askLineNumber(const QString &prompt);
    void recallTriggered();
    // A recall that failed: the beep, "Order Record Locked" for an order held elsewhere or
    // "Order Recall Error", and an empty screen.
    void recallFailed(const AppError &e);
    void deleteOrderTriggered();
    void orderStatusTriggered();
    void changeMultipleTriggered();
    void customPricingTriggered();
    // Custom pricing off: the rule's margin and level stay for the dialog to offer again.
    void switchCustomPricingOff();
    OrderRecordLock m_orderLock; // the recalled order's header, held while it is open
    // ---- Fast entry: quick-entry grids, input screens, deal sheets, scanner import (orderentrywindow_fast.cpp)
    void wireFastEntry();
    void quickEntryTriggered();
    void quickEntryAllTriggered();
    void dealSheetTriggered();
    void receiveFromHandheldTriggered();
    // ---- Invoicing and printing (orderentrywindow_invoice.cpp)
    void wireInvoicing();
    void invoiceTriggered();
    void priceQuoteTriggered();
    void orderListingTriggered();
    void paymentListingTriggered();
    void registerTriggered();
    void runListing(const std::function<void()> &setUp);
    void runReport(ReportControl &control);
    std::unique_ptr<ReportLibrary> m_reports; // the layouts of the screen's documents

    std::unique_ptr<OrderLinesModel> m_linesModel;
    std::unique_ptr<OrderLookup> m_lookup;
    QMap<QString, QAction *> m_actions;  // menu items and menus by name
    QMap<QString, QWidget *> m_controls; // buttons and frames the availability decides

    QWidget *m_client = nullptr;
    QGroupBox *m_headerFrame = nullptr;         // Frame2
    QFrame *m_totalsFrame = nullptr;            // Frame1
    QFrame *m_inputFrame = nullptr;             // FrameInput
    QGroupBox *m_shortcutFrame = nullptr;       // Frame3
    QLabel *m_invoiceCaption = nullptr;         // Label1(1)
    QLabel *m_transmittedLabel = nullptr;       // Label1(2)
    QLabel *m_countLabel = nullptr;             // Label1(4)
    QLabel *m_dollarsLabel = nullptr;           // Label1(5)
    QLabel *m_todayLabel = nullptr;             // Label8
    QLabel *m_pricingOptionLabel = nullptr;     // Label9
    QLabel *m_unitPricingLabel = nullptr;       // Label11
    QLabel *m_autoScanLabel = nullptr;          // Label12
    QLineEdit *m_sizeBox = nullptr;             // lblSize
    QLineEdit *m_descriptionBox = nullptr;      // lblDescription
    QLineEdit *m_priceBox = nullptr;            // OinputPrice
    QLineEdit *m_quantityBox = nullptr;         // OInputQ
    QPushButton *m_inputOkButton = nullptr;     // Command5
    QPushButton *m_inputCancelButton = nullptr; // Command1
    QTableView *m_grid = nullptr;               // DBGrid1
    int m_gridFullHeight = 0;                   // the grid's height while the shortcut frame is hidden
    QComboBox *m_shortcutList = nullptr;        // Combo1

    QAction *m_customItem = nullptr;   // mnuCustom
    QAction *m_sortLineItem = nullptr; // mnuSortLine
    QAction *m_sortCatItem = nullptr;  // mnuSortCat
    QAction *m_hideItem = nullptr;     // mnuHide
};

} // namespace tarvonel
