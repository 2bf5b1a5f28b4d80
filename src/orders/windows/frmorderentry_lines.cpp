// The order screen's handlers for the input line, the item lookup and adding a priced line.
#include "orders/windows/frmorderentry.h"

#include "orders/itemfinder.h"
#include "orders/orderlinesmodel.h"
#include "orders/promotionchoice.h"
#include "orders/quantityentry.h"
#include "orders/windows/orderlookupitem.h"
#include "orders/windows/orderpromotion.h"
#include "platform/ui/errorboundary.h"
#include "shared/module1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace tarvonel {

namespace {

// Message texts used by the handlers below.
const QString SingleQuoteText = QStringLiteral("Single quotes (') not allowed in lookup text.");
const QString SingleQuoteTitle = QStringLiteral("Invalid Character");
const QString NoItemsText = QStringLiteral("No items were found matching your criteria.");
const QString NoItemsTitle = QStringLiteral("No Items Found");
const QString NotValidText = QStringLiteral("The data entered is not valid.  Please correct and retry.");
const QString InvalidPriceTitle = QStringLiteral("Invalid Price");
const QString InvalidQuantityTitle = QStringLiteral("Invalid Quantity");

// A field value is first passed through nzText, then turned into text.
QString shown(const QVariant &value)
{
    return Module1::toText(Module1::nzText(value));
}

// A box filled from an item row shows the whole stored text, even beyond what can be typed.
void fill(QLineEdit *box, const QString &text, int typedLength)
{
    // The length limit grows to fit the text. A limit of 8 with a 12-character stored size becomes
    // 12, so setText does not cut it short; shorter text keeps the limit of 8.
    box->setMaxLength(std::max(typedLength, int(text.size())));
    box->setText(text);
}

} // namespace

void frmOrderEntry::wireLineEntry()
{
    Prompts &prompts = m_context.prompts();
    // One OK button serves both stages, and Command5_Click picks the stage from itemSelect.
    connectGuarded(m_inputOkButton, &QPushButton::clicked, this, prompts, &frmOrderEntry::Command5_Click);

    // Ctrl+M in the item box or the quantity box is OK.
    for (QLineEdit *box : {OInput, m_quantityBox}) {
        // With WidgetShortcut, Ctrl+M fires only while its own box has focus, and it clicks OK
        // only while OK is enabled.
        auto *ctrlM = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), box);
        ctrlM->setContext(Qt::WidgetShortcut);
        connectGuarded(ctrlM, &QShortcut::activated, this, prompts, [this] {
            if (m_inputOkButton->isEnabled())
                m_inputOkButton->click();
        });
    }

    // Every box of the line is cyan while it has the focus; size, description and price select
    // their whole text.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The application-wide focusChanged signal sees every move between widgets, so the old box
        // and the new box are handled in the same call.
        const QList<QLineEdit *> boxes{OInput, m_sizeBox, m_descriptionBox, m_priceBox, m_quantityBox};
        // Leaving a line box clears its style sheet, which removes the cyan.
        if (auto *box = qobject_cast<QLineEdit *>(old); box && boxes.contains(box))
            box->setStyleSheet(QString());
        if (auto *box = qobject_cast<QLineEdit *>(now); box && boxes.contains(box)) {
            box->setStyleSheet(QStringLiteral("QLineEdit { background-color: cyan; }"));
            // The selection is delayed so that it runs after the box's own focus handling.
            if (box == m_sizeBox || box == m_descriptionBox || box == m_priceBox)
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    });

    // The Options switches of line entry; their state at load comes from the options.
    connectGuarded(m_actions.value("mnuAutoScan"), &QAction::toggled, this, prompts,
                   [this](bool checked) { m_autoScanLabel->setVisible(checked); });
    // Toggling quantity editing switches both the model and the grid's edit triggers.
    connectGuarded(m_actions.value("mnuEditQty"), &QAction::toggled, this, prompts, &frmOrderEntry::setQuantityEditing);
    // The lines model calls writeGridQuantity when an edited quantity is committed, and uses its
    // bool as the result of the edit.
    m_linesModel->setQuantityWriter(
        [this](qint32 lineNumber, const QVariant &quantity) { return writeGridQuantity(lineNumber, quantity); });

    // Whenever LineAdder needs a promotion picked, it calls choosePromotion, which shows the
    // dialog.
    m_lineAdder.setPromotionChooser([this](const PromotionChoice &choice) { return choosePromotion(choice); });
}

