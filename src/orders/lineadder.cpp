/*
 * Adds one item to the open order, either by adding its quantity to an existing line of that item
 * or by writing a new row priced from the current inventory row. addNewItem positions the shared
 * item source on the item and calls store. store runs refusal first, then opens one database
 * transaction and either merges through findMergeLine and mergeInto, or builds a new row through
 * writeItemFields, writeQuantity, priceLine, writePricedFields and writeDeliveryCode, followed by
 * amounts, sales tax and special units. Most steps read the inventory row through item(), so the
 * item source must stand on the request's item; priceKitOrItem walks it across component items and
 * returns it by bookmark. Overflow checks run before the row is updated, and a failed add restores
 * the order's last line number.
 */
#include "orders/lineadder.h"

#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderpricing.h"
#include "orders/promotionchoice.h"
#include "orders/quickentrytable.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "pricing/otpcalculator.h"
#include "pricing/otpline.h"
#include "pricing/packrule.h"
#include "pricing/pricingitem.h"
#include "shared/sharedstate.h"

#include <cmath>

namespace tarvonel {

using conv::toBool;
using conv::toLong;
using conv::toText;

// Message texts shown through Prompts; CreditsTitle is also the title of the too-large message in
// tooLarge.
const QString LineAdder::QuantityNotValidText =
    QStringLiteral("The data entered is not valid.  Please correct and retry.");
const QString LineAdder::CreditsText = QStringLiteral("Credits Not Authorized");
const QString LineAdder::CreditsTitle = QStringLiteral("Invalid Quantity");
const QString LineAdder::BrokenCartonText = QStringLiteral(
    "Category 1 (Cigarette) Items cannot be broken.\r\nPlease use a 'decimal' quantity for partial cartons.");
const QString LineAdder::BrokenCartonTitle = QStringLiteral("Invalid Entry");
const QString LineAdder::NoChargeText = QStringLiteral("No Charge Items Not Authorized");
const QString LineAdder::FreeText = QStringLiteral("Free Items Not Authorized");
const QString LineAdder::PricingNotAllowedTitle = QStringLiteral("Pricing Not Allowed");
const QString LineAdder::ComponentMissingTitle = QStringLiteral("Invalid Component Item Number");

// The number goes through toText, so a component 1234 reads "The component item number: 1234 was
// not found."
QString LineAdder::componentMissingText(const QVariant &componentNumber)
{
    return QStringLiteral("The component item number: ") + toText(componentNumber) + QStringLiteral(" was not found.");
}

namespace {

// A count (sticks, packs) as the number field takes it: whole numbers stay whole.
QVariant numberValue(const ExactNumber &n)
{
    // A whole count such as 20 is stored as the integer 20, not 20.0; a count such as 2.5 stays a
    // double.
    if (n.isWhole())
        return qint64(n.toDouble());
    return n.toDouble();
}

QVariant money(Currency value)
{
    // The Currency value itself goes into the variant, not a double converted from it.
    return QVariant::fromValue(value);
}

// One row of the kit's component table; all of them are collected before any component is priced.
struct Component {
    QVariant number;
    ExactNumber quantity;
    bool usedInPricing = false;
};

} // namespace

// Only references are held, so the context, order, pricing and prompts must outlive the adder;
// with no chooser set, code P leaves the promotion fields alone.
LineAdder::LineAdder(OrderContext &context, OpenOrder &order, OrderPricing &pricing, Prompts &prompts)
    : m_context(context)
    , m_order(order)
    , m_pricing(pricing)
    , m_prompts(prompts)
{
}

QString LineAdder::linesSql(bool sortByLine)
{
    // The order number binds to the single "?"; the ORDER BY part comes from
    // OrderContext::linesSort.
    return QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ?") + OrderContext::linesSort(sortByLine);
}

QString LineAdder::newLineSql()
{
    // The rowid IS NULL test matches no stored row, so the recordset opens empty and serves only
    // for addNew.
    return QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ? AND rowid IS NULL");
}

QVariant LineAdder::item(const QString &field) const
{
    // Reads whatever row the item source stands on; callers depend on positionOn or findItem
    // having placed it first.
    return m_context.itemSource().value(field);
}

QString LineAdder::promotionOf(qint64 itemNumber)
{
    db::Recordset &promotions = m_context.rstInvPromo();
    const bool found = promotions.findFirst(
        [itemNumber](const db::Recordset &r) { return toLong(r.value(QStringLiteral("Item_Number"))) == itemNumber; });
    return found ? toText(promotions.value(QStringLiteral("Promotion"))) : QString();
}

void LineAdder::positionOn(qint64 itemNumber)
{
    ItemSource &items = m_context.itemSource();
    // eof is tested first so a source past its end is never read; a source already on the item
    // skips the lookup.
    if (!items.eof() && toLong(items.value(QStringLiteral("Item_Number"))) == itemNumber)
        return;
    if (!items.findItem(itemNumber))
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Inventory"));
}

LineAdder::Result LineAdder::addNewItem(const Request &request)
{
    // positionOn throws before store runs, so a missing item neither stores a line nor marks the
    // order changed.
    positionOn(request.itemNumber);
    const Result result = store(request);
    // An add that ran, stored or refused, marks the order changed since its last invoice.
    m_order.markChanged();
    // Only Added or Merged tell the order a line was written, with the new or merged line's
    // number.
    if (result.stored())
        m_order.lineWritten(result.lineNumber);
    return result;
}

std::optional<LineAdder::Result> LineAdder::addTypedItem(qint64 itemNumber, const QString &description,
                                                         const QString &typed, bool mergeIntoExisting)
{
    const QuickEntryTable::Entry entry = QuickEntryTable::splitEntry(typed);
    // findItem also positions the source, so positionOn in addNewItem finds it already there; the
    // invalid-quantity message comes only after the item is found.
    if (!m_context.itemSource().findItem(itemNumber))
        return std::nullopt;
    if (!entry.numeric)
        m_prompts.message(QStringLiteral("Item: ") + description + QStringLiteral("  - Invalid quantity set to zero"),
                          QStringLiteral("Invalid Entry"));
    Request request;
    request.itemNumber = itemNumber;
    request.quantity = entry.quantity;
    request.dChar = entry.dChar;
    request.dChar2 = entry.dChar2;
    request.mergeIntoExisting = mergeIntoExisting;
    return addNewItem(request);
}

LineAdder::Result LineAdder::store(const Request &request)
{
    const Options &options = m_context.state().options;
    // The typed count, before any case conversion by code C, is what refusal and its size check
    // see.
    double qty = conv::toDouble(request.quantity);
    Result result;
    result.quantity = qty;

    // Refusals happen before the transaction opens, so nothing needs undoing; only TooLarge goes
    // through tooLarge to show its message, the others showed theirs inside refusal.
    if (const std::optional<Outcome> refused = refusal(request, qty)) {
        if (*refused == Outcome::TooLarge)
            return tooLarge(result);
        result.outcome = *refused;
        return result;
    }

    db::Database &db = m_context.myDb();
    const qint64 itemNumber = request.itemNumber;
    // takeLineNumber advances the order's last line, so both catch blocks put this value back and
    // a failed add uses up no number.
    const qint32 savedLastLine = m_order.lastLine();
    try {
        // Every return below commits first; an exception leaves the scope without a commit.
        db::Transaction transaction(db);
        // Only a plain quantity merges (a code letter would change what the quantity means or what
        // it costs), and only into a line of the item without a delivery code.
        const bool plainQuantity =
            request.dChar.isEmpty() && request.dChar2 != QLatin1String("T") && request.dChar2 != QLatin1String("D");
        // An entry whose second character code is "T" never merges, even with mergeIntoExisting
        // set.
        const bool mayMerge = request.mergeIntoExisting && plainQuantity;
        // Only a merge looks among the order's lines; a new line is written through a recordset
        // that holds none of them, so the add does not read more as the order grows.
        db::Recordset lines =
            db.openRecordset(mayMerge ? linesSql(m_order.sortByLine()) : newLineSql(), {m_order.currentOrder()});
        // When the item has no codeless line, the new row is still written through this full-order
        // recordset.
        if (mayMerge && findMergeLine(lines, itemNumber)) {
            result.lineNumber = mergeInto(lines, qty);
            transaction.commit();
            result.outcome = Outcome::Merged;
            return result;
        }

        // A new line.
        lines.addNew();
        // Taken inside the try, so the catch blocks can give the number back.
        const qint32 lineNumber = m_order.takeLineNumber();
        lines.setValue(QStringLiteral("Order_Number"), m_order.currentOrder());
        lines.setValue(QStringLiteral("Line_Number"), lineNumber);
        const qint32 promoCode = qint32(toLong(item(QStringLiteral("Cig_Promo_Code"))));
        const qint32 salesCategory = qint32(toLong(item(QStringLiteral("Sales_Category"))));
        // The figures of the line being priced.
        LinePricing line;
        // Sets the line's cost bases (wsCost, wsNet, wsBase) that pricing starts from; the
        // returned location is 100 for an edited description, else 0.
        const qint64 location = writeItemFields(lines, request, itemNumber, line);
        // With code C and a CaseCount of 24, a typed 2 becomes 48, and 48 is what is stored,
        // priced, taxed and returned.
        qty = writeQuantity(lines, request, qty);
        result.quantity = qty;

        // Price and tobacco taxes.
        const Priced priced = priceLine(qty, request, line);
        writePricedFields(lines, priced, line);
        // Runs after pricing because codes N and F zero the price (F also the cost) that pricing
        // set, and the Price written next must show that.
        const bool marked = writeDeliveryCode(lines, request, promoCode, salesCategory, line);

        // Amounts and sales tax.
        lines.setValue(QStringLiteral("Price"), money(line.wsPrice));
        lines.setValue(QStringLiteral("Cost"), money(line.wsCost));
        // For a kit, wsPrice2 is the kit's own list price, restored after its components were
        // priced.
        lines.setValue(QStringLiteral("Price_Reference"), money(line.wsPrice2));

        // The tax is figured on the final price, so an N or F line is taxed on zero.
        const std::optional<Currency> salesTax =
            LineTaxes::salesTax(taxInput(marked, salesCategory, line.wsPrice, qty));
        // Without sales tax, Taxable is left as writeDeliveryCode set it and Sales_Tax is not
        // written.
        if (salesTax) {
            lines.setValue(QStringLiteral("Taxable"), true);
            lines.setValue(QStringLiteral("Sales_Tax"), money(*salesTax));
        }
        // Checked before update: an overflow throws AppError::Overflow, which the handler below
        // turns into TooLarge with nothing stored.
        checkFigures(qty, line.wsPrice, salesTax.value_or(Currency()));

        lines.setValue(QStringLiteral("OTP_Amount_State"), money(line.otp.OTP_amountState));
        lines.setValue(QStringLiteral("OTP_Amount_County"), money(line.otp.OTP_amountCounty));
        lines.setValue(QStringLiteral("OTP_Amount_City"), money(line.otp.OTP_amountCity));
        lines.setValue(QStringLiteral("OTP_CalcOption"), m_pricing.otp().myOtherOptionCalc);
        // With descriptionEdit, Location marks an edited description (100 or 0); otherwise it
        // holds the line's calcSelectCode.
        lines.setValue(QStringLiteral("Location"), options.descriptionEdit ? location : qint64(line.calcSelectCode));

        // The special units the line takes and the line itself, together.
        for (const SpecialUse &use : priced.specials)
            use.apply(db);
        lines.update();
        transaction.commit();
        result.outcome = Outcome::Added;
        result.lineNumber = lineNumber;
        // Only a new line returns figures; a merged result keeps a default LinePricing.
        result.figures = line;
        return result;
    } catch (const AppError &e) {
        m_order.setLastLine(savedLastLine);
        // Nothing was stored: the transaction was rolled back when its scope ended.
        if (e.number() == AppError::Overflow)
            return tooLarge(result);
        throw;
    } catch (...) {
        // Any other exception also restores the last line number before propagating.
        m_order.setLastLine(savedLastLine);
        throw;
    }
}

std::optional<LineAdder::Outcome> LineAdder::refusal(const Request &request, double qty)
{
    // The checks run in this order, so a negative cigarette unit sale without credits reports
    // CreditRefused, not BrokenCarton.
    if (qty < 0 && !m_context.state().options.allowCredits) {
        m_prompts.message(CreditsText, CreditsTitle, Prompts::Buttons::Ok);
        return Outcome::CreditRefused;
    }
    const qint32 salesCategory = qint32(toLong(item(QStringLiteral("Sales_Category"))));
    if (salesCategory == 1 && request.dChar == QLatin1String("U")) {
        m_prompts.message(BrokenCartonText, BrokenCartonTitle, Prompts::Buttons::Ok, Prompts::Icon::Information);
        return Outcome::BrokenCarton;
    }
    // NaN, infinity or exactly 1e13 is refused here; 9999999999999 passes but can still fail
    // checkFigures once multiplied by the price.
    if (!std::isfinite(qty) || std::fabs(qty) >= MaxFigure)
        return Outcome::TooLarge;
    return std::nullopt;
}

bool LineAdder::findMergeLine(db::Recordset &lines, qint64 itemNumber)
{
    // The item's lines are found through the index; only they are read.
    const QString ofItem = QStringLiteral("Item_Number = ?");
    // Walks the item's lines in the recordset's order and stops at the first whose Delivery_Code
    // is blank after trimming, so a code of only spaces counts as none.
    for (bool found = lines.findFirst(ofItem, {itemNumber}); found; found = lines.findNext(ofItem, {itemNumber}))
        if (toText(lines.value(QStringLiteral("Delivery_Code"))).trimmed().isEmpty())
            return true;
    return false;
}

qint32 LineAdder::mergeInto(db::Recordset &lines, double qty)
{
    // The quantity goes into the item's first such line; its price and codes stay, and its sales
    // tax is decided again for the new quantity, as for a new line.
    const double ordered = conv::toDouble(lines.value(QStringLiteral("Quantity_Ordered"))) + qty;
    // Both quantities grow by the same amount: ordered 5 and shipped 3 plus 2 give 7 and 5.
    const double shipped = conv::toDouble(lines.value(QStringLiteral("Quantity_Shipped"))) + qty;
    const qint32 lineCategory = qint32(toLong(lines.value(QStringLiteral("Sales_Category"))));
    const Currency price = Currency::fromVariant(lines.value(QStringLiteral("Price")));
    // The line's own Taxable flag, category and price decide the tax, on the ordered quantity.
    const std::optional<Currency> salesTax =
        LineTaxes::salesTax(taxInput(toBool(lines.value(QStringLiteral("Taxable"))), lineCategory, price, ordered));
    checkFigures(ordered, price, salesTax.value_or(Currency()));
    // Shipped is checked without tax; either check throws before edit, so a too-large merge leaves
    // the line as it was.
    checkFigures(shipped, price, Currency());
    lines.edit();
    lines.setValue(QStringLiteral("Quantity_Ordered"), ordered);
    lines.setValue(QStringLiteral("Quantity_Shipped"), shipped);
    // A line no longer taxed has a non-null Sales_Tax set to zero, a null one stays null, and
    // Taxable is left as it was.
    if (salesTax) {
        lines.setValue(QStringLiteral("Taxable"), true);
        lines.setValue(QStringLiteral("Sales_Tax"), money(*salesTax));
    } else if (!lines.value(QStringLiteral("Sales_Tax")).isNull()) {
        lines.setValue(QStringLiteral("Sales_Tax"), money(Currency()));
    }
    lines.update();
    // Read from the current row after update to report which line took the quantity.
    return qint32(toLong(lines.value(QStringLiteral("Line_Number"))));
}

qint64 LineAdder::writeItemFields(db::Recordset &lines, const Request &request, qint64 itemNumber, LinePricing &line)
{
    const Options &options = m_context.state().options;
    // Codes 2 and 3 both carry a promotion text; code 3 also makes the item a kit in
    // priceKitOrItem.
    const qint32 promoCode = qint32(toLong(item(QStringLiteral("Cig_Promo_Code"))));
    lines.setValue(QStringLiteral("Promo_Code"), item(QStringLiteral("Cig_Promo_Code")));
    for (const char *field : {"Section", "Cig_Pack", "Primary_Vendor", "Item_Number"})
        lines.setValue(QLatin1String(field), item(QLatin1String(field)));
    lines.setValue(QStringLiteral("DepositAmount"), lineDeposit(request.dChar));

    // wsCost and wsBase both start from BaseCost and wsNet from NetCost; pricing and taxes adjust
    // them afterwards.
    line.wsCost = Currency::fromVariant(item(QStringLiteral("BaseCost")));
    line.wsNet = Currency::fromVariant(item(QStringLiteral("NetCost")));
    line.wsBase = Currency::fromVariant(item(QStringLiteral("BaseCost")));

    qint64 location = 0;
    if (promoCode == 2 || promoCode == 3)
        lines.setValue(QStringLiteral("Promotion"), promotionOf(itemNumber));

    // Description and size: typed for a category item; an edited description is flagged.
    const QVariant itemDescription = item(QStringLiteral("Description"));
    // All typed text is used only for a temp item; with descriptionEdit only the description is
    // typed and the size still comes from the item.
    if (request.tempItem && request.typed) {
        lines.setValue(QStringLiteral("Description"), conv::nzStar(request.typed->description));
        lines.setValue(QStringLiteral("Size"), conv::nzStar(request.typed->size));
    } else if (options.descriptionEdit && request.typed) {
        const QVariant typed = conv::nzStar(request.typed->description);
        // Both descriptions pass through nzStar before comparing, so they are compared in the same
        // form.
        if (toText(typed) != toText(conv::nzStar(itemDescription)))
            location = 100;
        lines.setValue(QStringLiteral("Description"), typed);
        lines.setValue(QStringLiteral("Size"), item(QStringLiteral("Size")));
    } else {
        lines.setValue(QStringLiteral("Description"), conv::nzText(itemDescription));
        lines.setValue(QStringLiteral("Size"), item(QStringLiteral("Size")));
    }
    // The UPC is stored zero-padded to 10 characters.
    lines.setValue(QStringLiteral("UPC_Number"), conv::zeroPad(item(QStringLiteral("UPC_Number")), 10));
    return location;
}

double LineAdder::writeQuantity(db::Recordset &lines, const Request &request, double qty)
{
    if (request.dChar == QLatin1String("C")) {
        // Multiplied as ExactNumber, so half a case of 24 gives exactly 12 before converting back
        // to double.
        const ExactNumber caseCount = ExactNumber::fromVariant(item(QStringLiteral("CaseCount")));
        qty = (caseCount * ExactNumber::fromDouble(qty)).toDouble();
    }
    // Overwrites the Size that writeItemFields wrote, so it must run after that.
    if (request.dChar2 == QLatin1String("D"))
        lines.setValue(QStringLiteral("Size"), QStringLiteral("**DEL**"));
    lines.setValue(QStringLiteral("Quantity_Ordered"), qty);
    lines.setValue(QStringLiteral("Quantity_Shipped"), qty);
    return qty;
}

void LineAdder::writePricedFields(db::Recordset &lines, const Priced &priced, const LinePricing &line)
{
    lines.setValue(QStringLiteral("OTP_Level"), priced.level);
    lines.setValue(QStringLiteral("Retail"), money(line.wsRetail));
    // Cig_Sticks holds all sticks (for a kit, all components found); Cig_SticksLive only those of
    // components used in pricing.
    lines.setValue(QStringLiteral("Cig_Sticks"), numberValue(priced.sticks));
    lines.setValue(QStringLiteral("Cig_SticksLive"), numberValue(priced.pricedSticks));
    lines.setValue(QStringLiteral("Pack"), numberValue(PackRule::unitsPerCase(priced.pack)));
    for (const char *field : {"Sales_Category", "Price_Class", "Price_Subclass", "Cig_Total"})
        lines.setValue(QLatin1String(field), item(QLatin1String(field)));
    // Message precedence: subMessage, then the item's Item_Message when spMessage is empty,
    // otherwise spMessage.
    if (!line.subMessage.isEmpty())
        lines.setValue(QStringLiteral("Item_Message"), line.subMessage);
    else if (line.spMessage.isEmpty())
        lines.setValue(QStringLiteral("Item_Message"), item(QStringLiteral("Item_Message")));
    else
        lines.setValue(QStringLiteral("Item_Message"), line.spMessage);
}

bool LineAdder::writeDeliveryCode(db::Recordset &lines, const Request &request, qint32 promoCode, qint32 salesCategory,
                                  LinePricing &line)
{
    const Options &options = m_context.state().options;
    bool marked = false;
    const QString &code = request.dChar;
    // M, D, U and O are stored as typed and change no figure.
    if (code == QLatin1String("M") || code == QLatin1String("D") || code == QLatin1String("U") ||
        code == QLatin1String("O")) {
        lines.setValue(QStringLiteral("Delivery_Code"), code);
    } else if (code == QLatin1String("N")) {
        // N zeros only the price; F below zeros price and cost. Without the option, a message
        // shows and the code is blanked while the price stays.
        if (options.allowNoCharge) {
            line.wsPrice = Currency();
            lines.setValue(QStringLiteral("Delivery_Code"), code);
        } else {
            m_prompts.message(NoChargeText, PricingNotAllowedTitle, Prompts::Buttons::Ok);
            lines.setValue(QStringLiteral("Delivery_Code"), QString());
        }
    } else if (code == QLatin1String("F")) {
        if (options.allowFree) {
            lines.setValue(QStringLiteral("Delivery_Code"), code);
            line.wsPrice = Currency();
            line.wsCost = Currency();
        } else {
            m_prompts.message(FreeText, PricingNotAllowedTitle, Prompts::Buttons::Ok);
            lines.setValue(QStringLiteral("Delivery_Code"), QString());
        }
    } else if (code == QLatin1String("P")) {
        // P writes no Delivery_Code; choosePromotion sets Promo_Number and Promotion only if an
        // entry is chosen.
        choosePromotion(lines, promoCode, salesCategory);
    } else if (code == QLatin1String("T")) {
        lines.setValue(QStringLiteral("Taxable"), true);
        marked = true;
    }
    // A second character of T marks the line taxable whatever the first letter was; letters not
    // listed write no Delivery_Code.
    if (request.dChar2 == QLatin1String("T")) {
        lines.setValue(QStringLiteral("Taxable"), true);
        marked = true;
    }
    return marked;
}

LineTaxes::SalesTaxInput LineAdder::taxInput(bool marked, qint32 salesCategory, Currency price, double qty) const
{
    // Reads the customer and header rows as they stand; the two select columns are optional and
    // stay empty when the table lacks them.
    const db::Recordset &customer = m_context.rstCustomer();
    const db::Recordset &header = m_order.header();
    LineTaxes::SalesTaxInput tax;
    tax.marked = marked;
    tax.customerStatus = toText(customer.value(QStringLiteral("C_Status")));
    tax.useSalesTaxSelect = m_context.state().options.useSalesTaxSelect;
    if (customer.hasField(QStringLiteral("C_SalesTaxSelect")))
        tax.customerTaxSelect = toText(customer.value(QStringLiteral("C_SalesTaxSelect")));
    if (m_context.itemSource().items().hasField(QStringLiteral("I_SalesTaxSelect")))
        tax.itemTaxSelect = toText(item(QStringLiteral("I_SalesTaxSelect")));
    tax.itemTaxable = toBool(item(QStringLiteral("Taxable")));
    tax.headerTaxCode = toLong(header.value(QStringLiteral("TaxCode")));
    tax.headerTaxRate = conv::toDouble(header.value(QStringLiteral("TaxRate")));
    tax.defaultTaxRate = m_context.tables().defaultTaxRate;
    tax.categoryTaxRates = m_context.tables().categoryTaxRates;
    tax.salesCategory = salesCategory;
    tax.price = price;
    tax.quantity = qty;
    return tax;
}

QVariant LineAdder::lineDeposit(const QString &dChar) const
{
    const QVariant deposit = item(QStringLiteral("DepositAmount"));
    // Only a unit sale divides; other codes and a null deposit pass through as the item holds
    // them.
    if (dChar != QLatin1String("U") || deposit.isNull())
        return deposit;
    // The item's deposit is its selling unit's (a case's): a unit sale's share is divided by the
    // pack, as its price and cost are; an item without a pack is a case of one unit.
    const ExactNumber units = PackRule::divisor(toLong(item(QStringLiteral("Pack"))));
    // A case deposit of 2.40 with a Pack of 24 gives 0.10 per unit.
    return money((ExactNumber::fromVariant(deposit) / units).toCurrency());
}

void LineAdder::checkFigures(double qty, Currency price, Currency salesTax) const
{
    const auto fits = [](double value) { return std::isfinite(value) && std::fabs(value) < MaxFigure; };
    // The item's full deposit is used here, times the quantity, not the per-unit share lineDeposit
    // gives a unit sale.
    const double deposit = Currency::fromVariant(item(QStringLiteral("DepositAmount"))).toDouble();
    const double extension = price.toDouble() * qty;
    // Absolute values are added so credits cannot offset: a running total of 9.9e12 plus an
    // extension of 2e11 gives 1.01e13 and throws.
    const double total = m_order.runningTotalDollars().toDouble() + std::fabs(extension) + std::fabs(deposit * qty) +
                         std::fabs(salesTax.toDouble());
    if (!fits(qty) || !fits(extension) || !fits(deposit * qty) || !fits(total))
        throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
}

LineAdder::Result LineAdder::tooLarge(Result result)
{
    // The result keeps the quantity already set and only changes its outcome.
    m_prompts.message(QuantityNotValidText, CreditsTitle, Prompts::Buttons::Ok, Prompts::Icon::Information);
    result.outcome = Outcome::TooLarge;
    return result;
}

void LineAdder::choosePromotion(db::Recordset &row, qint32 promoCode, qint32 salesCategory)
{
    // Without a chooser, code P changes nothing on the row.
    if (!m_chooser)
        return;
    const PromotionChoice choice = PromotionChoice::build(m_context.rstOpenPromo(), promoCode, salesCategory,
                                                          toLong(row.value(QStringLiteral("Promo_Number"))));
    const std::optional<int> chosen = m_chooser(choice);
    // A cancelled choice or an entry that is not a promotion leaves the row untouched.
    if (!chosen || !choice.isPromotion(*chosen))
        return;
    const qint64 number = choice.numbers[*chosen];
    db::Recordset &open = m_context.rstOpenPromo();
    const bool found = open.findFirst(
        [number](const db::Recordset &r) { return toLong(r.value(QStringLiteral("Item_Number"))) == number; });
    // Promo_Number is written even when the open-promotion lookup fails; Promotion is then empty.
    row.setValue(QStringLiteral("Promo_Number"), number);
    row.setValue(QStringLiteral("Promotion"), found ? toText(open.value(QStringLiteral("OpenPromotion"))) : QString());
}

LineAdder::Priced LineAdder::priceLine(double qty, const Request &request, LinePricing &line)
{
    const Options &options = m_context.state().options;
    OrderSettings &settings = m_context.settings();
    const qint32 salesCategory = qint32(toLong(item(QStringLiteral("Sales_Category"))));

    Priced priced;
    priced.level = toLong(item(QStringLiteral("I_Field02")));
    priced.sticks = ExactNumber::fromVariant(item(QStringLiteral("Cig_Sticks")));
    priced.pricedSticks = priced.sticks;
    priced.pack = ExactNumber::fromVariant(item(QStringLiteral("Pack")));

    // Steps in order: base or kit price, the VRD swap, a typed temp-item price, the level
    // adjustment, tax units, then taxes on the price reached.
    priceKitOrItem(qty, request.dChar, priced, line);

    // The VRD exchange: the cigarette line charges the list price and keeps the customer's price.
    if (settings.pricingOption == QLatin1String("VRD") && salesCategory == 1)
        std::swap(line.wsPrice, line.wsPrice2);
    // Runs after the VRD swap, so a typed temp-item price replaces both prices whatever the swap
    // did, rounded to money.
    if (request.tempItem && request.typed) {
        line.wsPrice = ExactNumber::fromVariant(request.typed->price).roundMoney();
        line.wsPrice2 = line.wsPrice;
    }

    // Mode 2 forces a cigarette line to CigaretteClass; mode 1 clears any level above 5 to 0.
    if (options.otpTaxMode == 2 && salesCategory == 1)
        priced.level = OtpCalculator::CigaretteClass;
    else if (options.otpTaxMode == 1 && priced.level > 5)
        priced.level = 0;

    const PricingItem pricingItem = m_pricing.currentItem();
    // The tax units go into the shared OTP state before addTaxes reads them.
    m_pricing.otp().taxunits = OtpCalculator::lineTaxUnits(pricingItem, request.dChar);

    addTaxes(request.dChar, priced, line);
    return priced;
}

void LineAdder::priceKitOrItem(double qty, const QString &dChar, Priced &priced, LinePricing &line)
{
    // Each price result is merged into `line` and its special use is kept; for a kit each
    // component's call overwrites wsPrice, which is why priceSum reads it right after.
    auto collect = [&priced, &line](const PriceResult &result) {
        line.take(result);
        if (result.specialUse)
            priced.specials.push_back(*result.specialUse);
    };
    collect(m_pricing.getPrice(qty, dChar, PriceRequest::Purpose::StoreLine));
    // Only items with promo code 3 are priced as kits.
    if (toLong(item(QStringLiteral("Cig_Promo_Code"))) != 3)
        return;

    // A kit: priced from its components that are used in pricing, each at its own quantity.
    const Currency kitListPrice = line.wsPrice2;
    const qint64 kitNumber = toLong(item(QStringLiteral("Item_Number")));
    std::vector<Component> components;
    db::Recordset &rows = m_context.rstInvComponents();
    for (bool more = rows.findFirst([kitNumber](const db::Recordset &r) {
             return toLong(r.value(QStringLiteral("Item_Number"))) == kitNumber;
         });
         more; more = rows.findNext([kitNumber](const db::Recordset &r) {
             return toLong(r.value(QStringLiteral("Item_Number"))) == kitNumber;
         })) {
        components.push_back({rows.value(QStringLiteral("Component_Number")),
                              ExactNumber::fromVariant(rows.value(QStringLiteral("Quantity"))),
                              toBool(rows.value(QStringLiteral("Use_In_Pricing")))});
    }

    if (!components.empty()) {
        ItemSource &items = m_context.itemSource();
        // The bookmark lets item() read the kit row again once the loop has moved the source.
        const db::Recordset::Bookmark kitRow = items.items().bookmark();
        // The kit's own sticks and pack are replaced by sums over its components.
        priced.sticks = priced.pricedSticks = priced.pack = ExactNumber();
        Currency priceSum;
        Currency costSum;
        for (const Component &component : components) {
            // A component that cannot be found shows a message and adds nothing to any sum.
            if (!items.findItem(toLong(component.number))) {
                m_prompts.message(componentMissingText(component.number), ComponentMissingTitle, Prompts::Buttons::Ok,
                                  Prompts::Icon::Information);
                continue;
            }
            const ExactNumber &q = component.quantity;
            const ExactNumber sticks = ExactNumber::fromVariant(item(QStringLiteral("Cig_Sticks")));
            priced.sticks += q * sticks;
            priced.pack += q * ExactNumber::fromVariant(item(QStringLiteral("Pack")));
            if (component.usedInPricing) {
                collect(m_pricing.getPrice(q.toDouble(), dChar, PriceRequest::Purpose::StoreLine));
                // Each component is rounded to cents before summing: 3 at 0.333 adds 1.00, not
                // 0.999.
                costSum += (q * ExactNumber(Currency::fromVariant(item(QStringLiteral("BaseCost"))))).roundMoney();
                priceSum += (q * ExactNumber(line.wsPrice)).roundMoney();
                priced.pricedSticks += q * sticks;
            }
        }
        items.items().setBookmark(kitRow);
        // If no component is used in pricing or found, price and cost become zero.
        line.wsPrice = priceSum;
        line.wsCost = costSum;
    }
    // Also runs for a plain item, where wsPrice2 is unchanged.
    line.wsPrice2 = kitListPrice;
}

void LineAdder::addTaxes(const QString &dChar, Priced &priced, LinePricing &line)
{
    const Options &options = m_context.state().options;
    OrderSettings &settings = m_context.settings();
    const db::Recordset &header = m_order.header();
    const qint64 taxCode = toLong(header.value(QStringLiteral("TaxCode")));
    const qint64 countyCode = toLong(header.value(QStringLiteral("countyCode")));
    const qint64 cityCode = toLong(header.value(QStringLiteral("cityCode")));

    if (options.otpTaxMode == 2) {
        // A level of 0 adds no OTP tax and leaves the settings flags as they were.
        if (priced.level == 0)
            return;
        // From the first such line on, the taxes go into price and cost until the screen reloads.
        settings.addTaxPrice = true;
        settings.addTaxCost = true;
        // The OTP amounts go into price and list price, and their cost total into the cost.
        line.otp = m_pricing.otpTaxes(priced.level, OtpLine{dChar, line.wsPrice, line.wsNet, line.wsBase});
        const Currency amounts = line.otp.amountTotal();
        line.wsCost += line.otp.costTotal();
        line.wsPrice += amounts;
        line.wsPrice2 += amounts;
        return;
    }

    // The tax-rate rows of the state, county and city, in this order.
    LineTaxes::Line facts;
    facts.salesCategory = qint32(toLong(item(QStringLiteral("Sales_Category"))));
    facts.level = priced.level;
    facts.sticks = priced.sticks;
    facts.pricedSticks = priced.pricedSticks;
    facts.unitOunces = ExactNumber::fromVariant(item(QStringLiteral("UnitOunces")));
    facts.pack = qint32(toLong(item(QStringLiteral("Pack"))));
    facts.addTaxPrice = settings.addTaxPrice;
    facts.addTaxCost = settings.addTaxCost;

    OtpState &otp = m_pricing.otp();
    LineTaxes::Amounts amounts{line.wsPrice, line.wsCost,     line.wsNet,       line.wsBase,
                               otp.taxunits, otp.myOtherRate, otp.myOtherOption};
    struct Level {
        db::Recordset &rates;
        qint64 code;
        bool taxFree;
    };
    const Level levels[] = {{m_context.rstTaxrates(), taxCode, settings.taxFreeState != 0},
                            {m_context.rstTaxratesCounty(), countyCode, settings.taxFreeCounty != 0},
                            {m_context.rstTaxratesCity(), cityCode, settings.taxFreeCity}};
    // Each level is applied to the amounts as the previous level left them; a closed table or a
    // code with no row skips that level.
    for (const Level &level : levels) {
        const qint64 code = level.code;
        auto ofCode = [code](const db::Recordset &r) { return toLong(r.value(QStringLiteral("TaxCode"))) == code; };
        if (!level.rates.isOpen() || !level.rates.findFirst(ofCode))
            continue;
        LineTaxes::addLevelTaxes(LineTaxes::LevelRates::read(level.rates, priced.level), level.taxFree, facts, amounts);
    }
    // Results go back into the line and into the shared OTP state, where later lines read them.
    line.wsPrice = amounts.wsPrice;
    line.wsCost = amounts.wsCost;
    otp.taxunits = amounts.taxunits;
    otp.myOtherRate = amounts.myOtherRate;
    otp.myOtherOption = amounts.myOtherOption;
}

} // namespace tarvonel
