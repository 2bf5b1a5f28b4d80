/*
 * Builds the order-file tests' local database and gives them small readers of it and of files. The
 * constructor makes the data and output folders, creates the database, then inserts two customers,
 * seven order headers and their lines through the two row builders. The query helpers look one
 * order up by number, and the file readers load written or expected files for comparison.
 */
#include "exchange/orderfixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tarvonel::test {

namespace {

// Quantity_Shipped always equals the quantity ordered; a line without a size gets a null Size and
// a pack of 1.
QVariantMap line(qint64 order, qint64 lineNumber, qint64 item, double qty, const QVariant &code, double price,
                 const QVariant &taxable, const QVariant &location, int category, int priceClass,
                 const QVariant &description, const QVariant &size = QVariant(), int pack = 1)
{
    return {{"Order_Number", order},
            {"Line_Number", lineNumber},
            {"Item_Number", item},
            {"Quantity_Ordered", qty},
            {"Quantity_Shipped", qty},
            {"Delivery_Code", code},
            {"Price", price},
            {"Taxable", taxable},
            {"Location", location},
            {"Sales_Category", category},
            {"Price_Class", priceClass},
            {"Description", description},
            {"Size", size},
            {"Pack", pack}};
}

// The status goes into Invoice_Number (0 unsent, 1 sent), the payment flag into Wand_Order, and
// every header shares one order date.
QVariantMap header(qint64 order, qint64 customer, const QVariant &status, const QVariant &message, bool payment = false)
{
    return {{"Order_Number", order}, {"C_Number", customer},  {"Invoice_Number", status},
            {"Message", message},    {"Wand_Order", payment}, {"Order_Date", "2024-03-05 09:00:00"}};
}

} // namespace

OrderFileFixture::OrderFileFixture()
{
    // The folders must exist before the database file is created inside the data folder.
    QDir().mkpath(folders.dataPath());
    QDir().mkpath(folders.outputPath());
    local = createLocalDatabase(folders.localDatabasePath());
    insertRows(local, "Customer",
               {{{"C_Number", 4711}, {"C_Name", "CORNER STORE"}}, {{"C_Number", 4712}, {"C_Name", "GAS STOP"}}});
    // Order 818 names customer 9999, which is not among the two customers; 819 and 821 get no
    // lines, and 820 has a null status.
    insertRows(local, "Order_Header",
               {header(815, 4711, 0, "DELIVER AFTER 10, BACK DOOR"), header(816, 4712, 0, QVariant()),
                header(817, 4711, 1, ""), header(818, 9999, 0, "X"), header(819, 4712, 0, "A,B"),
                header(820, 4711, QVariant(), "null status"), header(821, 4711, 0, "payment", true)});
    // Lines stored out of their file order: the file sorts by category, price class, description.
    insertRows(local, "Order_Detail",
               {line(815, 4, 100, 1, "D", 1.99, true, 110, 2, 2, QString::fromUtf8("CAFÉ Ω, MIX"), "**DEL**", 6),
                line(815, 6, 202, 4, "F", 100, false, 0, 3, 0, "B"),
                line(815, 1, 1234, 2, "U", 12.5, true, 0, 1, 1, "COLA 24 PACK", "12 OZ", 24),
                line(815, 3, 99, 0.5, "U", 7.25, QVariant(), 10, 2, 1, "LOOSE, PACKS", "**DEL**", 10),
                line(815, 2, 88, -1.5, "M", 3, false, 1000, 1, 2, "CHIPS", "1 OZ", 12),
                line(815, 5, 201, 3, "N", 0.1, false, QVariant(), 3, 0, "A", QVariant()),
                line(816, 1, 301, 1, "O", 2, false, 0, 1, 1, "C1"), line(816, 2, 302, 1, "P", 2, false, 0, 1, 1, "C2"),
                line(816, 3, 303, 1, "C", 2, false, 0, 1, 1, "C3"), line(816, 4, 304, 1, "T", 2, false, 0, 1, 1, "C4"),
                line(816, 5, 305, 1, "", 2, false, 0, 1, 1, "C5"),
                line(816, 6, 306, 1, QVariant(), 2, false, 0, 1, 1, "C6"),
                line(817, 1, 1234, 1, "", 12.5, true, 0, 1, 1, "SENT"),
                line(818, 1, 1234, 1, "", 12.5, true, 0, 1, 1, "NO CUSTOMER"),
                line(820, 1, 1234, 1, "", 12.5, true, 0, 1, 1, "NULL STATUS")});
}

QVariant OrderFileFixture::status(qint64 order)
{
    return local.scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?", {order});
}

bool OrderFileFixture::hasOrder(qint64 order)
{
    // True exactly when the query gives a non-null value; SELECT 1 is non-null for any matching
    // row.
    return !local.scalar("SELECT 1 FROM Order_Header WHERE Order_Number = ?", {order}).isNull();
}

int OrderFileFixture::lineCount(qint64 order)
{
    // An order with no lines, or no header, counts 0.
    return local.scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = ?", {order}).toInt();
}

QByteArray OrderFileFixture::readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as a "<missing path>" text, so a comparison fails and
    // shows the path instead of matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

QByteArray OrderFileFixture::golden(const QString &name)
{
    const QString path = QStringLiteral(TARVONEL_SOURCE_DIR "/tests/exchange/golden/") + name;
    QFile f(path);
    // ADD_FAILURE does not stop the test; the unopened file's readAll then returns an empty array.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing expected file " << path.toStdString();
    return f.readAll();
}

} // namespace tarvonel::test