void frmOrderEntry::getCustPricing()
{
    m_orderPricing.getCustPricing();
}

void frmOrderEntry::getCustAuthorized()
{
    m_orderPricing.getCustAuthorized();
}

// ---- The input line ------------------------------------------------------------------

void frmOrderEntry::Command5_Click()
{
    // itemSelect is set once getItem has filled the line from an item, so OK then belongs to the
    // quantity stage.
    if (itemSelect)
        quantityStageOk();
    else
        itemStageOk();
}

void frmOrderEntry::itemStageOk()
{
    const Options &options = m_context.state.options;
    const QString typed = OInput->text();
    // Text that is not numeric, or any text while alternate numbers are on, takes the alternate
    // and description path. Numeric text with alternate numbers off goes straight to getItem.
    if (!Module1::isNumeric(typed) || options.altNumbers) {
        const QString text = typed.trimmed();
        // A single quote anywhere in the trimmed text stops the entry with a message.
        if (text.contains(QLatin1Char('\''))) {
            m_context.prompts().message(SingleQuoteText, SingleQuoteTitle);
            return;
        }
        // Only non-empty text with alternate numbers on is tried as an alternate. Otherwise
        // altAlphaSearch is forced on, so "soap" with alternate numbers off goes to alphaLookup.
        if (options.altNumbers && !text.isEmpty())
            GetAltItem(text);
        else
            altAlphaSearch = true;
        // GetAltItem clears altAlphaSearch for a Found or Upc result. Execution then falls through
        // to getItem with OInput as GetAltItem left it.
        if (altAlphaSearch) {
            // An item chosen there still asks for its quantity.
            alphaLookup(text);
            return;
        }
    }
    getItem();
    // A category item waits for its typed size, description and price.
    if (m_actions.value("mnuAutoScan")->isChecked() && itemFound && !tempItemFlag) {
        // The unit codes are cleared because no quantity text was split for this line.
        dChar.clear();
        dChar2.clear();
        addNewItem(1);
        invoiceChanges = true;
        ClearInputArea();
        OInput->setFocus();
    }
}

void frmOrderEntry::quantityStageOk()
{
    // delCodeTest first splits any code letters off the quantity text, so the numeric checks below
    // see only the number.
    delCodeTest();
    if (m_quantityBox->text().isEmpty())
        m_quantityBox->setText(QStringLiteral("1"));
    // For a category item the typed price is checked before the quantity. Each failure sends focus
    // to the box that is wrong.
    if (tempItemFlag && !Module1::isNumeric(m_priceBox->text())) {
        m_context.prompts().inform(NotValidText, InvalidPriceTitle);
        m_priceBox->setFocus();
        return;
    }
    const QString quantity = m_quantityBox->text();
    if (!Module1::isNumeric(quantity)) {
        m_context.prompts().inform(NotValidText, InvalidQuantityTitle);
        m_quantityBox->setFocus();
        return;
    }
    addNewItem(Module1::toDouble(quantity));
    invoiceChanges = true;
    ClearInputArea();
    OInput->setFocus();
}

