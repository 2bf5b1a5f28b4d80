/*
 * Builds a dialog that shows one customer's record on two tab pages without letting it be changed,
 * and opens that customer's look-up windows. The constructor lays out the menus, buttons, tab bar
 * and the two page frames. Each text box and check box is registered by its lowercased field name
 * in m_fields or m_checks. load then opens the local database read-only and fills the pick lists,
 * and setCustomer fills every registered control from m_info. Calls must come in the order
 * constructor, load, setCustomer, as showCustomer does them, because setCustomer reads m_db as
 * load left it. An event filter on the dialog and its children turns an F3 release into a message
 * with the focused control's value.
 */
#include "customers/windows/customerinfowindow.h"

#include "customers/windows/billtowindow.h"
#include "customers/windows/customersaleswindow.h"
#include "customers/windows/priceadjustmentswindow.h"
#include "customers/windows/receivableswindow.h"
#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

namespace {

// Rows stand 390 twips apart and their boxes are 315 high, which leaves a 75-twip gap between
// rows.
constexpr int RowHeight = 390;
constexpr int BoxHeight = 315;

// The top of a tab's captioned row, in twips.
int rowTop(int row)
{
    // Row 0 stands at 120, and each later row adds 390: rowTop(5), the City/State/Zip row, is 120
    // + 5 × 390 = 2070, and rowTop(11), the Notes row, is 4410.
    return 120 + row * RowHeight;
}

QFont fieldFont()
{
    // Field boxes, lists and the memo use this font, and captions, buttons and check boxes use
    // controlFont.
    return DesignLayout::font("MS Sans Serif", 8.25, false);
}

// A caption right-aligned before its field.
QLabel *addCaption(QWidget *page, const QString &text, const QRect &geometry)
{
    // Captions get an empty object name, because only the boxes are named after their fields.
    auto *label = place<QLabel>(page, QString(), geometry, DesignLayout::controlFont(), text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Strips the mnemonic markers from a caption while keeping a doubled ampersand as one literal '&'.
// Doubled ones are parked as \x01 first so the single-'&' removal cannot eat them: "&A/R Balance"
// gives "A/R Balance", and "B && C" gives "B & C".
QString withoutAccelerator(QString caption)
{
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

} // namespace

CustomerInfoWindow::CustomerInfoWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("CustMain");
    setWindowTitle("Customer Information");

    // The menu bar sits above the client widget, and every control below is placed in twips inside
    // the client.
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(DesignLayout::controlFont());
    Prompts &prompts = m_context.prompts();

    QMenu *file = menuBar->addMenu("&File");
    file->setObjectName("mnuFile");
    QAction *fileReturn = file->addAction("&Return to Order Entry");
    fileReturn->setObjectName("mnuReturn");
    connectGuarded(fileReturn, &QAction::triggered, this, prompts, &CustomerInfoWindow::returnTriggered);
    QMenu *view = menuBar->addMenu("&View");
    view->setObjectName("mnuView");
    m_billToItem = view->addAction("Bill To Address");
    m_billToItem->setObjectName("mnuBillTo");
    connectGuarded(m_billToItem, &QAction::triggered, this, prompts, &CustomerInfoWindow::billToTriggered);

    auto *title = place<QLabel>(client, "Label1", twips(120, 60, 5400, 420), DesignLayout::font("Arial", 14),
                                "Customer Information");
    title->setStyleSheet("color: navy;");

    // All four buttons share top 540 and height 435. Auto-default is turned off so that only the
    // button marked as default answers Enter.
    auto button = [&](const char *name, const QString &caption, int left, int width) {
        auto *b = place<QPushButton>(client, name, twips(left, 540, width, 435), DesignLayout::controlFont(), caption);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *returnButton = button("Command1", "&Return to Order Entry", 120, 2520);
    // Enter anywhere in the dialog presses Return to Order Entry, which closes the dialog as
    // accepted.
    returnButton->setDefault(true);
    QPushButton *arButton = button("Command2", "&A/R Balance", 2760, 2220);
    QPushButton *salesButton = button("Command3", "&Sales History", 5100, 2220);
    QPushButton *priceButton = button("Command4", "&Price Adjustments", 7440, 2400);
    // Only the three look-up buttons are kept, so that setCustomer can enable them by whether a
    // customer was found; Return always stays enabled.
    m_lookupButtons = {arButton, salesButton, priceButton};
    connectGuarded(returnButton, &QPushButton::clicked, this, prompts, &CustomerInfoWindow::returnClicked);
    connectGuarded(arButton, &QPushButton::clicked, this, prompts, &CustomerInfoWindow::receivablesClicked);
    connectGuarded(salesButton, &QPushButton::clicked, this, prompts, &CustomerInfoWindow::salesHistoryClicked);
    connectGuarded(priceButton, &QPushButton::clicked, this, prompts, &CustomerInfoWindow::priceAdjustmentsClicked);

    // A bare tab bar with no pages of its own. The two frames below overlay each other under it,
    // and showTab switches which one is visible.
    m_tabs = place<QTabBar>(client, "SSTab1", twips(120, 1110, 9720, 360), DesignLayout::controlFont());
    m_tabs->addTab("&General Information");
    m_tabs->addTab("&Billing/Delivery Information");
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    // The border starts at 1455, just under the tab bar (1110 + 360 = 1470 less a 15 overlap).
    // Each page is inset 60 twips inside it.
    auto *border = place<QFrame>(client, "SSTab1Border", twips(120, 1455, 9720, 5745), DesignLayout::controlFont());
    border->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 2; ++i) {
        m_pages[i] = place<QFrame>(client, i == 0 ? "Frame1" : "Frame2", twips(180, 1515, 9600, 5625),
                                   DesignLayout::controlFont());
        // Customer data is only shown: nothing in the frames can be focused or changed. The
        // shown values stay easy to read.
        m_pages[i]->setEnabled(false);
        DesignLayout::keepReadableWhenDisabled(m_pages[i]);
    }
    buildGeneralTab(m_pages[0]);
    buildBillingTab(m_pages[1]);
    // QTabBar already emitted currentChanged when the first tab was added, before this connect, so
    // showTab(0) is called directly. Without that call both frames would stay visible on top of
    // each other.
    connect(m_tabs, &QTabBar::currentChanged, this, &CustomerInfoWindow::showTab);
    showTab(0);

    // The client area gets the full design height and the menu bar's height is added on top, so
    // nothing at the bottom of the design is cut off.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());

    // The filter covers the dialog and every widget that exists at this point, including the line
    // edits inside the editable combos. A widget created later would not see F3.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

CustomerInfoWindow::~CustomerInfoWindow() = default;

// A maxLength of 0 or less keeps Qt's default limit. The key is lowercased, so lookups must use
// lowercase names such as "c_city". A second field with the same name replaces the earlier map
// entry.
QLineEdit *CustomerInfoWindow::addField(QWidget *page, const QString &field, int maxLength, const QRect &geometry)
{
    auto *box = place<QLineEdit>(page, field, geometry, fieldFont());
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setReadOnly(true);
    m_fields.insert(field.toLower(), box);
    return box;
}

QComboBox *CustomerInfoWindow::addCombo(QWidget *page, const char *name, const QRect &geometry)
{
    auto *combo = place<QComboBox>(page, name, geometry, fieldFont());
    // Editable only so that a code without an entry can be shown as it is stored.
    combo->setEditable(true);
    combo->lineEdit()->setReadOnly(true);
    return combo;
}

// Where a tab's captioned rows stand, in twips.
struct CustomerInfoWindow::FieldColumn {
    int captionLeft;
    int captionWidth;
    int left; // of the boxes
};

// One captioned row: the text box showing a field, or a list (named `comboName`) over the hidden box of the
// code it shows; an empty field leaves the box out.
struct CustomerInfoWindow::FieldRow {
    const char *caption;
    QString field;
    int maxLength = 0;
    int width = 0; // of the box, or of the list when there is one
    const char *comboName = nullptr;
    // The address of the member that receives the created list; addFieldRows dereferences it
    // whenever comboName is set, so both must be given together.
    QComboBox **combo = nullptr;
};

// The row index is the number of captions added so far, so every entry takes a row, even one
// without a box. With a list, the field's box is 600 wide at the list's spot and hidden. For
// example, Salesperson gets Combo2, 3900 wide at rowTop(1) = 510, over a hidden C_Salesman box
// that setCustomer still fills.
QList<QLabel *> CustomerInfoWindow::addFieldRows(QWidget *page, const FieldColumn &column,
                                                 std::initializer_list<FieldRow> rows)
{
    QList<QLabel *> captions;
    for (const FieldRow &row : rows) {
        const int top = rowTop(int(captions.size()));
        captions << addCaption(page, row.caption, twips(column.captionLeft, top, column.captionWidth, BoxHeight));
        if (row.comboName)
            *row.combo = addCombo(page, row.comboName, twips(column.left, top, row.width, BoxHeight));
        // An entry with no field, such as "Notes:" or "Invoice Format:", places only its caption
        // (and its list).
        if (row.field.isEmpty())
            continue;
        QLineEdit *box = addField(page, row.field, row.maxLength,
                                  twips(column.left, top, row.comboName ? 600 : row.width, BoxHeight));
        if (row.comboName)
            box->hide();
    }
    return captions;
}

// Registered by lowercased name so that setCustomer can set each box from m_info.flag.
QCheckBox *CustomerInfoWindow::addCheck(QWidget *page, const QString &field, const QString &caption,
                                        const QRect &geometry)
{
    auto *check = place<QCheckBox>(page, field, geometry, DesignLayout::controlFont(), caption);
    m_checks.insert(field.toLower(), check);
    return check;
}

void CustomerInfoWindow::buildGeneralTab(QWidget *page)
{
    // Captions run right-aligned from 120 to 2100, and boxes start at 2220.
    const FieldColumn column{120, 1980, 2220};
    addFieldRows(page, column,
                 {{"Number:", "C_Number", 10, 1380},
                  {"Salesperson:", "C_Salesman", 2, 3900, "Combo2", &m_salespersonBox},
                  {"Name:", "C_NAME", 30, 3900},
                  {"c/o Name:", "C_CoName", 25, 3300},
                  {"Primary Address:", "C_Address", 25, 3300},
                  {"City/State/Zip:", "C_City", 25, 3300},
                  {"Phone:", "C_Phone", 12, 1620},
                  {"Fax:", "C_Fax", 12, 1620},
                  {"Sales Tax #:", "C_SalesTaxNumber", 20, 2700},
                  {"Cigt License #:", "C_CigtLicenseNumber", 20, 2700},
                  {"Credit Limit:", "Credit_Limit", 10, 1380},
                  {"Notes:", {}}});
    // State and zip follow the city on its row, and in the tab order.
    QLineEdit *state = addField(page, "C_State", 2, twips(column.left + 3390, rowTop(5), 540, BoxHeight));
    // The City box spans 2220 to 5520, so State (5610, 540 wide) and Zip (6240) fit after it on
    // row 5.
    QLineEdit *zip = addField(page, "C_Zip", 10, twips(column.left + 4020, rowTop(5), 1380, BoxHeight));
    // The order is City, State, Zip; otherwise the two boxes added last would come last in the tab
    // order.
    QWidget::setTabOrder(m_fields.value("c_city"), state);
    QWidget::setTabOrder(state, zip);
    // The memo takes the Notes row (rowTop(11) = 4410) and is 1050 twips high.
    m_memo = place<QPlainTextEdit>(page, "C_Memo", twips(column.left, rowTop(11), 7200, 1050), fieldFont());
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CustomerInfoWindow::buildBillingTab(QWidget *page)
{
    // Billing captions run from 60 to 2460, and boxes start at 2520.
    const QList<QLabel *> captions =
        addFieldRows(page, {60, 2400, 2520},
                     {{"Terms:", "C_Terms", 0, 1380},
                      {"Days Until Due:", "C_DaysTilDue", 4, 720},
                      {"Tax Code (State):", "C_SalesTaxCode", 20, 3300, "Combo3", &m_stateTaxBox},
                      {"Tax Code (County):", "C_Field01", 20, 3300, "Combo6", &m_countyTaxBox},
                      {"Tax Code (City):", "C_Field02", 20, 3300, "Combo7", &m_cityTaxBox},
                      {"Subclass Level:", "C_Class", 1, 420},
                      {"Status:", "C_Status", 3, 600},
                      {"Statement Code:", "C_StatementCode", 2, 480},
                      {"Chain Account Number:", "C_StatementAccount", 6, 1020},
                      {"Class Of Trade:", "C_ClassOfTrade", 5, 3300, "Combo5", &m_classOfTradeBox},
                      {"Pricing Account Number:", "C_PricingAccount", 6, 1020},
                      {"Electronic Invoice Format:", "C_Field03", 6, 1020},
                      {"Invoice Format:", {}, 0, 900, "Combo4", &m_invoiceFormatBox}});
    // Index 11 is the "Electronic Invoice Format:" row (Terms is 0 and Invoice Format is 12).
    // Reordering the rows means changing this index.
    m_eInvoiceCaption = captions[11];

    auto *route =
        place<QGroupBox>(page, "Frame3", twips(5880, 60, 3540, 2700), DesignLayout::controlFont(), "Route Information");
    place<QLabel>(route, "Label30", twips(840, 300, 1140, 255), DesignLayout::controlFont(), "Truck:");
    place<QLabel>(route, "Label31", twips(2160, 300, 840, 255), DesignLayout::controlFont(), "Stop:");
    // Five Truck/Stop pairs, each 405 twips below the previous one: pair 3 stands at 600 + 2 × 405
    // = 1410.
    for (int n = 1; n <= 5; ++n) {
        const int rowTop = 600 + (n - 1) * 405;
        place<QLabel>(route, QString(), twips(240, rowTop, 480, BoxHeight), DesignLayout::controlFont(),
                      QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        // The first pair uses C_Truck and C_Stop, and later pairs add "02" to "05" (for example
        // C_Truck02), while the row labels read "01" to "05".
        const QString suffix = n == 1 ? QString() : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        addField(route, "C_Truck" + suffix, 6, twips(840, rowTop, 1140, BoxHeight));
        addField(route, "C_Stop" + suffix, 3, twips(2160, rowTop, 660, BoxHeight));
    }

    addCheck(page, "C_AuthorizedOnly", " Authorized List Only", twips(5940, 2940, 3300, 300));
    addCheck(page, "C_CaseDiscount", " Case Discounts", twips(5940, 3300, 3300, 300));
    addCheck(page, "C_Field04", " Cash Customer", twips(5940, 3660, 3300, 300));
    addCheck(page, "C_Field05", " Finance Charges", twips(5940, 4020, 3300, 300));
}

// Any index other than 0 or 1, such as -1, hides both pages.
void CustomerInfoWindow::showTab(int index)
{
    for (int i = 0; i < 2; ++i)
        m_pages[i]->setVisible(i == index);
}

// Must run before setCustomer, which reads from m_db as opened here. Resizing comes first, while
// the lists are still empty.
void CustomerInfoWindow::load()
{
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    m_db = db::Database::open(m_context.state.localDatabasePath, db::Database::Mode::ReadOnly);
    m_info.loadLists(m_db, m_context.state.dataPath);

    m_salespersonBox->addItems(m_info.salespersons.texts());
    m_stateTaxBox->addItems(m_info.stateTaxCodes.texts());
    m_countyTaxBox->addItems(m_info.countyTaxCodes.texts());
    m_cityTaxBox->addItems(m_info.cityTaxCodes.texts());
    m_classOfTradeBox->addItems(m_info.classesOfTrade.texts());
    m_invoiceFormatBox->addItems(m_info.invoiceFormats.texts());
    // With no invoice formats, the Invoice Format list is disabled on top of its disabled page.
    if (m_info.invoiceFormatCount() == 0)
        m_invoiceFormatBox->setEnabled(false);
    // Without electronic invoicing, both the caption and the C_Field03 box look disabled.
    if (!m_info.eInvoiceEnabled()) {
        m_eInvoiceCaption->setEnabled(false);
        m_fields.value("c_field03")->setEnabled(false);
    }
    // No entry is selected until setCustomer picks one through showChoice.
    for (QComboBox *combo :
         {m_salespersonBox, m_stateTaxBox, m_countyTaxBox, m_cityTaxBox, m_classOfTradeBox, m_invoiceFormatBox})
        combo->setCurrentIndex(-1);
}

// Each registered box is filled through its lowercase key, and the cursor is moved to 0 so that a
// long value shows its start rather than its end.
void CustomerInfoWindow::setCustomer(const QVariant &customerNumber)
{
    m_info.loadCustomer(m_db, customerNumber);
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        it.value()->setText(m_info.text(it.key()));
        it.value()->setCursorPosition(0);
    }
    for (auto it = m_checks.begin(); it != m_checks.end(); ++it)
        it.value()->setChecked(m_info.flag(it.key()));
    m_memo->setPlainText(m_info.text("C_Memo"));

    showChoice(m_salespersonBox, m_info.salespersons, m_info.value("C_Salesman"));
    showChoice(m_stateTaxBox, m_info.stateTaxCodes, m_info.value("C_SalesTaxCode"));
    showChoice(m_countyTaxBox, m_info.countyTaxCodes, m_info.value("C_Field01"));
    showChoice(m_cityTaxBox, m_info.cityTaxCodes, m_info.value("C_Field02"));
    showChoice(m_classOfTradeBox, m_info.classesOfTrade, m_info.value("C_ClassOfTrade"));
    showChoice(m_invoiceFormatBox, m_info.invoiceFormats, m_info.value("C_InvoiceFormat"));

    // Without a customer the look-ups would have no number to show.
    for (QPushButton *b : m_lookupButtons)
        b->setEnabled(m_info.found());
    m_billToItem->setEnabled(m_info.found());
}

void CustomerInfoWindow::showChoice(QComboBox *combo, const CodeList &list, const QVariant &stored)
{
    const CodeList::Choice choice = m_info.found() ? list.choose(stored) : CodeList::Choice{};
    combo->setCurrentIndex(choice.index);
    if (choice.index < 0)
        combo->setEditText(choice.text);
    combo->lineEdit()->setCursorPosition(0);
}

// Reads the shown box, so the look-up windows receive exactly what is displayed.
QString CustomerInfoWindow::customerNumberText() const
{
    return m_fields.value("c_number")->text();
}

QString CustomerInfoWindow::customerNameText() const
{
    return m_fields.value("c_name")->text();
}

// The dialog lives on the stack and is destroyed once the modal run returns.
void CustomerInfoWindow::showCustomer(UiContext &context, const QVariant &customerNumber, QWidget *parent)
{
    CustomerInfoWindow window(context, parent);
    window.load();
    window.setCustomer(customerNumber);
    context.modal.run(window);
}

// A null control gives an empty string. QCheckBox is tested before the general QAbstractButton
// branch, because otherwise a check box would report its caption instead of "1" or "0".
QString CustomerInfoWindow::valueOf(const QWidget *control)
{
    if (!control)
        return {};
    if (auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *tabs = qobject_cast<const QTabBar *>(control))
        return withoutAccelerator(tabs->tabText(tabs->currentIndex()));
    // For example, the A/R button gives "A/R Balance".
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return withoutAccelerator(button->text());
    return {};
}

void CustomerInfoWindow::showFocusedValue()
{
    QWidget *focused = focusWidget();
    // The line edit inside a combo box stands for the box.
    if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
        focused = focused->parentWidget();
    // The message shows the value with "Tarvonel" as its title.
    m_context.prompts().message(valueOf(focused), QStringLiteral("Tarvonel"));
}

bool CustomerInfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Every widget carries this filter, so an unhandled key release reaches it again as the
        // event rises through the parents. Only the pass for the focus widget, or for the dialog
        // when nothing has focus, acts, so each press shows one message.
        const bool first = watched == focusWidget() || (!focusWidget() && watched == this);
        if (key->key() == Qt::Key_F3 && !key->isAutoRepeat() && first) {
            guarded(m_context.prompts(), [this] { showFocusedValue(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CustomerInfoWindow::returnClicked()
{
    // The button closes without the no-record message that the File menu item shows.
    done(QDialog::Accepted);
}

void CustomerInfoWindow::returnTriggered()
{
    // Nothing on this screen can be changed, so there is nothing to store; a screen that found
    // no customer says that its record was not updated.
    if (!m_info.found()) {
        // AppError supplies only the number and description for the message title.
        const AppError missing(AppError::NoCurrentRecord, QStringLiteral("No current record."));
        m_context.prompts().message(QStringLiteral("The current record was not updated due to an invalid entry."),
                                    QStringLiteral("%1 : %2").arg(missing.number()).arg(missing.description()));
    }
    done(QDialog::Accepted);
}

void CustomerInfoWindow::receivablesClicked()
{
    // Each look-up runs modally with this window as its parent.
    ReceivablesWindow window(m_context, customerNumberText(), this);
    m_context.modal.run(window);
}

void CustomerInfoWindow::salesHistoryClicked()
{
    CustomerSalesWindow window(m_context, customerNumberText(), customerNameText(), this);
    m_context.modal.run(window);
}

void CustomerInfoWindow::priceAdjustmentsClicked()
{
    PriceAdjustmentsWindow window(m_context, customerNumberText(), customerNameText(), this);
    m_context.modal.run(window);
}

void CustomerInfoWindow::billToTriggered()
{
    BillToWindow window(m_context, customerNumberText(), this);
    m_context.modal.run(window);
}

} // namespace tarvonel
