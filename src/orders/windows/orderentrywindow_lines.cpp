// The order screen's handlers for the input line, the item lookup and adding a priced line.
#include "orders/itemfinder.h"
#include "orders/orderlinesmodel.h"
#include "orders/promotionchoice.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/orderlookupitem.h"
#include "orders/windows/orderpromotion.h"
#include "platform/ui/errorboundary.h"
#include "platform/valueconversions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <algorithm>

namespace tarvonel {

namespace {

const QString SingleQuoteText = QStringLiteral("Single quotes (') not allowed in lookup text.");
const QString SingleQuoteTitle = QStringLiteral("Invalid Character");
const QString NoItemsText = QStringLiteral("No items were found matching your criteria.");
const QString NoItemsTitle = QStringLiteral("No Items Found");
// A box filled from an item row shows the whole stored text, even beyond what can be typed.
void fill(QLineEdit *box, const QString &text, int typedLength)
{
    box->setMaxLength(std::max(typedLength, int(text.size())));
    box->setText(text);
}

} // namespace

void OrderEntryWindow::wireLineEntry()
{
    Prompts &prompts = m_context.prompts();
    connectGuarded(m_inputOkButton, &QPushButton::clicked, this, prompts, &OrderEntryWindow::inputOkClicked);

    // Ctrl+M in the item box or the quantity box is OK.
    for (QLineEdit *box : {m_itemBox, m_quantityBox}) {
        auto *ctrlM = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), box);
        ctrlM->setContext(Qt::WidgetShortcut);
        connectGuarded(ctrlM, &QShortcut::activated, this, prompts, [this] {
            if (m_inputOkButton->isEnabled())
                m_inputOkButton->click();
        });
    }

    // Every box of the line is cyan while it has the focus; size, description and price select
    // their whole text. Each box reports its own focus to the window (eventFilter), so nothing
    // outside the window calls into it while it is being destroyed.
    for (QLineEdit *box : {m_itemBox, m_sizeBox, m_descriptionBox, m_priceBox, m_quantityBox})
        box->installEventFilter(this);

    // The Options switches of line entry; their state at load comes from the options.
    connectGuarded(m_actions.value("mnuAutoScan"), &QAction::toggled, this, prompts,
                   [this](bool checked) { m_autoScanLabel->setVisible(checked); });
    connectGuarded(m_actions.value("mnuEditQty"), &QAction::toggled, this, prompts,
                   &OrderEntryWindow::setQuantityEditing);
    m_linesModel->setQuantityWriter(
        [this](qint32 lineNumber, const QVariant &quantity) { return writeGridQuantity(lineNumber, quantity); });

    m_lineAdder.setPromotionChooser([this](const PromotionChoice &choice) { return choosePromotion(choice); });
}

void OrderEntryWindow::getCustPricing()
{
    m_orderPricing.getCustPricing();
}

void OrderEntryWindow::getCustAuthorized()
{
    m_orderPricing.getCustAuthorized();
}

// ---- The input line ------------------------------------------------------------------

void OrderEntryWindow::inputOkClicked()
{
    if (itemSelect)
        quantityStageOk();
    else
        itemStageOk();
}

void OrderEntryWindow::itemStageOk()
{
    const Options &options = m_context.state.options;
    const QString typed = m_itemBox->text();
    if (!conv::isNumeric(typed) || options.altNumbers) {
        const QString text = typed.trimmed();
        if (text.contains(QLatin1Char('\''))) {
            m_context.prompts().message(SingleQuoteText, SingleQuoteTitle);
            return;
        }
        if (options.altNumbers && !text.isEmpty())
            findAlternateItem(text);
        else
            m_altAlphaSearch = true;
        if (m_altAlphaSearch) {
            // An item chosen there still asks for its quantity.
            alphaLookup(text);
            return;
        }
    }
    getItem();
    // A category item waits for its typed size, description and price.
    if (m_actions.value("mnuAutoScan")->isChecked() && m_itemFound && !tempItemFlag) {
        // Whatever happens to the add, the line is back at the empty item box.
        auto backToItem = qScopeGuard([this] {
            resetInputLine();
            m_itemBox->setFocus();
        });
        lineStored(m_inputLine.addHeldOne(typedText(), mergeChecked()));
    }
}

void OrderEntryWindow::quantityStageOk()
{
    // After any add, stored, refused or failed, the line is back at the empty item box, so the
    // next item number typed is never appended to the old quantity.
    auto backToItem = qScopeGuard([this] {
        resetInputLine();
        m_itemBox->setFocus();
    });
    const InputLine::Result result = m_inputLine.addHeld(m_quantityBox->text(), typedText(), mergeChecked());
    switch (result.outcome) {
    case InputLine::Outcome::InvalidPrice:
    case InputLine::Outcome::InvalidQuantity:
        // The entry stays for correction.
        backToItem.dismiss();
        m_quantityBox->setText(result.quantityText);
        (result.outcome == InputLine::Outcome::InvalidPrice ? m_priceBox : m_quantityBox)->setFocus();
        return;
    case InputLine::Outcome::Added:
    case InputLine::Outcome::Refused:
        lineStored(result.line);
        return;
    }
}

LineAdder::TypedText OrderEntryWindow::typedText() const
{
    return LineAdder::TypedText{m_descriptionBox->text(), m_sizeBox->text(), m_priceBox->text()};
}

bool OrderEntryWindow::mergeChecked() const
{
    return m_actions.value("mnuAddExisting")->isChecked();
}