void frmOrderEntry::getItem()
{
    // itemFound stays false on every refusing branch, which keeps itemStageOk's auto-scan step
    // from running.
    itemFound = false;
    ItemFinder finder(myDb, Data5, m_context.state);
    switch (finder.getItem(OInput->text())) {
    case ItemFinder::Result::NonNumeric:
        m_context.prompts().inform(ItemFinder::NotValidText, ItemFinder::NonNumericTitle);
        OInput->setFocus();
        return;
    case ItemFinder::Result::ZeroEntry:
        m_context.prompts().inform(ItemFinder::NotValidText, ItemFinder::ZeroEntryTitle);
        OInput->setFocus();
        return;
    case ItemFinder::Result::NotFound:
        m_context.prompts().inform(ItemFinder::NotFoundText, ItemFinder::NotFoundTitle);
        OInput->setFocus();
        return;
    case ItemFinder::Result::Found:
        break;
    }

    itemFound = true;
    // Each box gets the full stored text, with typed limits of 8, 30 and 8.
    fill(m_sizeBox, shown(Data5.value(QStringLiteral("Size"))), 8);
    fill(m_descriptionBox, shown(Data5.value(QStringLiteral("Description"))), 30);
    fill(m_priceBox, shown(Data5.value(QStringLiteral("Pack"))), 8);
    const qint64 itemNumber = Module1::toLong(Data5.value(QStringLiteral("Item_Number")));
    // OInput is rewritten with the stored item number and disabled, so the item cannot change
    // during the quantity stage.
    OInput->setText(QString::number(itemNumber));
    m_quantityBox->setFocus();
    OInput->setEnabled(false);
    itemSelect = true;
    // A category item enables its three boxes and moves focus to price. This overrides the focus
    // on quantity set above.
    if (checkArray(itemNumber)) {
        // A category item: its size, description and price are typed on the line.
        for (QLineEdit *box : {m_sizeBox, m_descriptionBox, m_priceBox})
            box->setEnabled(true);
        m_priceBox->setFocus();
        tempItemFlag = true;
    }
    const Options &options = m_context.state.options;
    if (options.unitVerify) {
        // The unit-pricing label shows when the unit price is not zero or the unit upcharge is not
        // zero.
        const bool units = !Currency::fromVariant(Data5.value(QStringLiteral("Unit_Price"))).isZero() ||
                           Module1::toDouble(Data5.value(QStringLiteral("Unit_Upcharge"))) != 0;
        m_unitPricingLabel->setVisible(units);
    }
    // With description editing on, the description box is enabled for any item, not only category
    // items.
    if (options.descriptionEdit)
        m_descriptionBox->setEnabled(true);
}

void frmOrderEntry::GetAltItem(const QString &strAltItem)
{
    const ItemFinder::Alternate found = ItemFinder(myDb, Data5, m_context.state).altItem(strAltItem);
    // Found writes the alternate's item number into OInput for getItem. Upc leaves the typed text
    // as it is. Description sends the text to the lookup.
    switch (found.kind) {
    case ItemFinder::Alternate::Kind::Found:
        altAlphaSearch = false;
        OInput->setText(QString::number(found.itemNumber));
        break;
    case ItemFinder::Alternate::Kind::Upc:
        altAlphaSearch = false;
        break;
    case ItemFinder::Alternate::Kind::Description:
        altAlphaSearch = true;
        break;
    }
}

bool frmOrderEntry::checkArray(qint64 nItem) const
{
    return m_orderContext.tables.isCategoryItem(nItem);
}

void frmOrderEntry::delCodeTest()
{
    // The box keeps only the quantity part, and the code letters go to dChar and dChar2.
    const QuantityEntry entry = QuantityEntry::split(m_quantityBox->text());
    m_quantityBox->setText(entry.quantity);
    dChar = entry.dChar;
    dChar2 = entry.dChar2;
    // Only the unit code "U" gets the checks below.
    if (dChar != QLatin1String("U"))
        return;
    // The unit code is dropped for an item that cannot be broken; the line is still added.
    if (Module1::toLong(Data5.value(QStringLiteral("Pack"))) == 1) {
        m_context.prompts().message(QStringLiteral("Item cannot be broken ... Pack = 1"),
                                    QStringLiteral("Item Pack = 1"));
        dChar.clear();
    }
    // With unit verification on, an item with both a zero unit price and a zero upcharge also
    // loses the code.
    if (m_context.state.options.unitVerify && dChar == QLatin1String("U") &&
        Currency::fromVariant(Data5.value(QStringLiteral("Unit_Price"))).isZero() &&
        Module1::toDouble(Data5.value(QStringLiteral("Unit_Upcharge"))) == 0) {
        m_context.prompts().message(QStringLiteral("This item cannot be broken."),
                                    QStringLiteral("Unit Pricing Not Allowed"));
        dChar.clear();
    }
}

