/*
 * Registers, sets up and builds the printed order form. setUp fills a ReportControl with the
 * report file and four range conditions on Inventory. build is registered with the library under
 * the report's name. It opens that selection over Inventory joined to Sales_Categories, in
 * category and sequence order. It writes one heading and one table for each run of equal
 * Sales_Category values, leaving the last column of every row empty.
 */
#include "customers/orderformreport.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/reportcontrol.h"
#include "platform/reports/reportlibrary.h"
#include "platform/valueconversions.h"
#include "pricing/orderreportdata.h"

namespace tarvonel {

void OrderFormReport::addTo(ReportLibrary &library)
{
    // The same name that setUp passes to reportPath.
    library.add(QStringLiteral("i_wsheet_remote"), &OrderFormReport::build);
}

void OrderFormReport::setUp(ReportControl &control, const QString &dataPath, qint32 classLow, qint32 classHigh,
                            qint32 categoryLow, qint32 categoryHigh)
{
    using Compare = ReportSelection::Compare;
    const QString inventory = QStringLiteral("Inventory");
    control.reportFileName = ReportLibrary::reportPath(dataPath, QStringLiteral("i_wsheet_remote"));
    // Both ends of each range are inclusive, so classLow equal to classHigh selects a single price
    // class.
    control.selection = ReportSelection()
                            .and_(inventory, QStringLiteral("Price_Class"), Compare::AtLeast, classLow)
                            .and_(inventory, QStringLiteral("Price_Class"), Compare::AtMost, classHigh)
                            .and_(inventory, QStringLiteral("Sales_Category"), Compare::AtLeast, categoryLow)
                            .and_(inventory, QStringLiteral("Sales_Category"), Compare::AtMost, categoryHigh);
}

ReportDocument OrderFormReport::build(db::Database &db, const ReportControl &control, int)
{
    using conv::toText;
    ReportDocument doc(QStringLiteral("ORDER FORM"));
    doc.addText(OrderReportData::distributorLines(db));
    // The selection puts its conditions where %1 stands. The LEFT JOIN keeps an item whose
    // category has no Sales_Categories row, with a Null Category_Desc, so that item still prints.
    // The trailing rowid gives items with equal sequence numbers a fixed order.
    db::Recordset items = control.selection.open(
        db,
        QStringLiteral("SELECT Inventory.Item_Number, Inventory.Description, Inventory.Size, Inventory.Pack, "
                       "Inventory.Sales_Category, Sales_Categories.Category_Desc FROM Inventory "
                       "LEFT JOIN Sales_Categories ON Inventory.Sales_Category = Sales_Categories.Sales_Category%1 "
                       "ORDER BY Inventory.Sales_Category, Inventory.Sequence, Inventory.rowid"),
        {QStringLiteral("Inventory")});
    ReportDocument::Table table;
    const QList<ReportDocument::Column> columns{{QStringLiteral("Item #"), true},
                                                {QStringLiteral("Description"), false},
                                                {QStringLiteral("Size"), false},
                                                {QStringLiteral("Pack"), true},
                                                {QStringLiteral("Order Qty"), true}};
    QVariant category;
    int count = 0;
    // A table is added only when it has rows. finishCategory runs once before the first category,
    // when the table is still empty, and once after the loop for the last category.
    auto finishCategory = [&] {
        if (!table.rows.isEmpty())
            doc.addTable(table);
        table = ReportDocument::Table();
        table.columns = columns;
    };
    for (; !items.eof(); items.moveNext()) {
        // count == 0 makes the first item always open a category, whatever category starts as.
        // Items are grouped only while equal categories are adjacent, which the ORDER BY ensures.
        if (count == 0 || items.value("Sales_Category") != category) {
            finishCategory();
            category = items.value("Sales_Category");
            QString heading = QStringLiteral("Category ") + toText(category);
            const QString description = toText(items.value("Category_Desc")).trimmed();
            if (!description.isEmpty())
                heading += QStringLiteral(" : ") + description;
            doc.addHeading(heading);
            table.continued = heading;
        }
        ++count;
        // Item number and pack are printed as read, and the text fields are trimmed. The fifth
        // cell stays empty for the quantity.
        table.rows << QStringList{toText(items.value("Item_Number")), toText(items.value("Description")).trimmed(),
                                  toText(items.value("Size")).trimmed(), toText(items.value("Pack")), QString()};
    }
    finishCategory();
    // count covers every item across all categories. With no items, the document holds only the
    // distributor lines and "0 item(s)".
    doc.addText({QStringLiteral("%1 item(s)").arg(count)});
    return doc;
}

} // namespace tarvonel
