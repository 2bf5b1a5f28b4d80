#pragma once

#include "orders/linepricing.h"
#include "orders/linetaxes.h"
#include "platform/exactnumber.h"
#include "pricing/specialuse.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace tarvonel {

namespace db {
class Recordset;
}
class OpenOrder;
class OrderContext;
class OrderPricing;
class Prompts;
struct PromotionChoice;

// Adds the item a request names to the open order: merges it into the item's line or writes a
// new line with the item's data, its delivery code, price, tobacco taxes and sales tax, all in
// one transaction together with the units it takes from a limited special. The line is priced
// into figures of its own, returned with the result; the line codes come with the request. Only
// a plain quantity (no code letters) merges, and only into a line without a delivery code; a
// line whose figures could not be held is refused before anything is stored.
class LineAdder {
public:
    enum class Outcome {
        Added,         // a new line was stored
        Merged,        // the quantity went into the item's line
        CreditRefused, // a negative quantity without credits: nothing stored
        BrokenCarton,  // a unit sale of a cigarette item: nothing stored
        TooLarge,      // the quantity, an amount of the line or the order's total cannot be held
    };

    // The largest magnitude of a line's quantity and of every amount of the line and the order:
    // 13 digits before the point, so that cents stay exact wherever amounts are computed.
    static constexpr double MaxFigure = 1e13;

    // What the input line shows while it holds the item.
    struct TypedText {
        QString description; // lblDescription
        QString size;        // lblSize
        QString price;       // OinputPrice: the typed price of a category item
    };

    struct Request {
        qint64 itemNumber = 0;          // the item added (Inventory's Item_Number)
        QVariant quantity;              // may be negative or fractional
        QString dChar;                  // delivery code letter ("" none, "U" a unit sale, ...)
        QString dChar2;                 // the last two characters of the quantity entry
        bool mergeIntoExisting = false; // "Add to Existing Line Item" is checked
        bool tempItem = false;          // a category item whose description, size and price are typed
        std::optional<TypedText> typed; // set when the input line holds the item
    };

    struct Result {
        Outcome outcome = Outcome::Added;
        qint32 lineNumber = 0; // the line stored
        double quantity = 0;   // the quantity after the case conversion (code C)
        LinePricing figures;   // a new line's priced figures as stored (price, cost, taxes ...)
        bool stored() const { return outcome == Outcome::Added || outcome == Outcome::Merged; }
    };

    // Asked for a line entered with the code P: the entry chosen, or nullopt when cancelled.
    using PromotionChooser = std::function<std::optional<int>(const PromotionChoice &)>;

    LineAdder(OrderContext &context, OpenOrder &order, OrderPricing &pricing, Prompts &prompts);

    void setPromotionChooser(PromotionChooser chooser) { m_chooser = std::move(chooser); }

    // The open order it adds to, in its context, and the pricing of its lines.
    OrderContext &context() { return m_context; }
    OpenOrder &order() { return m_order; }
    OrderPricing &pricing() { return m_pricing; }

    // The adder positions the item source on the request's item itself (an item that is not
    // there is error 3021, with nothing stored or marked). Refusals show their message and store
    // nothing; any error rolls the whole add back (no line, no special's units, lastLine as it
    // was) and reaches the caller. An add that returns, stored or refused, marks the open order
    // changed since its last invoice (invoiceChanges). A stored line is announced by the open
    // order (lineStored, totalsChanged).
    Result addNewItem(const Request &request);
    // A quantity typed with its code letters in an entry window's grid (quick entry, the customer
    // product list): the codes split off and the item added by its number; a quantity that is
    // not a number is added as 0 after its message naming the item. The add marks the open order
    // changed as addNewItem does. None, with nothing added or marked, when the item is
    // not there.
    std::optional<Result> addTypedItem(qint64 itemNumber, const QString &description, const QString &typed,
                                       bool mergeIntoExisting);

    // The statement of the open order's lines in the grid's order; "?" is the order number.
    static QString linesSql(bool sortByLine);
    // The statement a new line of the order is added through: it holds none of the order's lines.
    static QString newLineSql();

    static const QString QuantityNotValidText;
    static const QString CreditsText;
    static const QString CreditsTitle;
    static const QString BrokenCartonText;
    static const QString BrokenCartonTitle;
    static const QString NoChargeText;
    static const QString FreeText;
    static const QString PricingNotAllowedTitle;
    static QString componentMissingText(const QVariant &componentNumber);
    static const QString ComponentMissingTitle;

private:
    // The add itself, announced by addNewItem.
    Result store(const Request &request);
    // Positions the item source on the item (unless it stands there); error 3021 when it is not
    // there.
    void positionOn(qint64 itemNumber);
    // What pricing hands back besides the line figures.
    struct Priced {
        qint64 level = 0;
        ExactNumber sticks;
        ExactNumber pricedSticks;
        ExactNumber pack;
        std::vector<SpecialUse> specials;
    };

    // The refusal of a line before anything is stored (with its message), or none.
    std::optional<Outcome> refusal(const Request &request, double qty);
    // Positions `lines` on the item's first line without a delivery code; false when none.
    static bool findMergeLine(db::Recordset &lines, qint64 itemNumber);
    // Adds the quantity to the line at `lines`; its number.
    qint32 mergeInto(db::Recordset &lines, double qty);
    // The new row's item fields, description and size; the Location of an edited description
    // (100, else 0).
    qint64 writeItemFields(db::Recordset &lines, const Request &request, qint64 itemNumber, LinePricing &line);
    // The new row's quantities, cases converted to units (code C); the quantity stored.
    double writeQuantity(db::Recordset &lines, const Request &request, double qty);
    void writePricedFields(db::Recordset &lines, const Priced &priced, const LinePricing &line);
    // The new row's delivery code from the request's letters; true when the line is marked taxable.
    bool writeDeliveryCode(db::Recordset &lines, const Request &request, qint32 promoCode, qint32 salesCategory,
                           LinePricing &line);
    QVariant item(const QString &field) const;
    // The sales-tax facts of the current item on the open order, for a line of this price and
    // quantity with this taxable mark.
    LineTaxes::SalesTaxInput taxInput(bool marked, qint32 salesCategory, Currency price, double qty) const;
    // The new line's DepositAmount (per unit of its quantity) for the item and code letter.
    QVariant lineDeposit(const QString &dChar) const;
    // Throws an overflow error when the line's figures, or the order's total with them, could not
    // be held.
    void checkFigures(double qty, Currency price, Currency salesTax) const;
    Result tooLarge(Result result);
    // The line's price and taxes into `line`, which holds the item's cost bases.
    Priced priceLine(double qty, const Request &request, LinePricing &line);
    void priceKitOrItem(double qty, const QString &dChar, Priced &priced, LinePricing &line);
    void addTaxes(const QString &dChar, Priced &priced, LinePricing &line);
    QString promotionOf(qint64 itemNumber);
    void choosePromotion(db::Recordset &row, qint32 promoCode, qint32 salesCategory);

    OrderContext &m_context;
    OpenOrder &m_order;
    OrderPricing &m_pricing;
    Prompts &m_prompts;
    PromotionChooser m_chooser;
};

} // namespace tarvonel
