/*
 * Builds the record selection's three pick lists from Sales_Categories, Price_Classes and Vendor,
 * each led by its "All" entry, and turns chosen positions back into a QuickSelection. load must
 * run before selection, which reads only the numbers stored with the entries. A position of 0, or
 * one outside its list, leaves that part of the QuickSelection at its default range.
 */
#include "orders/quickselectchoices.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

namespace {

qint32 number(const QVariant &value)
{
    return qint32(conv::toLong(value));
}

QString trimmed(const QVariant &value)
{
    return conv::toText(value).trimmed();
}

} // namespace

void QuickSelectChoices::load(db::Database &db)
{
    // Reassigning rather than appending lets load run again without duplicate entries, and keeps
    // "All" at position 0, where selection treats it as no filter.
    m_categories = {{QStringLiteral("All Sales Categories"), 0}};
    m_classes = {{QStringLiteral("All Price Classes"), 0}};
    m_vendors = {{QStringLiteral("All Vendors"), -1}};

    db::Recordset categories =
        db.openRecordset(QStringLiteral("SELECT * FROM Sales_Categories ORDER BY Sales_Category"), {}, true);
    for (; !categories.eof(); categories.moveNext()) {
        const QVariant value = categories.value(QStringLiteral("Sales_Category"));
        // Example: category 3 with description " Misc " reads "03 : Misc" and stores number 3.
        m_categories.append({conv::zeroPad(value, 2) + QStringLiteral(" : ") +
                                 trimmed(categories.value(QStringLiteral("Category_Desc"))),
                             number(value)});
    }

    db::Recordset classes =
        db.openRecordset(QStringLiteral("SELECT * FROM Price_Classes ORDER BY Price_Class"), {}, true);
    for (; !classes.eof(); classes.moveNext()) {
        const QVariant value = classes.value(QStringLiteral("Price_Class"));
        m_classes.append(
            {conv::zeroPad(value, 3) + QStringLiteral(" : ") + trimmed(classes.value(QStringLiteral("Class_Desc"))),
             number(value)});
    }

    db::Recordset vendors = db.openRecordset(
        QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description"), {}, true);
    for (; !vendors.eof(); vendors.moveNext()) {
        const QVariant value = vendors.value(QStringLiteral("Primary_Vendor"));
        m_vendors.append(
            {trimmed(vendors.value(QStringLiteral("V_Description"))) + QStringLiteral(" : ") + conv::zeroPad(value, 5),
             number(value)});
    }
}

QuickSelection QuickSelectChoices::selection(int category, int priceClass, int vendor, bool showHistory,
                                             bool onlyWithHistory) const
{
    QuickSelection s;
    // A single entry narrows the range to one value, so category entry "03 : ..." sets both catLow
    // and catHigh to 3.
    if (category > 0 && category < m_categories.size())
        s.catLow = s.catHigh = m_categories[category].number;
    if (priceClass > 0 && priceClass < m_classes.size())
        s.classLow = s.classHigh = m_classes[priceClass].number;
    if (vendor > 0 && vendor < m_vendors.size())
        s.vendor = m_vendors[vendor].number;
    s.showHistory = showHistory;
    // Without showHistory, onlyWithHistory is forced false, so equal choices compare equal however
    // the second box was left.
    s.onlyWithHistory = showHistory && onlyWithHistory;
    return s;
}

} // namespace tarvonel
