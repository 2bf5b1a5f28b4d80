#pragma once

#include "orderscreenfixture.h"

#include <QDir>
#include <QImage>
#include <ostream>

namespace tarvonel::test {

// A stored order line: item, quantity ordered, delivery code ("" for Null).
struct FastEntryLine {
    qint64 item;
    double quantity;
    QString code;
    bool operator==(const FastEntryLine &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const FastEntryLine &l)
    {
        return out << "{" << l.item << ", " << l.quantity << ", '" << l.code.toStdString() << "'}";
    }
};

// The order screen fixture with items to enter quickly, their categories, classes and vendors,
// customer 101's purchase history, two input screens, deal sheets with a picture, and the
// scratch database temp.mdb in the program folder.
//
// Sales categories 1, 2 and 5 (a gap: the third entry of the list is category 5); price
// classes 10, 20 and 30; vendors 7 ACME SUPPLY and 12 BETA FOODS.
// Items (number, description, category, class, vendor, sort number):
//   1001 COLA 12OZ        5 20  7  3  UPC 12345678905, unit price 1.00
//   1002 APPLE CHIPS      5 20 12  2  retail UPC 98765432109, unit upcharge 10
//   1003 BUBBLE GUM       5 30  7  1  case UPC 55501234, no unit pricing
//   1004 MARLBORO KS      1 10  7  4  UPC 2800012345
//   123456 ZINC LOZENGES  2 30 12  5  UPC 0
// History of customer 101: 1001 twice, 1003 once; customer 102: 1002.
class FastEntryFixture : public OrderScreenFixture {
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        t.state.programPath = folders.programPath();
        createTempDatabase(folders.tempDatabasePath()).close();
        db::Database db = local();
        insertRows(db, "Sales_Categories",
                   {{{"Sales_Category", 2}, {"Category_Desc", " Cigars "}},
                    {{"Sales_Category", 5}, {"Category_Desc", "Snacks"}}});
        insertRows(db, "Price_Classes",
                   {{{"Price_Class", 10}, {"Class_Desc", "Premium"}},
                    {{"Price_Class", 20}, {"Class_Desc", "Drinks"}},
                    {{"Price_Class", 30}, {"Class_Desc", "Candy"}}});
        insertRows(db, "Vendor",
                   {{{"Primary_Vendor", 12}, {"V_Description", "BETA FOODS"}},
                    {{"Primary_Vendor", 7}, {"V_Description", " ACME SUPPLY "}}});
        auto item = [](qint64 number, const char *description, int category, int priceClass, int vendor, int sequence) {
            return QVariantMap{{"Item_Number", number},
                               {"Description", description},
                               {"Size", "EA"},
                               {"Pack", 24},
                               {"Sales_Category", category},
                               {"Price_Class", priceClass},
                               {"primary_vendor", vendor},
                               {"Sequence", sequence},
                               {"Price1", 10.0},
                               {"inventory_onhand", 50.0},
                               {"vendor_itemnumberalpha", QVariant()}};
        };
        QList<QVariantMap> items{item(1001, "COLA 12OZ", 5, 20, 7, 3), item(1002, "APPLE CHIPS", 5, 20, 12, 2),
                                 item(1003, "BUBBLE GUM", 5, 30, 7, 1), item(1004, "MARLBORO KS", 1, 10, 7, 4),
                                 item(123456, "ZINC LOZENGES", 2, 30, 12, 5)};
        items[0]["upc_number"] = 12345678905.0;
        items[0]["Unit_Price"] = 1.0;
        items[0]["vendor_itemnumberalpha"] = "AC-55";
        items[1]["retailUPC"] = 98765432109.0;
        items[1]["Unit_Upcharge"] = 10.0;
        items[2]["caseUPC"] = 55501234.0;
        items[3]["upc_number"] = 2800012345.0;
        items[3]["Pack"] = 10;
        insertRows(db, "Inventory", items);
        auto bought = [](int customer, qint64 itemNumber, const char *date, double shipped, double price) {
            return QVariantMap{{"C_Number", customer},
                               {"Item_Number", itemNumber},
                               {"Invoice_Date", date},
                               {"Quantity_Shipped", shipped},
                               {"Quantity_Ordered", shipped},
                               {"Price", price},
                               {"Invoice_Number", 5000 + int(shipped)}};
        };
        insertRows(db, "Item_Tracking",
                   {bought(101, 1001, "2024-01-10 00:00:00", 2, 9.5), bought(101, 1001, "2024-02-20 00:00:00", 3, 9.75),
                    bought(101, 1003, "2024-02-01 00:00:00", 1, 4.0),
                    bought(102, 1002, "2024-02-01 00:00:00", 6, 3.0)});
        insertRows(db, "InputScreens",
                   {{{"Screen_Number", 3}, {"Line_Number", 0}, {"Item_Number", 1001}},
                    {{"Screen_Number", 3}, {"Line_Number", 1}, {"Item_Number", 9999}},
                    {{"Screen_Number", 3}, {"Line_Number", 2}, {"Item_Number", 1002}},
                    {{"Screen_Number", 3}, {"Line_Number", 16}, {"Item_Number", 1003}},
                    {{"Screen_Number", 4}, {"Line_Number", 0}, {"Item_Number", 1004}}});
        insertRows(
            db, "Inventory_Specials",
            {{{"Item_Number", 1003}, {"Special_Message", "NO PICTURE"}, {"Price", 1.0}},
             {{"Item_Number", 1001},
              {"Special_Message", "SAVE $1.00 PER CASE"},
              {"Price", 9.0},
              {"ImageName", "Deals\\cola.png"},
              {"Start_Date", "2020-01-01 00:00:00"},
              {"End_Date", "2020-02-01 00:00:00"}},
             {{"Item_Number", 1002}, {"Special_Message", "CHIPS VIDEO"}, {"Price", 2.0}, {"ImageName", "chips.AVI"}},
             {{"Item_Number", 1004}, {"Special_Message", "GONE"}, {"Price", 50.0}, {"ImageName", "missing.png"}}});
        QDir().mkpath(folders.dataPath() + "deals");
        writePicture(folders.dataPath() + "deals/cola.png");
    }

    // A small real PNG picture.
    static void writePicture(const QString &path)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(path, "PNG"));
    }

    // The order screen with a new order open for the customer typed.
    std::unique_ptr<OrderEntryWindow> screenWithOrder(const QString &customer = "101")
    {
        auto screen = openScreen();
        expectLookup([customer](OrderLookup &lookup) { typeCustomer(lookup, customer); });
        newOrder(*screen);
        EXPECT_NE(screen->order().currentOrder(), 0);
        t.prompts.clear();
        return screen;
    }

    // The stored lines of an order, in line order.
    QList<FastEntryLine> orderLines(qint32 order)
    {
        QList<FastEntryLine> out;
        db::Database db = local();
        db::Recordset lines = db.openRecordset("SELECT Item_Number, Quantity_Ordered, Delivery_Code FROM Order_Detail "
                                               "WHERE Order_Number = ? ORDER BY Line_Number",
                                               {order}, true);
        for (; !lines.eof(); lines.moveNext())
            out.append({lines.value(0).toLongLong(), lines.value(1).toDouble(), lines.value(2).toString()});
        return out;
    }
};

} // namespace tarvonel::test
