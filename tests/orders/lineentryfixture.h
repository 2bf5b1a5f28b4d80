#pragma once

#include "orderscreenfixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMap>

namespace tarvonel::test {

// The order screen fixture with items to enter one line at a time, customer 101's price levels,
// a limited special, a kit, promotions and tax rates.
//
// Customer 101 (tax code 1 at 0.04, county 2, city 5) pays level 3 for class 20, level 2 for
// class 30 and level 2 less 1.50 for class 10.
// Items (number, description, category, class, pack, prices 1/2/3, base cost):
//   1001  COLA 12OZ CAN        5 20 24  10.00/9.50/9.00  7.00  taxable, deposit 0.05, case count 4,
//                              UPC 1234567890, case UPC 2234567890, retail UPC 3234567890, alt COKE
//   1002  CANDY BAR            5 30 36  20.00/18.00      12.00 UPC 123, upcharge 10 %, special 15.00
//                              (limited to 10 units, "CANDY DEAL")
//   1003  MARLBORO KINGS       1 10 10  60.00/58.00      50.00 200 sticks, UPC 5550123
//   1004  OLD COLA             5 20 24  10.00            7.00  inactive, alt OLDCODE
//   1005  SNUFF TIN            3 40  5  15.00            10.00 other-tobacco level 2, 1.2 ounces
//   1006  GUM PACK             5 30  1  2.00/2.00        1.00  promotion item, "GUM PROMO"
//   13    LIGHTER              5 50 12  5.00             3.00
//   5000  MISC GROCERY         5 60  1  0.00             0.00  the category item of category 5
//   99001 CANDY KIT            5 30  0  45.00/40.00      0.00  kit: 2 x 1002 priced, 1 x 1001 not
class LineEntryFixture : public OrderScreenFixture {
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        db::Database db = local();
        insertRows(db, "Sales_Categories",
                   {{{"Sales_Category", 3}, {"Category_Desc", "Tobacco"}},
                    {{"Sales_Category", 5}, {"Category_Desc", "Snacks"}}});
        insertRows(db, "Vendor", {{{"Primary_Vendor", 7}, {"V_Description", "ACME SUPPLY"}}});
        auto item = [](qint64 number, const char *description, int category, int priceClass, int pack, double price1,
                       double cost) {
            return QVariantMap{{"Item_Number", number},
                               {"Description", description},
                               {"Size", "EA"},
                               {"Pack", pack},
                               {"Sales_Category", category},
                               {"Price_Class", priceClass},
                               {"Price1", price1},
                               {"BaseCost", cost},
                               {"NetCost", cost},
                               {"primary_vendor", 7},
                               {"Section", "A1"},
                               {"Retail1", 0.0},
                               {"I_SalesTaxSelect", "N"}};
        };
        QVariantMap cola = item(1001, "COLA 12OZ CAN", 5, 20, 24, 10.0, 7.0);
        cola.insert({{"Size", "12OZ"},
                     {"Price2", 9.5},
                     {"Price3", 9.0},
                     {"NetCost", 6.8},
                     {"Retail1", 0.99},
                     {"Taxable", true},
                     {"DepositAmount", 0.05},
                     {"CaseCount", 4.0},
                     {"upc_number", 1234567890.0},
                     {"caseUPC", 2234567890.0},
                     {"retailUPC", 3234567890.0},
                     {"AltDesc", "COKE"},
                     {"Item_Message", "ICE COLD"},
                     {"Cig_Sticks", 24.0},
                     {"I_SalesTaxSelect", "A"}});
        QVariantMap candy = item(1002, "CANDY BAR", 5, 30, 36, 20.0, 12.0);
        candy.insert({{"Price2", 18.0},
                      {"upc_number", 123.0},
                      {"Unit_Upcharge", 10.0},
                      {"Cig_Sticks", 36.0},
                      {"Item_Message", "CHOCOLATE"}});
        QVariantMap cigarettes = item(1003, "MARLBORO KINGS", 1, 10, 10, 60.0, 50.0);
        cigarettes.insert({{"Price2", 58.0},
                           {"Cig_Sticks", 200.0},
                           {"Cig_Pack", 20},
                           {"Cig_Total", 1},
                           {"upc_number", 5550123.0},
                           {"Size", "KS"}});
        QVariantMap old = item(1004, "OLD COLA", 5, 20, 24, 10.0, 7.0);
        old.insert({{"i_inactive", true}, {"AltDesc", "OLDCODE"}});
        QVariantMap snuff = item(1005, "SNUFF TIN", 3, 40, 5, 15.0, 10.0);
        snuff.insert({{"I_Field02", 2}, {"UnitOunces", 1.2}});
        QVariantMap gum = item(1006, "GUM PACK", 5, 30, 1, 2.0, 1.0);
        gum.insert({{"Price2", 2.0}, {"Cig_Promo_Code", 2}});
        QVariantMap kit = item(99001, "CANDY KIT", 5, 30, 0, 45.0, 0.0);
        kit.insert({{"Price2", 40.0}, {"Cig_Promo_Code", 3}, {"Size", "KIT"}});
        insertRows(db, "Inventory",
                   {cola, candy, cigarettes, old, snuff, gum, item(13, "LIGHTER", 5, 50, 12, 5.0, 3.0),
                    item(5000, "MISC GROCERY", 5, 60, 1, 0.0, 0.0), kit});
        insertRows(db, "Inventory_Components",
                   {{{"Item_Number", 99001}, {"Component_Number", 1001}, {"Quantity", 1.0}, {"Use_In_Pricing", false}},
                    {{"Item_Number", 99001}, {"Component_Number", 1002}, {"Quantity", 2.0}, {"Use_In_Pricing", true}}});
        insertRows(db, "Inventory_Promotion",
                   {{{"Item_Number", 99001}, {"Promotion", "KIT PROMO"}},
                    {{"Item_Number", 1006}, {"Promotion", "GUM PROMO"}}});
        insertRows(db, "Inventory_OpenPromo",
                   {{{"Item_Number", 700}, {"Promo_Category", 5}, {"OpenPromotion", "SPRING SNACKS"}},
                    {{"Item_Number", 701}, {"Promo_Category", 1}, {"OpenPromotion", "CARTON DEAL"}},
                    {{"Item_Number", 702}, {"Promo_Category", 5}, {"OpenPromotion", "SUMMER SNACKS"}}});
        insertRows(db, "Inventory_Specials",
                   {{{"Item_Number", 1002},
                     {"Start_Date", "2024-01-01 00:00:00"},
                     {"End_Date", "2024-12-31 00:00:00"},
                     {"Units_Limit", 10.0},
                     {"Unlimited", false},
                     {"Special_Message", "CANDY DEAL"},
                     {"Price", 15.0}}});
        insertRows(db, "Cust_Pricing",
                   {{{"C_Number", 101}, {"Price_Class", 20}, {"Price_Level", 3}, {"Retail_Level", 1}},
                    {{"C_Number", 101}, {"Price_Class", 30}, {"Price_Level", 2}, {"Retail_Level", 0}},
                    {{"C_Number", 101}, {"Price_Class", 10}, {"Price_Level", 2}, {"Price_Adjustment", -1.5}}});
        // Item 5000 is the category item of category 5.
        QFile itemList(folders.dataPath() + "tmpitems.txt");
        ASSERT_TRUE(itemList.open(QIODevice::WriteOnly));
        itemList.write("055000\r\n");
    }

