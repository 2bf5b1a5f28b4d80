/*
 * Checks and stores a correction of one order line. check turns the dialog's box texts into
 * numbers and refuses the first bad one, naming the box to fix. apply then works out price, cost,
 * sales tax, promotion and change flags and writes them to the Order_Detail row inside one
 * transaction. The text helpers return nothing instead of throwing, so a bad entry becomes a
 * Refusal rather than an error. Smaller helpers build the delivery-code list from the options,
 * format money, derive a cost-plus price and read an item's level price.
 */
#include "orders/orderlinechange.h"

#include "orders/lineadder.h"
#include "orders/linechangeflags.h"
#include "orders/linetaxes.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/valueconversions.h"
#include "shared/options.h"

#include <cmath>
#include <limits>

namespace tarvonel {

using conv::isNumeric;
using conv::toLong;
using conv::toText;

// This is the first entry of every delivery-code list; it stands for a Null Delivery_Code and is
// stored as Null.
const QString OrderLineChange::NoCode = QStringLiteral("None");

namespace {

const QString InvalidEntryTitle = QStringLiteral("Invalid Entry");

// The money value of a box's text, to 4 decimals; nullopt when it is not a number or too large.
std::optional<Currency> moneyOf(const QString &text)
{
    // fromString only sees text that isNumeric accepts; a conversion that throws or reports
    // failure becomes nullopt.
    if (!isNumeric(text))
        return std::nullopt;
    try {
        bool ok = false;
        const Currency value = Currency::fromString(text, &ok);
        return ok ? std::optional<Currency>(value) : std::nullopt;
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// A whole number of a box's text (halves to even); nullopt when it is not a number or too large.
std::optional<qint64> wholeOf(const QString &text)
{
    if (!isNumeric(text))
        return std::nullopt;
    try {
        const qint64 value = toLong(text);
        // toLong can return more than 32 bits, so a value beyond qint32 is refused here:
        // 3000000000 gives nullopt.
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return value;
    } catch (const AppError &) {
        return std::nullopt;
    }
}

// A quantity or amount a line can hold (LineAdder's limit).
bool fits(double value)
{
    // NaN and infinity fail isfinite, so an overflowing product in check is refused instead of
    // being compared.
    return std::isfinite(value) && std::fabs(value) < LineAdder::MaxFigure;
}

Currency absolute(Currency value)
{
    return value < Currency() ? -value : value;
}

} // namespace

OrderLineChange::OrderLineChange(OrderContext &context, const Options &options) : m_context(context), m_options(options)
{
}

QStringList OrderLineChange::deliveryCodes() const
{
    // None, D and M are always offered; F and N are appended, in that order, only when the options
    // allow free goods or no-charge lines.
    QStringList codes{NoCode, QStringLiteral("D"), QStringLiteral("M")};
    if (m_options.allowFree)
        codes << QStringLiteral("F");
    if (m_options.allowNoCharge)
        codes << QStringLiteral("N");
    return codes;
}

int OrderLineChange::deliveryCodeIndex(const QStringList &codes, const QVariant &code)
{
    const QString letter = toText(code);
    // Null, empty and None all select index 0. A code missing from the list, such as F when free
    // goods are off, also falls back to 0 because indexOf gives -1.
    if (code.isNull() || letter.isEmpty() || letter == NoCode)
        return 0;
    const int index = int(codes.indexOf(letter));
    return index > 0 ? index : 0;
}

bool OrderLineChange::isUnitSale(const QVariant &code)
{
    return !code.isNull() && toText(code) == QLatin1String("U");
}

PromotionChoice OrderLineChange::promotionChoice(const OrderLine &line) const
{
    return PromotionChoice::build(m_context.rstOpenPromo(), line.promoCode, line.salesCategory, line.promoNumber);
}

bool OrderLineChange::priceLocked(qint32 salesCategory) const
{
    // hostOverride is indexed by sales category; a category outside its range, negative ones
    // included, is never locked.
    return salesCategory >= 0 && salesCategory < qint32(m_options.hostOverride.size()) &&
           m_options.hostOverride[size_t(salesCategory)];
}

QString OrderLineChange::roundedText(const QString &text)
{
    // A typo or a number out of range stays as typed, so that OK refuses it.
    const std::optional<Currency> value = moneyOf(text);
    if (!value || !fits(value->toDouble()))
        return text;
    return toText(QVariant::fromValue(value->roundedToCents()));
}

QString OrderLineChange::priceText(Currency value)
{
    return OpenOrder::dotZeroZero(value);
}

QString OrderLineChange::dollarText(Currency value)
{
    const QString text = QStringLiteral("$") + OpenOrder::dotZeroZero(absolute(value));
    // The sign is judged on the value rounded to cents, so -0.004, which shows as $0.00, carries
    // no minus sign.
    return value.roundedToCents() < Currency() ? QStringLiteral("-") + text : text;
}

std::optional<Currency> OrderLineChange::costPlusPrice(Currency baseCost, const QString &percent, Refusal *refusal)
{
    if (!isNumeric(percent)) {
        if (refusal)
            *refusal = {QStringLiteral("Non-Numeric Cost Plus %"), InvalidEntryTitle, Box::Price};
        return std::nullopt;
    }
    // The percent becomes a fraction without its sign, so 25 and -25 both give 0.25.
    const ExactNumber p = (ExactNumber::fromVariant(percent) / ExactNumber(100)).abs();
    if (p == ExactNumber(1)) {
        // Nothing to divide by: no price can carry a margin of all of it.
        if (refusal)
            *refusal = {QStringLiteral("Cost Plus % must not be 100"), InvalidEntryTitle, Box::Price};
        return std::nullopt;
    }
    // Price = cost / (1 - p). For example cost 3.00 at 25 gives 3.00 / 0.75 = 4.00, a margin of
    // 25% of the price.
    return (ExactNumber(baseCost) / (ExactNumber(1) - p)).roundMoney();
}

std::optional<Currency> OrderLineChange::levelPrice(qint64 itemNumber, int level) const
{
    // Only levels 1 to 4 exist, as the columns Price1 to Price4. Any other level, or an item not
    // in Inventory, gives nullopt.
    if (level < 1 || level > 4)
        return std::nullopt;
    db::Recordset row = m_context.myDb().openRecordset(
        QStringLiteral("SELECT Item_Number, Price1, Price2, Price3, Price4 FROM Inventory WHERE Item_Number = ?"),
        {itemNumber}, true);
    if (row.eof())
        return std::nullopt;
    return Currency::fromVariant(row.value(QStringLiteral("Price%1").arg(level)));
}

std::optional<OrderLineChange::Refusal> OrderLineChange::check(const Entry &entry) const
{
    auto invalid = [](const char *what, Box box) {
        return Refusal{QStringLiteral("Invalid Data:  ") + QLatin1String(what), InvalidEntryTitle, box};
    };
    // The checks run in this order and the first failure wins, so the refusal names one box at a
    // time. Quantity is checked before price because the extension check below needs both.
    if (!isNumeric(entry.quantity) || !fits(conv::toDouble(entry.quantity)))
        return invalid("Quantity Ordered", Box::Quantity);
    const std::optional<Currency> price = moneyOf(entry.price);
    if (!price || !fits(price->toDouble()))
        return invalid("Price", Box::Price);
    // The line's extension must be held as well.
    if (!fits(price->toDouble() * conv::toDouble(entry.quantity)))
        return invalid("Quantity Ordered", Box::Quantity);
    const std::optional<Currency> discounted = moneyOf(entry.discountedPrice);
    if (!discounted || !fits(discounted->toDouble()))
        return invalid("Cigarette Discounted Price", Box::DiscountedPrice);
    if (!wholeOf(entry.pack))
        return invalid("Pack", Box::Pack);
    // A negative quantity is a credit; it is refused unless the options allow credits.
    if (conv::toDouble(entry.quantity) < 0 && !m_options.allowCredits)
        return invalid("Credits Not Authorized", Box::Quantity);
    // A blank or non-numeric cost counts as 0, so it never blocks a price; the cost box is not
    // otherwise refused.
    const Currency cost = moneyOf(entry.cost).value_or(Currency());
    // The comparison is by size, ignoring signs: price -2.00 against cost 3.00 compares 2.00 with
    // 3.00, and it is refused unless below-cost pricing is allowed.
    if (!m_options.allowBelowCost && absolute(*price) < absolute(cost))
        return Refusal{QStringLiteral("Price Lower Than Cost Not Authorized"), QStringLiteral("Pricing Not Allowed"),
                       Box::Price};
    return std::nullopt;
}

qint64 OrderLineChange::apply(const OrderLine &line, const Entry &entry, double headerTaxRate)
{
    // apply runs check again and throws if it refuses, so callers must check and show the refusal
    // first. From here on, the values of moneyOf and wholeOf that check proved present are taken
    // without testing.
    if (check(entry))
        throw AppError(AppError::Generic, QStringLiteral("The line change was not checked."));

    // Prices and cost are stored without sign; only the quantity keeps a minus.
    Currency price = absolute(*moneyOf(entry.price));
    Currency discounted = absolute(*moneyOf(entry.discountedPrice));
    Currency cost = absolute(moneyOf(entry.cost).value_or(Currency()));
    // Free goods carry neither price nor cost; a no-charge line keeps its cost.
    if (entry.deliveryCode == QLatin1String("F")) {
        price = discounted = cost = Currency();
    } else if (entry.deliveryCode == QLatin1String("N")) {
        price = discounted = Currency();
    }
    // The same quantity is stored both as ordered and as shipped.
    const double quantity = conv::toDouble(entry.quantity);
    const qint64 pack = *wholeOf(entry.pack);

    Currency salesTax;
    // A line that is not taxable stores a default Currency as its tax. A taxable one extends, over
    // price and quantity, the rate that LineTaxes picks from the header rate, the default rate and
    // the line's category rate. The price used is the one after the F/N zeroing.
    if (entry.taxable) {
        const CategoryTables &tables = m_context.tables();
        salesTax = LineTaxes::extendSalesTax(
            price, quantity,
            LineTaxes::salesTaxRate(headerTaxRate, tables.defaultTaxRate, tables.categoryTaxRates, line.salesCategory));
    }

    // The promotion: a chosen open promotion with its text refreshed; else the item's own promotion
    // text for a promotion item or a kit; else none.
    qint64 promoNumber = 0;
    QString promotion;
    auto itemIs = [](qint64 number) {
        return [number](const db::Recordset &r) { return toLong(r.value(QStringLiteral("Item_Number"))) == number; };
    };
    // Any promotion text other than N/A, None or empty names an open promotion by its first six
    // characters, read as a number.
    if (entry.promotion != QLatin1String("N/A") && entry.promotion != QLatin1String("None") &&
        !entry.promotion.isEmpty()) {
        promoNumber = toLong(entry.promotion.left(6));
        // When no open promotion has that number, promoNumber is still stored, with an empty
        // promotion text.
        if (m_context.rstOpenPromo().findFirst(itemIs(promoNumber)))
            promotion = toText(m_context.rstOpenPromo().value(QStringLiteral("OpenPromotion")));
    } else if (line.promoCode == 2 || line.promoCode == 3) {
        if (m_context.rstInvPromo().findFirst(itemIs(line.itemNumber)))
            promotion = toText(m_context.rstInvPromo().value(QStringLiteral("Promotion")));
    }

    // The flags start from the Location as read. Each field that differs from the read line is
    // marked through LineChangeFlags::set. Price is compared after the F/N zeroing, so making a
    // priced line free marks a price change.
    qint64 location = line.location;
    if (price != line.price)
        location = LineChangeFlags::set(location, LineChangeFlags::Price);
    if (entry.description != line.description)
        location = LineChangeFlags::set(location, LineChangeFlags::Description);
    if (entry.size != line.size)
        location = LineChangeFlags::set(location, LineChangeFlags::Size);
    if (pack != line.pack)
        location = LineChangeFlags::set(location, LineChangeFlags::Pack);

    db::Database &db = m_context.myDb();
    // The row is read again inside the transaction instead of being taken from the OrderLine; a
    // line deleted since it was read throws NoCurrentRecord.
    db::Transaction transaction(db);
    db::Recordset row =
        db.openRecordset(QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?"),
                         {line.orderNumber, line.lineNumber});
    if (row.eof())
        throw AppError(AppError::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Order_Detail"));
    row.edit();
    row.setValue(QStringLiteral("Taxable"), entry.taxable);
    row.setValue(QStringLiteral("Sales_Tax"), salesTax.toVariant());
    row.setValue(QStringLiteral("Price"), price.toVariant());
    row.setValue(QStringLiteral("Price_Reference"), discounted.toVariant());
    row.setValue(QStringLiteral("Cost"), cost.toVariant());
    row.setValue(QStringLiteral("Description"), entry.description);
    row.setValue(QStringLiteral("Size"), entry.size);
    row.setValue(QStringLiteral("Pack"), pack);
    row.setValue(QStringLiteral("Quantity_Ordered"), quantity);
    row.setValue(QStringLiteral("Quantity_Shipped"), quantity);
    // None or an empty code is stored as Null, which deliveryCodeIndex reads back as None.
    row.setValue(QStringLiteral("Delivery_Code"), entry.deliveryCode == NoCode || entry.deliveryCode.isEmpty()
                                                      ? QVariant()
                                                      : QVariant(entry.deliveryCode));
    row.setValue(QStringLiteral("Promo_Number"), promoNumber);
    row.setValue(QStringLiteral("Promotion"), promotion);
    row.setValue(QStringLiteral("Location"), location);
    row.update();
    transaction.commit();
    // The result is the Location value as it was stored, flags included.
    return location;
}

} // namespace tarvonel
