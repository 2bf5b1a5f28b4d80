/*
 * Fills the sales-category tables. loadItemList clears the category items, then reads each entry
 * of the item-list file through parseItemEntry. loadTaxRates copies non-zero rates from
 * Sales_Categories into the rate table without clearing it first, so rates from an earlier load
 * remain. isCategoryItem then answers lookups against the loaded items.
 */
#include "orders/categorytables.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/filenames.h"
#include "platform/valueconversions.h"
#include "shared/delimitedreader.h"

#include <QFileInfo>

namespace tarvonel {

namespace {

bool allDigits(const QString &text)
{
    // An empty part has no digits, so a blank category or item is refused instead of being read as
    // 0.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // Only ASCII digits pass, so a sign, space or decimal point is refused and toInt below
        // only sees plain digits.
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

bool CategoryTables::parseItemEntry(const QString &entry, int &category, qint32 &item)
{
    const QString text = entry.trimmed();
    // Three to eight characters leaves two for the category and one to six item digits, e.g.
    // "0512345" gives category 5 and item 12345.
    if (text.size() < 3 || text.size() > 8)
        return false;
    const QString categoryText = text.left(2);
    const QString itemText = text.mid(2);
    if (!allDigits(categoryText) || !allDigits(itemText))
        return false;
    const int c = categoryText.toInt();
    // "00" and "13" and above are refused here.
    if (c < 1 || c > 12)
        return false;
    category = c;
    item = itemText.toInt();
    return true;
}

void CategoryTables::loadItemList(const QString &dataPath)
{
    categoryItems.fill(0);
    const QString path = FileNames::resolve(dataPath, QStringLiteral("tmpitems.txt"));
    if (!QFileInfo(path).isFile())
        return;
    DelimitedReader reader = DelimitedReader::fromFile(path);
    QString entry;
    while (reader.next(entry)) {
        int category = 0;
        qint32 item = 0;
        // A later entry for the same category overwrites an earlier one.
        if (parseItemEntry(entry, category, item))
            categoryItems[category] = item;
    }
}

void CategoryTables::loadTaxRates(db::Database &db)
{
    db::Recordset rates =
        db.openRecordset(QStringLiteral("SELECT sales_category, category_taxrate FROM Sales_Categories"), {}, true);
    for (; !rates.eof(); rates.moveNext()) {
        const double rate = conv::toDouble(rates.value(QStringLiteral("category_taxrate")));
        const qint64 category = conv::toLong(rates.value(QStringLiteral("sales_category")));
        if (rate != 0.0 && category >= 0 && category < Size)
            categoryTaxRates[category] = rate;
    }
}

bool CategoryTables::isCategoryItem(qint64 item) const
{
    for (int c = 1; c < Size; ++c) {
        // The non-zero test keeps an item number of 0 from matching categories that have no item;
        // index 0 is never searched.
        if (categoryItems[c] != 0 && categoryItems[c] == item)
            return true;
    }
    return false;
}

} // namespace tarvonel
