/*
 * Backs the customer product list. getSelections turns the chosen list rows and the typed
 * description into a Selection, and selectSql turns that into one Inventory query shared by the
 * grid's key query, priceCalc and typedRows, so all three see the same rows in the same order.
 * priceCalc prices each listed item and keeps it with a quantity in m_rows by Inventory rowid.
 * setOrderQuantity, typedRows and clearOrderQuantity work only on that map and never write
 * Inventory. typedRows returns only rows that priceCalc priced.
 */
#include "customers/customerproductlist.h"

#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderpricing.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/exactnumber.h"
#include "platform/valueconversions.h"
#include "pricing/otpline.h"
#include "shared/sharedstate.h"

namespace tarvonel {

namespace {

// The category and class lists carry a "Select ..." row before the choices' own rows.
constexpr int LeadingRows = 1;

// Returns the entry texts in list order, led by first when it is given; the vendor list passes
// none, so its row numbers index vendors directly.
QStringList texts(const QList<QuickSelectChoices::Entry> &entries, const QString &first = {})
{
    QStringList out;
    if (!first.isEmpty())
        out << first;
    for (const QuickSelectChoices::Entry &entry : entries)
        out << entry.text;
    return out;
}

// The low and high end of a range chosen in a list with a "Select ..." row: that row and the
// "All ..." row give the whole range, any other row the number it shows.
std::pair<qint32, qint32> range(const QList<QuickSelectChoices::Entry> &entries, int row, qint32 all)
{
    // Row 1, the "All ..." entry, maps to entry 0 and so to the whole range, as the "Select" row 0
    // does; a row past the list's end does too. Row 3 selects entries[2]'s number as both ends.
    const int entry = row - LeadingRows;
    if (entry <= 0 || entry >= entries.size())
        return {1, all};
    return {entries[entry].number, entries[entry].number};
}

bool hasDescription(const QString &description)
{
    // A description of only blanks or "*" counts as none; getSelections and selectSql both use
    // this test.
    const QString text = description.trimmed();
    return !text.isEmpty() && text != QLatin1String("*");
}

} // namespace

const QString CustomerProductList::SelectCategoryText = QStringLiteral("Select Sales Category");
const QString CustomerProductList::SelectClassText = QStringLiteral("Select Price Class");
const QString CustomerProductList::NoSelectionText =
    QStringLiteral("Please make at least one selection (Sales Category, Price Class, Description)");
const QString CustomerProductList::NoSelectionTitle = QStringLiteral("Record Select");

CustomerProductList::CustomerProductList(OrderContext &context, OpenOrder &order, OrderPricing &pricing)
    : m_context(context)
    , m_order(order)
    , m_pricing(pricing)
{
}

void CustomerProductList::loadChoices()
{
    m_choices.load(m_context.myDb());
}

QStringList CustomerProductList::categoryTexts() const
{
    return texts(m_choices.categories(), SelectCategoryText);
}

QStringList CustomerProductList::classTexts() const
{
    return texts(m_choices.classes(), SelectClassText);
}

QStringList CustomerProductList::vendorTexts() const
{
    return texts(m_choices.vendors());
}

CustomerProductList::Selections CustomerProductList::getSelections(const Controls &controls, bool bySortNumber) const
{
    Selections out;
    out.controls = controls;
    // Row 0 is the "Select ..." row, so nothing chosen and no description leaves valid false and
    // the controls as given.
    if (controls.categoryRow == 0 && controls.classRow == 0 && !hasDescription(controls.description))
        return out;

    out.valid = true;
    Selection &s = out.selection;
    s.bySortNumber = bySortNumber;
    const auto &vendors = m_choices.vendors();
    // Vendor row 0 is "All Vendors" and gives -1; a row out of range also gives -1.
    s.vendor = controls.vendorRow > 0 && controls.vendorRow < vendors.size() ? vendors[controls.vendorRow].number : -1;
    if (hasDescription(controls.description))
        s.description = controls.description.trimmed();
    // The whole ranges are categories 1 to 12 and classes 1 to 999.
    std::tie(s.cat1, s.cat2) = range(m_choices.categories(), controls.categoryRow, 12);
    std::tie(s.class1, s.class2) = range(m_choices.classes(), controls.classRow, 999);
    // The "Select ..." rows move to "All ...".
    if (controls.categoryRow == 0)
        out.controls.categoryRow = 1;
    if (controls.classRow == 0)
        out.controls.classRow = 1;
    return out;
}

QString CustomerProductList::selectSql(const QString &fields, const Selection &selection, QVariantList &params)
{
    // A Null heading flag is no heading.
    QString sql = QStringLiteral("SELECT %1 FROM Inventory WHERE COALESCE(HeadingFlag, 0) = 0"
                                 " AND Price_Class >= ? AND Price_Class <= ?"
                                 " AND Sales_Category >= ? AND Sales_Category <= ?")
                      .arg(fields);
    // The parameters follow the "?" marks: class bounds, category bounds, then vendor and
    // description, each only when its clause is added.
    params = {selection.class1, selection.class2, selection.cat1, selection.cat2};
    if (selection.vendor != -1) {
        sql += QStringLiteral(" AND Primary_Vendor = ?");
        params << selection.vendor;
    }
    if (hasDescription(selection.description)) {
        sql += QStringLiteral(" AND Description LIKE ? ESCAPE '\\'");
        // The escaped text plus a trailing % makes a literal prefix match: "AB" finds descriptions
        // starting with AB.
        params << db::Database::likeLiteral(selection.description) + QLatin1Char('%');
    }
    // rowid breaks ties between equal sort numbers or descriptions, so every query built here
    // lists rows in one fixed order.
    sql += selection.bySortNumber ? QStringLiteral(" ORDER BY Sequence, rowid")
                                  : QStringLiteral(" ORDER BY Description, rowid");
    return sql;
}

QString CustomerProductList::keySql(const Selection &selection, QVariantList &params)
{
    return selectSql(QStringLiteral("rowid"), selection, params);
}

QString CustomerProductList::rowSql()
{
    // RowKey is the alias LazyRowsModel looks up to place each returned row under its key.
    return QStringLiteral(
        "SELECT rowid AS RowKey, Item_Number, Description, Size, Pack FROM Inventory WHERE rowid IN (%1)");
}

CustomerProductList::Priced CustomerProductList::getOrderPrice()
{
    ItemSource &item = m_context.itemSource();
    // The item is priced as a line without code letters.
    const Currency price = m_pricing.getPrice(1, QString(), PriceRequest::Purpose::ShowOnly).wsPrice;
    // Starts as the price, no tax, and the price again; this is the result unless tax mode 2
    // applies and the item has an OTP class.
    Priced priced{price, Currency(), price};
    if (m_context.state().options.otpTaxMode != 2)
        return priced;

    qint64 otpClass = conv::toLong(item.value(QStringLiteral("I_Field02")));
    // Sales category 1 always uses OTP class 6, whatever I_Field02 holds; class 0 means no OTP
    // tax.
    if (conv::toLong(item.value(QStringLiteral("Sales_Category"))) == 1)
        otpClass = 6;
    if (otpClass == 0)
        return priced;

    // These settings and the tax units are set on the shared context and pricing objects before
    // otpTaxes runs, and they stay set afterwards.
    m_context.settings().addTaxPrice = true;
    m_context.settings().addTaxCost = true;
    m_pricing.otp().taxunits = ExactNumber::fromVariant(item.value(QStringLiteral("Cig_Sticks")));
    const OtpLine line{QString(), price, Currency::fromVariant(item.value(QStringLiteral("NetCost"))),
                       Currency::fromVariant(item.value(QStringLiteral("BaseCost")))};
    priced.tax = m_pricing.otpTaxes(otpClass, line).amountTotal();
    // For example, a price of 10.00 with 1.50 in taxes gives withTax 11.50.
    priced.withTax = price + priced.tax;
    return priced;
}

int CustomerProductList::priceCalc(const Selection &selection, const std::function<void(qint64)> &progress)
{
    QVariantList params;
    const QString sql = selectSql(QStringLiteral("rowid, Item_Number"), selection, params);
    struct Listed {
        qint64 rowId;
        qint64 itemNumber;
    };
    QList<Listed> listed;
    {
        // The recordset lives only in this block, so it is closed before any item is priced.
        db::Recordset rows = m_context.myDb().openRecordset(sql, params, true);
        for (; !rows.eof(); rows.moveNext())
            listed.append({rows.value(0).toLongLong(), conv::toLong(rows.value(1))});
    }

    // Pricing moves the item source, so the rows are read first.
    m_rows.clear();
    m_rows.reserve(listed.size());
    // An item number that findItem cannot find still gets a row priced at zero, so every listed
    // row has an entry and is counted in the result.
    for (const Listed &row : listed) {
        if (progress)
            progress(row.itemNumber);
        Priced priced;
        if (m_context.itemSource().findItem(row.itemNumber))
            priced = getOrderPrice();
        // Every row restarts at quantity "0", so quantities typed before the refresh are dropped.
        m_rows.insert(row.rowId, {priced, QStringLiteral("0")});
    }
    return int(listed.size());
}

CustomerProductList::Priced CustomerProductList::priced(qint64 rowId) const
{
    return m_rows.value(rowId).priced;
}

QString CustomerProductList::orderQuantity(qint64 rowId) const
{
    return m_rows.value(rowId).quantity;
}

bool CustomerProductList::setOrderQuantity(qint64 rowId, const QString &typed)
{
    db::Database &db = m_context.myDb();
    // The column type is read on the first call only. The optional is set to true before the
    // search, so if Inventory has no Reorder_Level, quantities are taken as text of any length.
    if (!m_quantityIsText) {
        m_quantityIsText = true;
        for (const db::FieldDef &field : db.fields(QStringLiteral("Inventory"))) {
            if (field.name.compare(QLatin1String("Reorder_Level"), Qt::CaseInsensitive) == 0) {
                m_quantityIsText = field.type == db::FieldType::Text || field.type == db::FieldType::Memo;
                // Only a Text column has a size limit; a Memo column keeps 0, which means no
                // limit.
                m_quantitySize = field.type == db::FieldType::Text ? field.size : 0;
            }
        }
    }
    QString text = typed.trimmed();
    if (!text.isEmpty()) {
        if (*m_quantityIsText) {
            if (m_quantitySize > 0 && text.size() > m_quantitySize)
                return false;
        } else {
            // A numeric column refuses anything conv::isNumeric rejects, and the row's kept
            // quantity stays as it was.
            if (!conv::isNumeric(text))
                return false;
            // Shown as the number it is ("5.0" as 5).
            text = conv::toText(conv::toDouble(text));
        }
    }
    // operator[] creates the row, with a zero Priced, when the last refresh did not price it.
    m_rows[rowId].quantity = text;
    return true;
}

QList<CustomerProductList::TypedRow> CustomerProductList::typedRows(const Selection &selection)
{
    QVariantList params;
    const QString sql = selectSql(QStringLiteral("rowid, Item_Number, Description"), selection, params);
    db::Recordset rows = m_context.myDb().openRecordset(sql, params, true);
    QList<TypedRow> out;
    for (; !rows.eof(); rows.moveNext()) {
        const qint64 rowId = rows.value(0).toLongLong();
        // Rows that the query returns now but that the last refresh did not price are skipped.
        const auto row = m_rows.constFind(rowId);
        if (row == m_rows.constEnd())
            continue;
        const QString &quantity = row->quantity;
        // A numeric zero in any spelling, such as "0" or "0.00", is skipped; a quantity that is
        // not a number is kept.
        if (quantity.isEmpty() || (conv::isNumeric(quantity) && conv::toDouble(quantity) == 0))
            continue;
        out.append({rowId, conv::toLong(rows.value(1)), conv::toText(rows.value(2)), quantity});
    }
    return out;
}

void CustomerProductList::clearOrderQuantity(qint64 rowId)
{
    const auto row = m_rows.find(rowId);
    if (row != m_rows.end())
        row->quantity = QStringLiteral("0");
}

} // namespace tarvonel
