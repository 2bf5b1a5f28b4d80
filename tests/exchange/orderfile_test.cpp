/*
 * Tests of the order file writer: the full file against golden files in its short and long forms,
 * how CR, LF, tildes and other control characters in stored texts are replaced, the file name
 * built from salesperson, mode and clock, the plain number form, and the detail ordering option.
 * Further tests cover the orders left out of a send (invoiced route work, no unsent orders) and
 * failed writes. A full disk is imitated by running one test again in a child process under a file
 * size limit and reading back the keyword lines it prints.
 */
#include "exchange/orderfilewriter.h"
#include "exchange/orderfixture.h"
#include "platform/apperror.h"
#include "support/errorof.h"
#include "support/filesizelimit.h"
#include "support/helperprocess.h"

#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// The child's file size limit in bytes, passed through this environment variable; only the child
// process has it set.
const char *const FullFolderLimit = "TARVONEL_ORDER_FILE_SIZE_LIMIT";
// The full gtest name of the helper test, so the child process runs just that test.
const char *const FullFolderHelper = "OrderFileFullFolderHelper.WritesUnderAFileSizeLimit";

} // namespace

// The helper process of the full-folder test: the file size limit of the process, which the
// system enforces as it does a full disk, is set below the size of the order file. Prints the
// error met and what stays in the folder.
TEST(OrderFileFullFolderHelper, WritesUnderAFileSizeLimit)
{
    // In an ordinary run the variable is empty and the helper skips itself; it only acts inside
    // the child.
    const QString limit = qEnvironmentVariable(FullFolderLimit);
    if (limit.isEmpty())
        GTEST_SKIP() << "the full-folder test's helper process";
    OrderFileFixture f;
    // The fixture is built before the limit is set, so only the writes after this line are held to
    // it.
    ASSERT_TRUE(limitFileSize(limit.toLongLong()));
    try {
        // With a limit of 100 bytes this write is expected to throw; "WRITTEN" would show that it
        // did not.
        OrderFileWriter(f.local, false, "").write(f.folders.outputPath(), "000007.0.20240305.140709.rmt");
        std::cout << "WRITTEN" << std::endl;
    } catch (const AppError &e) {
        // Each output line starts with a keyword so the parent can read it back through saidLines.
        std::cout << "ERROR " << e.number() << '\n' << "TEXT " << e.description().toStdString() << std::endl;
    }
    // FOLDER gives the native path that the error text must name; FILES counts what the failed
    // write left behind.
    std::cout << "FOLDER " << QDir::toNativeSeparators(f.folders.outputPath()).toStdString() << '\n'
              << "FILES " << QDir(f.folders.outputPath()).entryList(QDir::Files | QDir::Hidden).size() << std::endl;
}

TEST(OrderFile, AFullFolderNamesTheFileAndTheSystemsReasonAndLeavesNoFile)
{
    // Starts the helper test in a child with the limit set to 100 bytes and waits for it to end.
    HelperProcess helper(FullFolderHelper, FullFolderLimit, "100");
    ASSERT_TRUE(helper.waitForFinished());
    const QMap<QByteArray, QByteArray> said = saidLines(helper.output());
    ASSERT_TRUE(said.contains("FOLDER")) << helper.output().toStdString();
    EXPECT_EQ(said.value("ERROR"), "75") << helper.output().toStdString();
    // The expected text is the folder the child printed, the file name, and the system's message
    // for EFBIG, the error a write past the size limit gets.
    EXPECT_EQ(said.value("TEXT"),
              "The order file " + said.value("FOLDER") +
                  "000007.0.20240305.140709.rmt could not be written: " + qt_error_string(EFBIG).toUtf8());
    // Zero files: a partial order file is removed, not left in the folder.
    EXPECT_EQ(said.value("FILES"), "0");
}

