/*
 * Tests the counters window and CountersSettings against a fixture data folder holding two counter
 * files and a local database. Each window run is scripted: an action types or clicks, the two
 * boxes are read, then Command3 closes the window. A counter file holds a seven-character record
 * with the number left-aligned and padded with spaces, and the expected bytes show that a rejected
 * or failed row keeps its old value while the other row is still written.
 */
#include "app/counterssettings.h"
#include "app/windows/counterincrementswindow.h"
#include "platform/files/counterfile.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

// Empty bytes when the file cannot be opened, so a removed counter file compares as empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CountersWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        // The counter files live in the Counters subfolder, which must exist before create writes
        // them.
        QDir().mkpath(folders.dataPath() + "Counters");
        orderFile = folders.dataPath() + "Counters/LASTNUMBER_ORDER.INF";
        invoiceFile = folders.dataPath() + "Counters/LASTNUMBER_INVOICE.INF";
        // These start values, 120 and 42, are what the boxes show when the window opens.
        CounterFile::create(orderFile, 120);
        CounterFile::create(invoiceFile, 42);
        db::Database local = test::createLocalDatabase(folders.localDatabasePath());
        // The highest order number in the database is 30; no invoice number is stored, so the
        // invoice check reports 0.
        test::insertRows(local, "Order_Header", {{{"Order_Number", 10}}, {{"Order_Number", 30}}});
        t.state.dataPath = folders.dataPath();
        t.state.localDatabasePath = folders.localDatabasePath();
    }

    // Runs the window, letting act type and click in it, and returns the boxes' texts on closing.
    QStringList runWindow(const std::function<void(QDialog &)> &act)
    {
        QStringList boxes;
        // The handler runs while the window is modal, and the boxes are read after act and before
        // Command3 closes the window.
        t.modal.expect("frmCountersRemote", [&](QDialog &dialog) {
            act(dialog);
            boxes << test::child<QLineEdit>(dialog, "Text1(0)")->text()
                  << test::child<QLineEdit>(dialog, "Text1(1)")->text();
            test::click(dialog, "Command3");
            return ScriptedModalRunner::Closed;
        });
        // The window takes its data folder and database path from t.state, set in SetUp.
        CounterIncrementsWindow window(t.context());
        EXPECT_EQ(window.windowTitle(), "Increments / Counters");
        t.modal.run(window);
        return boxes;
    }

    test::FixtureFolders folders;
    test::TestServices t;
    QString orderFile;
    QString invoiceFile;
};

TEST_F(CountersWindow, ShowsBothCountersAndTheDatabaseHighestNumbers)
{
    const QStringList boxes = runWindow([](QDialog &dialog) {
        test::click(dialog, "Command1(0)");
        test::click(dialog, "Command1(1)");
    });
    // With nothing typed the boxes hold the file values; the two Command1 buttons only show the
    // database's highest numbers, each under its own title.
    EXPECT_EQ(boxes, QStringList({"120", "42"}));
    EXPECT_EQ(t.prompts.texts(),
              QStringList({"Database highest order number = 30", "Database highest invoice number = 0"}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Confirm Order Counter", "Confirm Invoice Counter"}));
}

struct SetCase {
    const char *name;
    const char *orderText;
    const char *invoiceText;
    QByteArray orderRecord;   // the order file afterwards
    QByteArray invoiceRecord; // the invoice file afterwards
    QStringList messages;
};

// Reuses the fixture's SetUp and runWindow, with one SetCase for each instance.
class SetCounters : public CountersWindow, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetCounters, SetsEachNumericRow)
{
    const SetCase &c = GetParam();
    runWindow([&](QDialog &dialog) {
        test::child<QLineEdit>(dialog, "Text1(0)")->setText(c.orderText);
        test::child<QLineEdit>(dialog, "Text1(1)")->setText(c.invoiceText);
        // Command2 writes both rows; a non-numeric row is reported by its counter number and its
        // file keeps the value from SetUp.
        test::click(dialog, "Command2");
    });
    EXPECT_EQ(fileBytes(orderFile), c.orderRecord);
    EXPECT_EQ(fileBytes(invoiceFile), c.invoiceRecord);
    EXPECT_EQ(t.prompts.texts(), c.messages);
}

// Each case's name field becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCounters,
    ::testing::Values(
        // 12.5 rounds to the even neighbour.
        SetCase{"BothNumbers", "500", "12.5", "500    ", "12     ", {"Values Were Updated."}},
        SetCase{"OrderRowNotNumeric", "abc", "7", "120    ", "7      ", {"Nonnumeric Data. Counter 1 Was Not Set"}},
        SetCase{"InvoiceRowNotNumeric", "9", "x1", "9      ", "42     ", {"Nonnumeric Data. Counter 2 Was Not Set"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CountersWindow, UnreadableCounterIsReportedAndTheOtherRowStillRead)
{
    QFile f(orderFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Seven non-digit characters fill the order record, so the file exists but its number cannot
    // be read.
    f.write("ABCDEFG");
    f.close();
    const QStringList boxes = runWindow([](QDialog &) {});
    // The unreadable counter shows 0 and gives the only message; the invoice row is still read.
    EXPECT_EQ(boxes, QStringList({"0", "42"}));
    ASSERT_EQ(t.prompts.shown.size(), 1u);
    EXPECT_EQ(t.prompts.shown[0].title, "Error Accessing File LASTNUMBER_ORDER.INF");
}

TEST_F(CountersWindow, CounterThatCannotBeWrittenIsNotReportedAsUpdated)
{
    // Without the invoice file, the second write fails.
    QFile::remove(invoiceFile);
    test::ScriptedPrompts &prompts = t.prompts;
    // The settings object is used without the window and reports through the same scripted
    // prompts.
    CountersSettings counters(t.state.dataPath, t.state.localDatabasePath, prompts);
    EXPECT_FALSE(counters.setValues({"200", "5"}));
    // The order row is written before the invoice row fails; the result is false and only the file
    // error is shown, with no update message.
    EXPECT_EQ(fileBytes(orderFile), "200    ");
    EXPECT_EQ(prompts.titles(), QStringList({"Error Accessing File LASTNUMBER_INVOICE.INF"}));
}

TEST(CountersSettings, ParsesNumbersOfTheBoxes)
{
    // Spaces around the number are accepted and fractions round half to even, so 13.5 gives 14 and
    // 12.5 gives 12; letters and the empty string give no value.
    EXPECT_EQ(CountersSettings::parseValue(" 42 "), 42);
    EXPECT_EQ(CountersSettings::parseValue("13.5"), 14);
    EXPECT_EQ(CountersSettings::parseValue("12.5"), 12);
    EXPECT_EQ(CountersSettings::parseValue("abc"), std::nullopt);
    EXPECT_EQ(CountersSettings::parseValue(""), std::nullopt);
}

} // namespace
