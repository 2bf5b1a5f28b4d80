/*
 * Runs the item input line. hold records the item at the item source's current row and sets
 * itemSelect and tempItemFlag. delCodeTest splits the code letters off the typed quantity into
 * m_dChar and m_dChar2. addHeld checks the price and quantity, then hands a LineAdder::Request to
 * the adder. addHeld throws unless hold ran first. addHeldOne skips delCodeTest and adds with no
 * codes. Every message goes through Prompts.
 */
#include "orders/inputline.h"

#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/quantityentry.h"
#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

namespace tarvonel {

const QString InputLine::InvalidPriceTitle = QStringLiteral("Invalid Price");
const QString InputLine::InvalidQuantityTitle = QStringLiteral("Invalid Quantity");

namespace {

QString shown(const QVariant &value)
{
    return conv::toText(conv::nzText(value));
}

} // namespace

InputLine::InputLine(OrderContext &context, OpenOrder &order, LineAdder &adder, Prompts &prompts)
    : m_context(context)
    , m_order(order)
    , m_adder(adder)
    , m_prompts(prompts)
{
}

InputLine::Shown InputLine::hold()
{
    const ItemSource &items = m_context.itemSource();
    Shown s;
    // The number is kept so that a later add can find the item again after the item source has
    // moved.
    m_item = conv::toLong(items.value(QStringLiteral("Item_Number")));
    s.itemNumber = QString::number(m_item);
    s.size = shown(items.value(QStringLiteral("Size")));
    s.description = shown(items.value(QStringLiteral("Description")));
    s.pack = shown(items.value(QStringLiteral("Pack")));
    s.categoryItem = m_context.tables().isCategoryItem(m_item);
    // The item counts as sold by the unit when it has a non-zero unit price or a non-zero unit
    // upcharge.
    s.unitPricing = !Currency::fromVariant(items.value(QStringLiteral("Unit_Price"))).isZero() ||
                    conv::toDouble(items.value(QStringLiteral("Unit_Upcharge"))) != 0;
    itemSelect = true;
    // tempItemFlag drives both the price check in addHeld and request.tempItem.
    tempItemFlag = s.categoryItem;
    return s;
}

void InputLine::clear()
{
    itemSelect = false;
    tempItemFlag = false;
    m_item = 0;
}

QString InputLine::delCodeTest(const QString &quantityText)
{
    const QuantityEntry entry = QuantityEntry::split(quantityText);
    m_dChar = entry.dChar;
    m_dChar2 = entry.dChar2;
    // Only the unit code "U" needs checks; any other code is kept unchanged.
    if (m_dChar != QLatin1String("U"))
        return entry.quantity;
    // The unit code is dropped for an item that cannot be broken; the line is still added.
    const ItemSource &items = m_context.itemSource();
    // A pack of 1 cannot be broken, so the code is dropped and the quantity stays.
    if (conv::toLong(items.value(QStringLiteral("Pack"))) == 1) {
        m_prompts.message(QStringLiteral("Item cannot be broken ... Pack = 1"), QStringLiteral("Item Pack = 1"));
        m_dChar.clear();
    }
    // m_dChar is tested again so the second message is not shown when the first check has already
    // dropped the code.
    if (m_context.state().options.unitVerify && m_dChar == QLatin1String("U") &&
        Currency::fromVariant(items.value(QStringLiteral("Unit_Price"))).isZero() &&
        conv::toDouble(items.value(QStringLiteral("Unit_Upcharge"))) == 0) {
        m_prompts.message(QStringLiteral("This item cannot be broken."), QStringLiteral("Unit Pricing Not Allowed"));
        m_dChar.clear();
    }
    return entry.quantity;
}

InputLine::Result InputLine::addHeld(const QString &quantityText, const LineAdder::TypedText &typed,
                                     bool mergeIntoExisting)
{
    Result result;
    if (!itemSelect)
        throw AppError(AppError::Generic, QStringLiteral("No item is waiting on the input line."));
    // Another window may have moved the item source since the item was found.
    if (!m_context.itemSource().findItem(m_item))
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Inventory"));

    result.quantityText = delCodeTest(quantityText);
    // When nothing is left after the codes are taken off, the quantity is one.
    if (result.quantityText.isEmpty())
        result.quantityText = QStringLiteral("1");
    // The price is checked before the quantity, so a category item with both boxes wrong shows
    // only the price message. Both messages use the same text with different titles.
    if (tempItemFlag && !conv::isNumeric(typed.price)) {
        m_prompts.inform(LineAdder::QuantityNotValidText, InvalidPriceTitle);
        result.outcome = Outcome::InvalidPrice;
        return result;
    }
    if (!conv::isNumeric(result.quantityText)) {
        m_prompts.inform(LineAdder::QuantityNotValidText, InvalidQuantityTitle);
        result.outcome = Outcome::InvalidQuantity;
        return result;
    }
    result.line = addHeldItem(conv::toDouble(result.quantityText), typed, mergeIntoExisting);
    // The adder may refuse without storing a line; that is reported as Refused, not as an error.
    result.outcome = result.line.stored() ? Outcome::Added : Outcome::Refused;
    return result;
}

LineAdder::Result InputLine::addHeldOne(const LineAdder::TypedText &typed, bool mergeIntoExisting)
{
    if (!m_context.itemSource().findItem(m_item))
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Inventory"));
    // Codes left by an earlier delCodeTest are cleared so they do not carry into this add.
    m_dChar.clear();
    m_dChar2.clear();
    return addHeldItem(1, typed, mergeIntoExisting);
}

LineAdder::Result InputLine::addHeldItem(const QVariant &quantity, const LineAdder::TypedText &typed, bool merge)
{
    LineAdder::Request request;
    request.itemNumber = m_item;
    request.quantity = quantity;
    request.dChar = m_dChar;
    request.dChar2 = m_dChar2;
    request.mergeIntoExisting = merge;
    request.tempItem = tempItemFlag;
    request.typed = typed;
    return m_adder.addNewItem(request);
}

} // namespace tarvonel