TEST(OrderFile, WritesTheGoldenFileByteForByte)
{
    // Runs once for each form; the long form adds fields, so each form has its own golden file.
    for (bool overrideOtherFields : {false, true}) {
        OrderFileFixture f;
        OrderFileWriter writer(f.local, overrideOtherFields, "");
        const OrderFileResult result = writer.write(f.folders.outputPath(), "000007.0.20240305.140709.rmt");
        EXPECT_FALSE(result.noOrders);
        EXPECT_EQ(result.path, f.folders.outputPath() + "000007.0.20240305.140709.rmt");
        EXPECT_EQ(result.totalSent, 3);
        EXPECT_EQ(result.sentOrders, QList<qint64>({815, 816, 819}));
        // Order 818 is reported in leftOut together with its customer number instead of being
        // sent.
        ASSERT_EQ(result.leftOut.size(), 1);
        EXPECT_EQ(result.leftOut[0].orderNumber, 818);
        EXPECT_EQ(result.leftOut[0].customerNumber.toInt(), 9999);
        EXPECT_EQ(OrderFileFixture::readFile(result.path),
                  OrderFileFixture::golden(overrideOtherFields ? "orders_long.rmt" : "orders_short.rmt"))
            << "overrideOtherFields " << overrideOtherFields;
        // Nothing else is left in the folder (no temporary file).
        EXPECT_EQ(QDir(f.folders.outputPath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(OrderFile, LineBreaksAndTildesInTextsKeepEveryRecordAndItsFields)
{
    // Each text goes into an order's message and into its line's size and description (the
    // long form writes both); one line's pack is a stored text as well.
    const QString texts[] = {"LINE1\r\nD99999~5~ ~1.00~ ~0000", "A\nB", "A\rB", "~", "\r\n", "X~Y,Z\n"};
    for (bool overrideOtherFields : {false, true}) {
        OrderFileFixture f;
        // Marks the fixture's own orders as sent, so only orders 900 to 905 made below go into the
        // file.
        f.local.execute("UPDATE Order_Header SET Invoice_Number = 1");
        QList<QVariantMap> headers, lines;
        qint64 order = 900;
        for (const QString &text : texts) {
            headers.append({{"Order_Number", order}, {"C_Number", 4711}, {"Invoice_Number", 0}, {"Message", text}});
            lines.append({{"Order_Number", order},
                          {"Line_Number", 1},
                          {"Item_Number", 55},
                          {"Quantity_Ordered", 1},
                          {"Price", 2},
                          {"Location", 110},
                          {"Pack", order == 900 ? QVariant("6~\r\n") : 6},
                          {"Size", text},
                          {"Description", text}});
            ++order;
        }
        insertRows(f.local, "Order_Header", headers);
        insertRows(f.local, "Order_Detail", lines);

        const OrderFileResult result =
            OrderFileWriter(f.local, overrideOtherFields, "").write(f.folders.outputPath(), "t.rmt");
        // Records are split at LF; the file ends with CRLF, so the last piece must be empty.
        QList<QByteArray> records = OrderFileFixture::readFile(result.path).split('\n');
        ASSERT_EQ(records.takeLast(), "");
        for (QByteArray &r : records) {
            // After the one CR before each LF is removed, no record may hold another CR: every
            // embedded CR was replaced.
            ASSERT_TRUE(r.endsWith('\r'));
            r.chop(1);
            EXPECT_FALSE(r.contains('\r')) << r.toStdString();
        }
        // One header and one line per order plus the closing EOF record: 6 texts give 13 records.
        ASSERT_EQ(records.size(), 2 * std::size(texts) + 1) << "overrideOtherFields " << overrideOtherFields;
        for (qsizetype i = 0; i + 1 < records.size(); i += 2) {
            // A header has 3 fields and a line has 6 (short form) or 9 (long form); any extra
            // tilde would show up as an extra field.
            EXPECT_EQ(records[i].split('~').size(), 3) << records[i].toStdString();
            // Records come in pairs, so i / 2 is the order's index: record 4 belongs to order 902.
            EXPECT_TRUE(records[i].startsWith("H4711~" + QByteArray::number(900 + i / 2) + "~"));
            EXPECT_EQ(records[i + 1].split('~').size(), overrideOtherFields ? 9 : 6) << records[i + 1].toStdString();
            EXPECT_TRUE(records[i + 1].startsWith("D55~1~ ~2~ ~")) << records[i + 1].toStdString();
        }
        EXPECT_EQ(records.last(), "EOF");
        // Each character becomes the substitute the field already gives a comma.
        EXPECT_EQ(records[0], "H4711~900~LINE1..D99999.5. .1.00. .0000");
        if (overrideOtherFields) {
            // Line fields use '/' instead; Location 110 is written as "0110", and the stored pack
            // "6~\r\n" comes out as "6" followed by three spaces.
            EXPECT_EQ(records[1], "D55~1~ ~2~ ~0110~6   ~LINE1//D99999/5/ /1.00/ /0000~LINE1//D99999/5/ /1.00/ /0000");
            // Record 11 is the line of the sixth order; in "X~Y,Z\n" the comma also becomes '/'.
            EXPECT_EQ(records[11], "D55~1~ ~2~ ~0110~6~X/Y/Z/~X/Y/Z/");
        }
    }
}

TEST(OrderFile, NamesTheFileFromSalespersonModeAndClock)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The salesperson is zero-padded to six digits, and point-of-sale mode writes 1 instead of 0.
    EXPECT_EQ(OrderFileWriter::fileName(7, false, when), "000007.0.20240305.140709.rmt");
    EXPECT_EQ(OrderFileWriter::fileName(123456, true, when), "123456.1.20240305.140709.rmt");
    // A seven-digit number is kept whole, not cut to six digits.
    EXPECT_EQ(OrderFileWriter::fileName(1234567, false, when), "1234567.0.20240305.140709.rmt");
    EXPECT_EQ(OrderFileWriter::fileName(7, false, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
              "000007.0.20241231.235959.rmt");
}

TEST(OrderFile, NumbersInPlainForm)
{
    // Plain form means no exponent and no trailing zeros; -0.0 gives "0", a null gives empty text,
    // true gives "1", a char gives its code, and number text passes through.
    const std::pair<QVariant, QString> cases[] = {
        {-1.5, "-1.5"},
        {2.0, "2"},
        {0.5, "0.5"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {1.005, "1.005"},
        {100.0, "100"},
        {qlonglong(4711), "4711"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.25, "1234567.25"},
        {0.0001, "0.0001"},
        {1e-7, "0.0000001"},
        {-2.5e-6, "-0.0000025"},
        {1e20, "100000000000000000000"},
        {QVariant(), ""},
        {true, "1"},
        {QVariant::fromValue<char>('A'), "65"},
        {7u, "7"},
        {QVariant::fromValue<ulong>(1234567890123456789UL), "1234567890123456789"},
        {std::numeric_limits<qulonglong>::max(), "18446744073709551615"},
        {QString("12"), "12"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(OrderFileWriter::plainNumber(value), text) << value.toString().toStdString();
}

TEST(OrderFile, LineOrderFollowsTheOptionOnlyWhenItNamesColumns)
{
    OrderFileFixture f;
    // An option made only of known column names, each with an optional direction, is quoted and
    // its direction upper-cased; any other text, or an unknown column, falls back to the default
    // ordering.
    const std::pair<QString, QString> cases[] = {
        {"", "sales_category, price_class, description"},
        {"Item_Number DESC", "\"Item_Number\" DESC"},
        {"price_class asc, Line_Number", "\"price_class\" ASC, \"Line_Number\""},
        {"Item_Number; DROP TABLE Customer", "sales_category, price_class, description"},
        {"NoSuchColumn", "sales_category, price_class, description"},
    };
    for (const auto &[option, ordering] : cases)
        EXPECT_EQ(OrderFileWriter(f.local, false, option).detailOrdering(), ordering) << option.toStdString();

    OrderFileWriter byItem(f.local, false, "Item_Number DESC");
    const OrderFileResult result = byItem.write(f.folders.outputPath(), "x.rmt");
    // Record 0 is the first header, so record 1 is the first line sorted by Item_Number DESC.
    const QList<QByteArray> lines = OrderFileFixture::readFile(result.path).split('\n');
    EXPECT_TRUE(lines[1].startsWith("D1234~"));
    EXPECT_TRUE(lines[2].startsWith("D202~"));
    EXPECT_TRUE(lines[6].startsWith("D88~"));
}

// Route work (an invoiced order, a field payment) is never written into the order file: it stays,
// with its status, for the route upload. With nothing else there is no file.
TEST(OrderFile, InvoicedOrdersAndPaymentsStayOutOfTheFile)
{
    OrderFileFixture f;
    // Order 822 is invoiced (Invoice_Number 12) and no wand order, so it counts as route work.
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                    "VALUES (822, 4711, 12, 0)");
    f.local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                    "VALUES (822, 1, 1234, 3, 12.5)");
    const OrderFileResult result = OrderFileWriter(f.local, false, "").write(f.folders.outputPath(), "a.rmt");
    EXPECT_EQ(result.sentOrders, QList<qint64>({815, 816, 819}));
    // The file equals the golden file exactly, so 822 added nothing to it.
    EXPECT_EQ(OrderFileFixture::readFile(result.path), OrderFileFixture::golden("orders_short.rmt"));

    // Removes the plain unsent orders; the next write finds nothing to send and reports noOrders.
    f.local.execute("DELETE FROM Order_Header WHERE Invoice_Number < 1 AND Wand_Order = 0");
    EXPECT_TRUE(OrderFileWriter(f.local, false, "").write(f.folders.outputPath(), "b.rmt").noOrders);
    // Order 822 keeps its invoice number as its status.
    EXPECT_EQ(f.status(822).toInt(), 12);
}

TEST(OrderFile, NoUnsentOrderMakesNoFile)
{
    OrderFileFixture f;
    // COALESCE makes a wand flag left NULL count as not a wand order.
    f.local.execute("UPDATE Order_Header SET Invoice_Number = 1 WHERE COALESCE(Wand_Order, 0) = 0");
    const OrderFileResult result = OrderFileWriter(f.local, false, "").write(f.folders.outputPath(), "n.rmt");
    EXPECT_TRUE(result.noOrders);
    EXPECT_EQ(result.totalSent, 0);
    EXPECT_TRUE(QDir(f.folders.outputPath()).isEmpty());
}

TEST(OrderFile, FailedWriteLeavesNoFileAndNeverReplacesAnEarlierOne)
{
    OrderFileFixture f;
    // A folder that does not exist makes the write throw, and no file is created there.
    EXPECT_THROW(OrderFileWriter(f.local, false, "").write(f.folders.root() + "/missing/", "a.rmt"), AppError);
    EXPECT_FALSE(QFile::exists(f.folders.root() + "/missing/a.rmt"));

    // Two sends within the same second: the earlier file stays as it was and the second takes
    // the next free second in its name, across the end of a day.
    const QString name = "000007.0.20241231.235959.rmt";
    const QString path = f.folders.outputPath() + name;
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier file");
    }
    // The name holds 23:59:59 on the last day of the year, so the next free second rolls over to
    // 2025-01-01 00:00:00.
    const OrderFileResult result = OrderFileWriter(f.local, false, "").write(f.folders.outputPath(), name);
    EXPECT_EQ(OrderFileFixture::readFile(path), "earlier file");
    EXPECT_EQ(result.fileName, "000007.0.20250101.000000.rmt");
    EXPECT_EQ(result.path, f.folders.outputPath() + result.fileName);
    EXPECT_EQ(OrderFileFixture::readFile(result.path), OrderFileFixture::golden("orders_short.rmt"));
    EXPECT_EQ(QDir(f.folders.outputPath()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A name that holds no time has no next second: the file is refused, nothing replaced.
    const QString plain = f.folders.outputPath() + "same.rmt";
    // same.rmt has no time in its name to step forward, so the existing file makes the write fail
    // with FileAlreadyExists.
    QFile(path).copy(plain);
    EXPECT_EQ(errorOf([&] { OrderFileWriter(f.local, false, "").write(f.folders.outputPath(), "same.rmt"); }),
              AppError::FileAlreadyExists);
    EXPECT_EQ(OrderFileFixture::readFile(plain), "earlier file");
}

// A control character other than CR and LF (a NUL ends the record for a host that reads C
// strings) becomes the substitute as CR and LF do; a Location that holds no number gives the
// flags of none instead of stopping the send.
TEST(OrderFile, ControlCharactersAndALocationWithoutANumberKeepTheRecord)
{
    for (bool overrideOtherFields : {false, true}) {
        OrderFileFixture f;
        f.local.execute("UPDATE Order_Header SET Invoice_Number = 1");
        // NUL, tab, 0x1f, 0x7f and 0x85 are all control characters; each becomes one substitute
        // character, like CR and LF.
        const QString text = QString("A") + QChar(0) + "B\tC" + QChar(0x1f) + QChar(0x7f) + QChar(0x85) + "D";
        insertRows(f.local, "Order_Header",
                   {{{"Order_Number", 900}, {"C_Number", 4711}, {"Invoice_Number", 0}, {"Message", text}}});
        insertRows(f.local, "Order_Detail",
                   {{{"Order_Number", 900},
                     {"Line_Number", 1},
                     {"Item_Number", 55},
                     {"Quantity_Ordered", 1},
                     {"Price", 2},
                     {"Location", "AB"},
                     {"Pack", 6},
                     {"Size", text},
                     {"Description", text}},
                    {{"Order_Number", 900},
                     {"Line_Number", 2},
                     {"Item_Number", 56},
                     {"Quantity_Ordered", 1},
                     {"Price", 2},
                     {"Location", 110},
                     {"Pack", 6},
                     {"Size", text},
                     {"Description", text}}});
        const OrderFileResult result =
            OrderFileWriter(f.local, overrideOtherFields, "Line_Number").write(f.folders.outputPath(), "t.rmt");
        // The line with Location "AB" comes out as "D55~1~ ~2~ ~0000" in both forms, and the send
        // goes on.
        EXPECT_EQ(OrderFileFixture::readFile(result.path),
                  QByteArray("H4711~900~A.B.C...D\r\nD55~1~ ~2~ ~0000\r\n") +
                      (overrideOtherFields ? "D56~1~ ~2~ ~0110~6~A/B/C///D~A/B/C///D\r\n" : "D56~1~ ~2~ ~0000\r\n") +
                      "EOF\r\n")
            << "overrideOtherFields " << overrideOtherFields;
    }
}