void frmOrderEntry::alphaLookup(const QString &text)
{
    // alphaItem is cleared first, and getItem runs only if it is true after the lookup dialog
    // closes.
    alphaItem = false;
    OrderLookupItem lookup(m_context, *this, text, this);
    // An empty result shows a message and never opens the dialog.
    if (lookup.itemCount() == 0) {
        m_context.prompts().message(NoItemsText, NoItemsTitle);
        return;
    }
    m_context.modal.run(lookup);
    if (alphaItem)
        getItem();
}

// ---- Adding and pricing a line --------------------------------------------------------

bool frmOrderEntry::addNewItem(const QVariant &qty)
{
    LineAdder::Request request;
    request.quantity = qty;
    // Merging follows the state of the Add Existing switch at the time of the call.
    request.mergeIntoExisting = m_actions.value("mnuAddExisting")->isChecked();
    request.tempItem = tempItemFlag;
    // The boxes hold what was typed for this item only while the input line holds it.
    if (itemSelect)
        request.typed = LineAdder::TypedText{m_descriptionBox->text(), m_sizeBox->text(), m_priceBox->text()};

    const LineAdder::Result result = m_lineAdder.addNewItem(request);
    // On a broken-carton result, focus returns to the quantity box only if it is visible and
    // enabled. This happens whether or not the line was stored.
    if (result.outcome == LineAdder::Outcome::BrokenCarton && m_quantityBox->isVisible() && m_quantityBox->isEnabled())
        m_quantityBox->setFocus();
    // Only a stored line is shown in the grid; every other outcome returns false.
    if (!result.stored())
        return false;
    showStoredLine(result.lineNumber);
    return true;
}

void frmOrderEntry::getPrice(const QVariant &nQty)
{
    // The quantity is converted to a double and priced only for display.
    m_orderPricing.getPrice(Module1::toDouble(nQty), PriceRequest::Purpose::ShowOnly);
}

void frmOrderEntry::calcOTP(const QVariant &myOTP, int mySelect)
{
    m_orderPricing.calcOTP(Module1::toLong(myOTP), mySelect);
}

std::optional<int> frmOrderEntry::choosePromotion(const PromotionChoice &choice)
{
    OrderPromotion dialog(m_context, choice, this);
    // Any result other than Accepted means no promotion was chosen.
    if (m_context.modal.run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedEntry();
}

// ---- Quantities in the grid -----------------------------------------------------------

void frmOrderEntry::setQuantityEditing(bool editable)
{
    m_linesModel->setQuantityEditable(editable);
    // Editable quantities allow double-click, the edit key or any key to start an edit. Read-only
    // switches all of them off.
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

bool frmOrderEntry::writeGridQuantity(qint32 lineNumber, const QVariant &quantity)
{
    // Called by the grid's model while an edit is committed: no box may be shown here.
    bool stored = false;
    // run returns whether the callback finished. If it did not, the method returns false at once.
    const bool finished = ErrorBoundary::run(m_context.prompts(), [&] {
        stored = m_lineQuantity.setQuantity(lineNumber, quantity) == OrderLineQuantity::Outcome::Stored;
    });
    if (!finished)
        return false;
    if (!stored) {
        // A refused quantity only beeps and returns false, which leaves the edit uncommitted.
        m_context.prompts().beep();
        return false;
    }
    invoiceChanges = true;
    // The grid shows the stored line itself once its editor has closed.
    m_order.lineChanged(lineNumber);
    // The count and dollar labels are refreshed from the order after the line has changed.
    m_countLabel->setText(m_order.countLabelText());
    m_dollarsLabel->setText(m_order.dollarsLabelText());
    return true;
}

} // namespace tarvonel
