// Every row the route upload leaves in the host and local databases, on a fixture with items
// repeated within and across orders, loose units that open cases, missing stock and history
// rows and both kinds of payment, compared with the dump kept beside the tests.
#include "orderfixture.h"
#include "routeuploadfixture.h"

#include <QDir>

namespace tarvonel::test {
namespace {

// One table's rows in rowid order, each value exactly as stored: integers, text and blobs as
// SQLite quotes them, reals with all 17 digits.
QString dumpTable(db::Database &db, const QString &schema, const QString &table)
{
    // The header line lists the bare field names, while the query reads rowid first and then two
    // expressions for each field.
    QStringList columns;
    QStringList selected = {"rowid"};
    for (const db::FieldDef &field : db.fields(table)) {
        const QString name = db::Database::quoteIdentifier(field.name);
        columns << field.name;
        // For field c, index 1 + 2c holds SQLite's quoted form and index 2 + 2c holds the value
        // itself only when it is stored as real, NULL otherwise: field 0 reads indexes 1 and 2,
        // field 1 reads indexes 3 and 4.
        selected << "quote(" + name + ")"
                 << "CASE WHEN typeof(" + name + ") = 'real' THEN " + name + " END";
    }
    QString out = schema + "." + table + " (" + columns.join(", ") + ")\n";
    // Ordering by rowid keeps the rows in insertion order, so two dumps of the same upload compare
    // line by line.
    db::Recordset rs = db.openRecordset("SELECT " + selected.join(", ") + " FROM " + schema + "." +
                                            db::Database::quoteIdentifier(table) + " ORDER BY rowid",
                                        {}, true);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values = {rs.value(0).toString()};
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant real = rs.value(2 + 2 * c);
            // A real is printed from its own value with 17 significant digits, so doubles that
            // differ only in their last bits still print differently. Every other type keeps its
            // quoted text, which keeps text '5' apart from integer 5.
            values << (real.isNull() ? rs.value(1 + 2 * c).toString() : QString::number(real.toDouble(), 'g', 17));
        }
        out += "  " + values.join(" | ") + "\n";
    }
    return out;
}

// The parameter is the stock option: true runs the upload with salesmanInventory set and false
// without it. It also picks which kept dump the rows are compared with.
class RouteUploadRowsTest : public RouteUploadFixture, public ::testing::WithParamInterface<bool> {
protected:
    // More orders on the fixture's day: repeated items, fractional quantities, loose units that
    // open cases, an earlier delivery, an item the host does not stock, a second payment by a
    // statement customer and one by the temporary customer.
    void addDay()
    {
        {
            db::Database local = db::Database::open(folders.localDatabasePath());
            insertRows(local, "Invoices",
                       {invoice(14, "07-000014", 5005, 102, 0, 0, 88.15),
                        invoice(15, "07-000015", 5006, 9000001, 0, 0, 12.34),
                        invoice(16, "07-000016", 5009, 101, 1, 0, 9.99)});
            // Orders 5007 and 5008 carry no invoice number, only Wand_Order, a Total_Pieces amount
            // and, for 5007, a reference. Orders 5005, 5006 and 5009 are joined to invoices 14, 15
            // and 16 above.
            insertRows(local, "Order_Header",
                       {order(5005, 102, 14, "2024-03-15 00:00:00", 2, 3, 4),
                        order(5006, 9000001, 15, "2024-03-15 00:00:00", 1, 0, 2),
                        {{"Order_Number", 5007},
                         {"C_Number", 101},
                         {"Order_Date", "2024-03-15 00:00:00"},
                         {"Wand_Order", true},
                         {"Total_Pieces", 12.345},
                         {"Reference", "CASH ON DELIVERY 1"}},
                        {{"Order_Number", 5008},
                         {"C_Number", 9000001},
                         {"Order_Date", "2024-03-15 00:00:00"},
                         {"Wand_Order", true},
                         {"Total_Pieces", 0.1}},
                        order(5009, 101, 16, "2024-03-15 00:00:00", 1, 1, 1)});
            // Each line's other values are derived from its arguments. Ordered is shipped + 1 and
            // NetCost is 90% of cost. Line number 3, for example, gets taxes 0.21 and 0.039,
            // off-invoice 0.33, OTP level 0 and, being odd, is not taxable.
            auto detail = [](int order, int number, int item, const QString &code, double shipped, double pack,
                             double price, double cost, int category) {
                return line(order, number,
                            {{"Item_Number", item},
                             {"Delivery_Code", code},
                             {"Quantity_Shipped", shipped},
                             {"Quantity_Ordered", shipped + 1},
                             {"Pack", pack},
                             {"Price", price},
                             {"Cost", cost},
                             {"NetCost", cost * 0.9},
                             {"Sales_Category", category},
                             {"Taxable", number % 2 == 0},
                             {"Cigarette_Tax_State", 0.07 * number},
                             {"Other_Tax01_City", 0.013 * number},
                             {"OffInvoice_Amount", number == 3 ? 0.33 : 0.0},
                             {"OTP_Level", number % 3}});
            };
            // The lines cover item 1001 twice in 5005 with fractional quantities, 30 loose units
            // of a 24-pack, a negative quantity in 5006, a lowercase delivery code, item 1007 with
            // pack 0, and a quantity of 2.675 at a price of 0.01.
            insertRows(
                local, "Order_Detail",
                {detail(5005, 1, 1001, "", 0.1, 1, 10.0, 7.5, 2), detail(5005, 2, 1001, "", 0.2, 1, 10.0, 7.5, 2),
                 detail(5005, 3, 1002, "U", 7, 12, 5.0, 4.0, 1), detail(5005, 4, 1003, "U", 30, 24, 1.5, 1.0, 1),
                 detail(5005, 5, 1005, "", 2, 1, 2.0, 1.0, 4), detail(5005, 6, 1006, "", 1, 6, 3.3, 2.2, 5),
                 detail(5006, 1, 1002, "M", 13, 12, 5.0, 4.0, 1), detail(5006, 2, 1004, "", 0.1, 1, 20.0, 15.0, 4),
                 detail(5006, 3, 1004, "", 0.2, 1, 20.0, 15.0, 4), detail(5006, 4, 1001, "", -1.5, 1, 10.0, 7.5, 2),
                 detail(5006, 5, 1002, "U", 40, 12, 5.0, 4.0, 3), detail(5009, 1, 1003, "u", 5, 24, 1.5, 1.0, 1),
                 detail(5009, 2, 1007, "U", 3, 0, 1.0, 0.5, 1), detail(5009, 3, 1001, "", 2.675, 1, 0.01, 0.0, 2)});
        }
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // The host gets stock for item 1007 with pack 0 and fractional amounts, plus a history row
        // for it. It also gets salesman stock rows for salesman 7 and, on item 1003, for salesman
        // 8.
        insertRows(host, "Inventory",
                   {{{"Item_Number", 1007}, {"Pack", 0}, {"inventory_onhand", 0.3}, {"inventory_UnitsOnHand", 2.0}}});
        insertRows(host, "inventory_history", {{{"item_number", 1007}, {"Units_Ytd", 0.7}}});
        insertRows(host, "inventory_salesman",
                   {{{"Item_Number", 1001}, {"S_Number", 7}, {"OnHand", 50.0}, {"OnHandUnits", 1.0}},
                    {{"Item_Number", 1002}, {"S_Number", 7}, {"OnHand", 5.5}},
                    {{"Item_Number", 1003}, {"S_Number", 8}, {"OnHand", 4.0}, {"OnHandUnits", 4.0}}});
    }

