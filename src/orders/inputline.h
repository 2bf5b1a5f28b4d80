#pragma once

#include "orders/lineadder.h"

#include <QString>

namespace tarvonel {

class OrderContext;
class OpenOrder;
class Prompts;

// The order screen's item input line without its widgets: its two stages (an item, then its
// quantity), the item it holds, the code letters of the typed quantity, and the add of that item
// with the text typed for it. Only this add carries typed text; every other way of adding a line
// goes to LineAdder without it.
class InputLine {
public:
    // What the line's boxes show for the item it holds.
    struct Shown {
        QString itemNumber;
        QString size;
        QString description;
        QString pack;              // shown in the price box
        bool categoryItem = false; // size, description and price are typed (tempItemFlag)
        bool unitPricing = false;  // unit-verify on and the item sells by the unit
    };

    enum class Outcome {
        InvalidPrice,    // a category item's typed price is no number: nothing added, stage kept
        InvalidQuantity, // the quantity is no number: nothing added, stage kept
        Added,           // the line was stored, new or merged
        Refused,         // the add refused the line with its message: nothing stored
    };

    struct Result {
        Outcome outcome = Outcome::Added;
        QString quantityText; // the quantity box after the codes were taken off (stage kept)
        LineAdder::Result line;
    };

    InputLine(OrderContext &context, OpenOrder &order, LineAdder &adder, Prompts &prompts);

    // The item stage found the item at the item source's current row: the line holds it and is
    // in the quantity stage.
    Shown hold();
    // Back to the item stage, holding nothing.
    void clear();

    // OK in the quantity stage: the codes are taken off the quantity (an empty one is 1), a
    // category item's price and the quantity are checked, and the held item is added with the
    // boxes' texts. The stage is left as it was; the caller clears the line after an add.
    Result addHeld(const QString &quantityText, const LineAdder::TypedText &typed, bool mergeIntoExisting);
    // "Auto Scan Qty = 1": the held item added at once with quantity 1 and no code letters.
    LineAdder::Result addHeldOne(const LineAdder::TypedText &typed, bool mergeIntoExisting);

    // The quantity stage's code letters, taken on OK: splits them off the typed quantity into the
    // codes the held item is added with, dropping a unit code the item cannot take (with its
    // message). Returns the quantity text left.
    QString delCodeTest(const QString &quantityText);

    qint64 heldItem() const { return m_item; }

    bool itemSelect = false;   // the quantity stage: an item is held
    bool tempItemFlag = false; // the item held is a category item

    static const QString InvalidPriceTitle;
    static const QString InvalidQuantityTitle;

private:
    LineAdder::Result addHeldItem(const QVariant &quantity, const LineAdder::TypedText &typed, bool merge);

    OrderContext &m_context;
    OpenOrder &m_order;
    LineAdder &m_adder;
    Prompts &m_prompts;
    qint64 m_item = 0;
    QString m_dChar; // the code letters of the quantity typed (delCodeTest)
    QString m_dChar2;
};

} // namespace tarvonel