void OrderEntryWindow::getItem()
{
    m_itemFound = false;
    ItemFinder finder(myDb, m_items, m_context.state);
    switch (finder.getItem(m_itemBox->text())) {
    case ItemFinder::Result::NonNumeric:
        m_context.prompts().inform(ItemFinder::NotValidText, ItemFinder::NonNumericTitle);
        m_itemBox->setFocus();
        return;
    case ItemFinder::Result::ZeroEntry:
        m_context.prompts().inform(ItemFinder::NotValidText, ItemFinder::ZeroEntryTitle);
        m_itemBox->setFocus();
        return;
    case ItemFinder::Result::NotFound:
        m_context.prompts().inform(ItemFinder::NotFoundText, ItemFinder::NotFoundTitle);
        m_itemBox->setFocus();
        return;
    case ItemFinder::Result::Found:
        break;
    }

    m_itemFound = true;
    const InputLine::Shown shown = m_inputLine.hold();
    fill(m_sizeBox, shown.size, 8);
    fill(m_descriptionBox, shown.description, 30);
    fill(m_priceBox, shown.pack, 8);
    m_itemBox->setText(shown.itemNumber);
    m_quantityBox->setFocus();
    m_itemBox->setEnabled(false);
    if (shown.categoryItem) {
        // A category item: its size, description and price are typed on the line.
        for (QLineEdit *box : {m_sizeBox, m_descriptionBox, m_priceBox})
            box->setEnabled(true);
        m_priceBox->setFocus();
    }
    const Options &options = m_context.state.options;
    if (options.unitVerify)
        m_unitPricingLabel->setVisible(shown.unitPricing);
    if (options.descriptionEdit)
        m_descriptionBox->setEnabled(true);
}

void OrderEntryWindow::findAlternateItem(const QString &typed)
{
    const ItemFinder::Alternate found = ItemFinder(myDb, m_items, m_context.state).altItem(typed);
    switch (found.kind) {
    case ItemFinder::Alternate::Kind::Found:
        m_altAlphaSearch = false;
        m_itemBox->setText(QString::number(found.itemNumber));
        break;
    case ItemFinder::Alternate::Kind::Upc:
        m_altAlphaSearch = false;
        break;
    case ItemFinder::Alternate::Kind::Description:
        m_altAlphaSearch = true;
        break;
    }
}

void OrderEntryWindow::alphaLookup(const QString &text)
{
    m_itemPicked = false;
    OrderLookupItem lookup(m_context, *this, text, this);
    if (lookup.itemCount() == 0) {
        m_context.prompts().message(NoItemsText, NoItemsTitle);
        return;
    }
    m_context.modal.run(lookup);
    if (m_itemPicked)
        getItem();
}

void OrderEntryWindow::clearItemInput()
{
    m_itemBox->clear();
}

void OrderEntryWindow::takeLookedUpItem(qint64 itemNumber)
{
    m_itemBox->setText(QString::number(itemNumber));
    m_itemPicked = true;
}

// ---- Adding and pricing a line --------------------------------------------------------

bool OrderEntryWindow::addNewItem(qint64 itemNumber, const QVariant &qty, const QString &dChar, const QString &dChar2)
{
    // Other windows add their own item: nothing typed on the input line goes with it.
    LineAdder::Request request;
    request.itemNumber = itemNumber;
    request.quantity = qty;
    request.dChar = dChar;
    request.dChar2 = dChar2;
    request.mergeIntoExisting = mergeChecked();
    const LineAdder::Result result = m_lineAdder.addNewItem(request);
    refusalFocus(result);
    return lineStored(result);
}

void OrderEntryWindow::refusalFocus(const LineAdder::Result &result)
{
    if (result.outcome == LineAdder::Outcome::BrokenCarton && m_quantityBox->isVisible() && m_quantityBox->isEnabled())
        m_quantityBox->setFocus();
}

bool OrderEntryWindow::lineStored(const LineAdder::Result &result)
{
    // The open order has announced the stored line: the grid and the totals show it.
    return result.stored();
}

PriceResult OrderEntryWindow::getPrice(const QVariant &nQty)
{
    return m_orderPricing.getPrice(conv::toDouble(nQty), QString(), PriceRequest::Purpose::ShowOnly);
}

std::optional<int> OrderEntryWindow::choosePromotion(const PromotionChoice &choice)
{
    OrderPromotion dialog(m_context, choice, this);
    if (m_context.modal.run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedEntry();
}

// ---- Quantities in the grid -----------------------------------------------------------

void OrderEntryWindow::setQuantityEditing(bool editable)
{
    m_linesModel->setQuantityEditable(editable);
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

bool OrderEntryWindow::writeGridQuantity(qint32 lineNumber, const QVariant &quantity)
{
    // Called by the grid's model while an edit is committed: no box may be shown here.
    bool stored = false;
    const bool finished = ErrorBoundary::run(m_context.prompts(), [&] {
        stored = m_lineQuantity.setQuantity(lineNumber, quantity) == OrderLineQuantity::Outcome::Stored;
    });
    if (!finished)
        return false;
    if (!stored) {
        m_context.prompts().beep();
        return false;
    }
    m_order.markChanged();
    // The grid shows the stored line itself once its editor has closed; the totals follow the
    // open order's announcement.
    m_order.lineChanged(lineNumber);
    return true;
}

} // namespace tarvonel