    // The order screen with a new order (1001) open for the customer typed.
    std::unique_ptr<OrderEntryWindow> screenWithOrder(const QString &customer = "101")
    {
        auto screen = openScreen();
        expectLookup([customer](OrderLookup &lookup) { typeCustomer(lookup, customer); });
        newOrder(*screen);
        EXPECT_EQ(screen->order().currentOrder(), 1001);
        t.prompts.clear();
        return screen;
    }

    // The line-adding protocol of every entry window: the item, its codes, addNewItem.
    static bool add(OrderEntryWindow &screen, qint64 item, double quantity, const QString &dChar = {},
                    const QString &dChar2 = {})
    {
        EXPECT_TRUE(screen.orderContext().itemSource().findItem(item)) << item;
        return screen.addNewItem(item, quantity, dChar, dChar2);
    }

    // Types into the input line and presses OK: the item, then (when given) the quantity.
    static void enter(OrderEntryWindow &screen, const QString &itemText, const QString &quantityText = {})
    {
        test::child<QLineEdit>(screen, "OInput")->setText(itemText);
        click(screen, "Command5");
        if (quantityText.isNull())
            return;
        child<QLineEdit>(screen, "OInputQ")->setText(quantityText);
        click(screen, "Command5");
    }

    static void check(OrderEntryWindow &screen, const char *action, bool on)
    {
        QAction *a = child<QAction>(screen, action);
        if (a->isChecked() != on)
            a->trigger();
    }

    // Every field of a stored line as text (Null as "<null>").
    QMap<QString, QString> lineRow(qint32 order, qint32 line)
    {
        db::Database db = local();
        db::Recordset row = db.openRecordset("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?",
                                             {order, line}, true);
        QMap<QString, QString> out;
        if (row.eof())
            return out;
        for (const QString &field : row.fieldNames())
            out[field] = row.value(field).isNull() ? QStringLiteral("<null>") : row.value(field).toString();
        return out;
    }

    qint64 lineCount() { return local().scalar("SELECT COUNT(*) FROM Order_Detail").toLongLong(); }
    double unitsLimit() { return local().scalar("SELECT Units_Limit FROM Inventory_Specials").toDouble(); }
};

} // namespace tarvonel::test
