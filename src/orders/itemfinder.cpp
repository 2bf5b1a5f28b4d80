/*
 * Resolves the text of the order screen's item box to an item by moving the shared ItemSource with
 * findFirst, so the caller reads the found item from that source afterwards. getItem rejects
 * non-numeric and zero entries. It then tries Item_Number and upc_number for short entries or the
 * scanner-cut code for long ones, and after that the case and retail UPC fields as SharedState's
 * options allow. altItem queries Inventory through the database without moving the item source,
 * and tells the caller which lookup to continue with.
 */
#include "orders/itemfinder.h"

#include "orders/itemsource.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

namespace tarvonel {

const QString ItemFinder::NotValidText =
    QStringLiteral("The data entered for Item Number is not valid.  Please correct and retry.");
const QString ItemFinder::NonNumericTitle = QStringLiteral("ENTER ITEM: Non-Numeric Entry");
const QString ItemFinder::ZeroEntryTitle = QStringLiteral("ENTER ITEM: Zero Entry Not Allowed");
const QString ItemFinder::NotFoundText = QStringLiteral("This item number was not found.");
const QString ItemFinder::NotFoundTitle = QStringLiteral("Invalid Item Number");

namespace {

// A code compared as the number it is, so that leading zeros of a scanned code do not matter.
QVariant codeValue(const QString &code)
{
    // A non-numeric code is bound as text and matches only the same characters; "00123" binds as
    // 123.
    if (conv::isNumeric(code))
        return conv::toDouble(code);
    return code;
}

} // namespace

ItemFinder::ItemFinder(db::Database &db, ItemSource &items, const SharedState &state)
    : m_db(db)
    , m_items(items)
    , m_state(state)
{
}

QString ItemFinder::scannerCut(const QString &code, int checkDigitMode)
{
    // Codes of 10 characters or fewer come back unchanged in every mode.
    if (code.size() <= 10)
        return code;
    switch (checkDigitMode) {
    case 0:
        return code.right(10);
    case 1:
        // For "123456789012", mode 1 drops the last digit to "12345678901" and keeps "2345678901";
        // mode 0 would keep "3456789012".
        return code.left(code.size() - 1).right(10);
    default:
        return code;
    }
}

bool ItemFinder::findCode(const QString &field, const QString &code)
{
    // The field name is quoted as an identifier while the code is bound, and a miss leaves the
    // item source on its previous item.
    return m_items.findFirst(db::Database::quoteIdentifier(field) + QStringLiteral(" = ?"), {codeValue(code)});
}

ItemFinder::Result ItemFinder::getItem(const QString &typed)
{
    if (!conv::isNumeric(typed))
        return Result::NonNumeric;
    // "0" and "0.00" both land here, after the numeric test has passed.
    if (Currency::fromVariant(typed).isZero())
        return Result::ZeroEntry;

    // The cut is used only by the UPC searches below; the length test that follows counts the text
    // as typed.
    const QString cut = scannerCut(typed.trimmed(), m_state.checkDigitMode);
    bool found = false;
    if (typed.size() <= 6) {
        const qint64 number = conv::toLong(typed);
        // For "42", item number 42 is tried first, then a UPC stored as 42.
        found = m_items.findFirst(QStringLiteral("Item_Number = ?"), {number}) ||
                m_items.findFirst(QStringLiteral("upc_number = ?"), {number});
    } else {
        found = findCode(QStringLiteral("upc_number"), cut);
    }
    // The case and retail UPC searches each run only when every search before them has missed.
    if (!found && m_state.options.searchCaseUpc)
        found = findCode(QStringLiteral("caseUPC"), cut);
    if (!found && m_state.options.searchRetailUpc)
        found = findCode(QStringLiteral("retailUPC"), cut);
    return found ? Result::Found : Result::NotFound;
}

ItemFinder::Alternate ItemFinder::altItem(const QString &text)
{
    // Starts as Description with itemNumber 0, which is what every path that sets nothing returns.
    Alternate result;
    // COALESCE counts a Null i_inactive as active.
    db::Recordset byCode = m_db.openSnapshot(
        QStringLiteral("SELECT Item_Number FROM Inventory WHERE AltDesc = ? AND COALESCE(i_inactive, 0) = 0 AND "
                       "vendor_itemnumber <> 99 LIMIT 1"),
        {text});
    if (!byCode.eof()) {
        result.kind = Alternate::Kind::Found;
        result.itemNumber = conv::toLong(byCode.value(0));
        return result;
    }
    // A text that is not an alternate code and not numeric goes to the description lookup.
    if (!conv::isNumeric(text))
        return result; // the description lookup
    // Longer numbers are handed back as UPCs without a query here.
    if (text.size() > 6) {
        result.kind = Alternate::Kind::Upc;
        return result;
    }
    // This query filters only on the item number, with no active or vendor condition.
    db::Recordset byNumber = m_db.openSnapshot(
        QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = ? LIMIT 1"), {conv::toLong(text)});
    // A miss leaves the kind at Description.
    if (!byNumber.eof()) {
        result.kind = Alternate::Kind::Found;
        result.itemNumber = conv::toLong(byNumber.value(0));
    }
    return result;
}

} // namespace tarvonel