    QString dump()
    {
        QString out;
        // The dump opens with each box title shown, then the values of the invoice and receivables
        // counter files in the host's Counters folder.
        for (const QString &title : prompts.titles())
            out += "message: " + title + "\n";
        for (const QString &name : {QString("LASTNUMBER_INVOICE.INF"), QString("LASTNUMBER_AR.INF")})
            out += name + ": " + QString::number(counter(folders.hostPath() + "Counters/" + name)) + "\n";
        db::Database db = db::Database::open(folders.hostDatabasePath());
        QStringList tables = db.tableNames();
        // Sorting the names keeps the dump independent of the order in which tableNames returns
        // them.
        tables.sort();
        for (const QString &table : tables)
            out += dumpTable(db, "main", table);
        // The local file is attached to the same connection, so its four tables are dumped under
        // the local schema name after every host table.
        db.attach(folders.localDatabasePath(), "local");
        for (const char *table : {"Customer", "Invoices", "Order_Header", "Order_Detail"})
            out += dumpTable(db, "local", table);
        return out;
    }
};

TEST_P(RouteUploadRowsTest, WritesTheRowsOfTheKeptDump)
{
    // The option is set before addDay and the upload, so both runs start from the same data and
    // differ only in where stock is kept.
    state.options.salesmanInventory = GetParam();
    addDay();
    const RouteUpload::Result result = runUpload();
    ASSERT_TRUE(result.committed) << prompts.texts().join(" | ").toStdString();
    // Five invoices and three payments are expected from the fixture's day together with the rows
    // addDay adds.
    EXPECT_EQ(result.invoiceCount, 5);
    EXPECT_EQ(result.paymentCount, 3);

    const QString name = GetParam() ? "routeupload_truck.txt" : "routeupload_warehouse.txt";
    const QString actual = dump();
    const QString kept = QString::fromUtf8(OrderFileFixture::golden(name));
    // On a mismatch the actual dump is written to the temp folder under the kept file's name. A
    // failed open is ignored, and the comparison below still reports the failure.
    if (actual != kept) {
        // The dump written beside the build, for a look at the difference.
        QFile out(QDir::temp().filePath(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    EXPECT_EQ(actual.toStdString(), kept.toStdString());
}

// The two runs are named after the parameter: OnTheTruck for true and InTheWarehouse for false.
INSTANTIATE_TEST_SUITE_P(StockKept, RouteUploadRowsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "OnTheTruck" : "InTheWarehouse");
                         });

} // namespace
} // namespace tarvonel::test
