// The route upload when something goes wrong: nothing half-done, and a retry that sends
// everything once.
#include "exchange/routebackup.h"
#include "routeuploadfixture.h"

#include <QFileInfo>

namespace tarvonel::test {
namespace {

// Ending of each error prompt in the failure table: the failing statement's message, a blank line
// (\r\n\r\n), then this sentence. The cancelled case does not use it, because its text has no
// error message in front.
const QString NothingWritten = "\r\n\r\nNothing was written to the host database and the local data is unchanged.";

// One parameter of the failure test. The test calls arrange on the fresh installation before it
// snapshots the files, and calls the returned closure before the retry. text and title are what
// the last prompt of the failed run must show.
struct Failure {
    const char *name;
    // Sets the failure up; returns what undoes it.
    std::function<std::function<void()>(const FixtureFolders &)> arrange;
    QString text;
    QString title;
    // Queued into the scripted prompts, in order, before the failed run. Left empty when the
    // failure needs no answer.
    std::vector<Prompts::Answer> answers;
};

// Gets the fixture's freshly built installation for each failure in the table below.
class RouteUploadFailureTest : public RouteUploadFixture, public ::testing::WithParamInterface<Failure> {};

// Builds the undo closure for a trigger that arrange created. It opens its own connection when
// called, because the connection that created the trigger is gone by then.
std::function<void()> dropTrigger(const QString &path, const QString &trigger)
{
    // Captures by value because the closure runs long after arrange has returned.
    return [path, trigger]() {
        db::Database db = db::Database::open(path);
        db.execute("DROP TRIGGER " + trigger);
    };
}

// Each entry makes the upload fail at a different stage. The host insert fails, the local deletion
// fails, or the receivable counter leads to a cancel.
const Failure failures[] = {
    {"HostWriteOfTheLastLine",
     [](const FixtureFolders &f) {
         db::Database host = db::Database::open(f.hostDatabasePath());
         host.execute("CREATE TRIGGER fail_line BEFORE INSERT ON Item_Tracking WHEN NEW.Item_Number = 1005 "
                      "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
         return dropTrigger(f.hostDatabasePath(), "fail_line");
     },
     "disk I/O error" + NothingWritten,
     "Error: 3000",
     {}},
    {"LocalCleanUp",
     [](const FixtureFolders &f) {
         db::Database local = db::Database::open(f.localDatabasePath());
         // Wand_Order = 0 matches the invoiced order headers and not payment 5003. The abort comes
         // on the local side while the host rows are in hand. The test still requires the host
         // file to be byte-identical.
         local.execute("CREATE TRIGGER fail_cleanup BEFORE DELETE ON Order_Header WHEN OLD.Wand_Order = 0 "
                       "BEGIN SELECT RAISE(ABORT, 'cannot delete'); END");
         return dropTrigger(f.localDatabasePath(), "fail_cleanup");
     },
     "cannot delete" + NothingWritten,
     "Error: 3000",
     {}},
    {"ReceivableCounterCancelled",
     [](const FixtureFolders &f) {
         const QString path = f.hostPath() + "Counters/LASTNUMBER_AR.INF";
         QFile file(path);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         // Replaces the receivable counter's contents with text that is not a plain number. The
         // queued Cancel answers the prompt that follows.
         file.write("7OO    ");
         file.close();
         // Wrapped explicitly so this lambda returns std::function<void()>, like the two that
         // return dropTrigger. The undo writes back the fixture's 700.
         return std::function<void()>([path]() { CounterFile::write(path, 700); });
     },
     "The upload was cancelled. Nothing was written to the host database and the local data is unchanged.",
     "Upload Orders",
     {Prompts::Answer::Cancel}},
};

TEST_P(RouteUploadFailureTest, LeavesBothFilesAsTheyWereAndTheRetrySendsEverythingOnce)
{
    // arrange runs before the snapshots, because the trigger cases change the database file
    // itself. The before bytes must include the trigger.
    const auto undo = GetParam().arrange(folders);
    const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());
    const QByteArray localBefore = fileBytes(folders.localDatabasePath());
    for (Prompts::Answer a : GetParam().answers)
        prompts.answer(a);

    const RouteUpload::Result failed = runUpload();

    EXPECT_FALSE(failed.committed);
    // Comparing whole files catches any page the failed run left changed, not just differing row
    // counts.
    EXPECT_TRUE(fileBytes(folders.hostDatabasePath()) == hostBefore) << "host file changed";
    EXPECT_TRUE(fileBytes(folders.localDatabasePath()) == localBefore) << "local file changed";
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, GetParam().text);
    EXPECT_EQ(prompts.shown.back().title, GetParam().title);
    EXPECT_FALSE(progress.visible);
    // QDir::Files lists only plain files, so the Counters directory is ignored. Any leftover
    // journal or temporary file beside the host database would show up here.
    EXPECT_EQ(QDir(folders.hostPath()).entryList(QDir::Files), QStringList({"morvex.mdb"}));

    // Restores the installation, then clears the recorded prompts so that prompts.shown holds only
    // the retry's prompts.
    undo();
    prompts.clear();
    const RouteUpload::Result retried = runUpload();
    EXPECT_TRUE(retried.committed);
    EXPECT_EQ(prompts.shown.back().title, "Process Complete");

    db::Database host = db::Database::open(folders.hostDatabasePath());
    // Counts of one clean upload, which shows the failed run sent nothing. Invoices 12 and 13
    // arrive. Superseded invoice 11 does not.
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated").toInt(), 2);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Customer WHERE C_Number >= 5000").toInt(), 1);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM cust_receivables").toInt(), 2);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM AR_Updated").toInt(), 1);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM AR_Details").toInt(), 1);
    // The six lines of orders 5001 and 5002. Order 5004 has no invoice, so its line stays local.
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM item_tracking").toInt(), 6);
    // 1 in the fixture, plus 3 shipped on order 5001, minus 2 returned on order 5002, gives 2.
    EXPECT_DOUBLE_EQ(host.scalar("SELECT Week01 FROM inventory_history WHERE item_number = 1001").toDouble(), 2.0);
    // 100 - 3 + 2 = 99, with the returned 2 put back because the credit line is marked
    // return-to-stock.
    EXPECT_DOUBLE_EQ(host.scalar("SELECT inventory_onhand FROM Inventory WHERE Item_Number = 1001").toDouble(), 99.0);
    // The new customer was taken once, under the start number.
    EXPECT_EQ(host.scalar("SELECT MAX(C_Number) FROM Customer").toInt(), 5000);
}

// The name lambda gives each instance the entry's name as its suffix, for example
// RouteUpload/RouteUploadFailureTest.HostWriteOfTheLastLine/0.
INSTANTIATE_TEST_SUITE_P(RouteUpload, RouteUploadFailureTest, ::testing::ValuesIn(failures),
                         [](const auto &info) { return std::string(info.param.name); });

using RouteUploadHoldTest = RouteUploadFixture;

TEST_F(RouteUploadHoldTest, AnotherUserOfTheHostGetsTheExclusiveUseMessagesAndNothingIsWritten)
{
    const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());
    const QByteArray localBefore = fileBytes(folders.localDatabasePath());
    // A second connection holds the host database in exclusive mode for the whole run, so the
    // upload cannot open it.
    db::Database other = db::Database::open(folders.hostDatabasePath(), db::Database::Mode::Exclusive);

    const RouteUpload::Result result = runUpload();

    // The backup is made before the host connection is tried, so it still succeeds.
    EXPECT_TRUE(result.OK_BACKUP);
    EXPECT_FALSE(result.okDatabase);
    EXPECT_FALSE(result.committed);
    EXPECT_EQ(prompts.titles(), QStringList({"Error Number: 3260", "Update Info"}));
    EXPECT_EQ(prompts.texts(),
              QStringList({"This process requires exclusive use of the system.\r\n\r\nCould not use the database; it "
                           "is currently locked by another user or program.",
                           "The host database could not be opened"}));
    EXPECT_EQ(progress.captions.last(), "Connecting To Host Database ...");
    EXPECT_TRUE(progress.visible);
    // Closed before the byte comparison so the host file is read as the other user left it.
    other.close();
    EXPECT_TRUE(fileBytes(folders.hostDatabasePath()) == hostBefore);
    EXPECT_TRUE(fileBytes(folders.localDatabasePath()) == localBefore);
    // Still the fixture's 41, so no invoice number was taken.
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 41);
}

TEST_F(RouteUploadHoldTest, AMissingHostCounterIsAnErrorAndIsNeverCreated)
{
    QFile::remove(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF");
    const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());
    // The first prompt is answered with Retry and the second with Cancel. Each retry adds one to
    // the count in the prompt title: 6, then 7.
    prompts.answer(Prompts::Answer::Retry);
    prompts.answer(Prompts::Answer::Cancel);

    const RouteUpload::Result result = runUpload();

    EXPECT_FALSE(result.committed);
    ASSERT_EQ(prompts.shown.size(), 3u);
    EXPECT_EQ(prompts.shown[0].title, "Error Assigning Invoice Number Retries=6");
    EXPECT_EQ(prompts.shown[0].text,
              "File not found (the host's invoice number counter file " +
                  QDir::toNativeSeparators(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF") + ").");
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::RetryCancel);
    EXPECT_EQ(prompts.shown[1].title, "Error Assigning Invoice Number Retries=7");
    EXPECT_EQ(prompts.shown[2].title, "Upload Orders");
    // Neither the retries nor the cancel recreate the deleted counter file.
    EXPECT_FALSE(QFileInfo::exists(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"));
    EXPECT_TRUE(fileBytes(folders.hostDatabasePath()) == hostBefore);
}

TEST_F(RouteUploadHoldTest, AMissingHostDatabaseEndsAfterTheBackup)
{
    QFile::remove(folders.hostDatabasePath());
    const RouteUpload::Result result = runUpload();
    EXPECT_TRUE(result.OK_BACKUP);
    // A single prompt. The run stops before any counter or confirmation prompt.
    EXPECT_EQ(prompts.titles(), QStringList({"File not found"}));
    EXPECT_EQ(prompts.texts(), QStringList({"Path incorrect or file was not found."}));
    // Slot 1 of the backup exists, so the backup ran before the missing host file was noticed.
    EXPECT_TRUE(QFileInfo::exists(RouteBackup::slotPath(folders.dataPath(), 1)));
}

TEST_F(RouteUploadHoldTest, ATaxInfoBeyondTheHostFieldStopsTheUploadWithNothingWritten)
{
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        local.execute("UPDATE Order_Detail SET OTP_Level = 22 WHERE Order_Number = 5002 AND Line_Number = 2");
    }
    const QByteArray hostBefore = fileBytes(folders.hostDatabasePath());
    const RouteUpload::Result result = runUpload();
    EXPECT_FALSE(result.committed);
    EXPECT_EQ(prompts.shown.back().title, "Error: 6");
    EXPECT_TRUE(prompts.shown.back().text.startsWith("The tax information \"2201000000\""));
    EXPECT_TRUE(fileBytes(folders.hostDatabasePath()) == hostBefore);
}

// A first or last invoice that the host does not show afterwards (the host system renumbered it).
struct Missing {
    // Used as the suffix of the instantiated test name.
    const char *name;
    QString condition; // of the rows the host changes as they arrive
    int invoices;      // current local invoices left
    // Expected Update Error texts, in the order they are shown.
    QStringList texts;
};

class RouteUploadVerifyTest : public RouteUploadFixture, public ::testing::WithParamInterface<Missing> {};

TEST_P(RouteUploadVerifyTest, CountsEachMissingEndAndAsksToCallForAssistance)
{
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // After each matching row arrives, its reference gets an 'X' in front, so the verify step
        // cannot find that invoice by its reference.
        host.execute("CREATE TRIGGER renumber AFTER INSERT ON Invoices_Updated WHEN " + GetParam().condition +
                     " BEGIN UPDATE Invoices_Updated SET reference = 'X' || NEW.reference WHERE rowid = NEW.rowid; "
                     "END");
        db::Database local = db::Database::open(folders.localDatabasePath());
        // With order 5002 deleted, invoice 12 is the only current invoice, so it is both first and
        // last. The TheOnlyOne case renames every row and expects two errors for 07-000012.
        if (GetParam().invoices == 1) {
            // Order 5002 was deleted: its invoice is marked deleted, its header and lines are gone.
            local.execute("UPDATE Invoices SET Invoice_Deleted = 1 WHERE Invoice_Number = 13");
            local.execute("DELETE FROM Order_Detail WHERE Order_Number = 5002");
            local.execute("DELETE FROM Order_Header WHERE Order_Number = 5002");
        }
    }
    const RouteUpload::Result result = runUpload();
    EXPECT_TRUE(result.committed);
    // One error counted for each missing end, matching the number of Update Error prompts.
    EXPECT_EQ(result.errorCount, GetParam().texts.size());
    QStringList errors;
    // Picks the Update Error prompts out of everything shown, keeping their order.
    for (const auto &s : prompts.shown)
        if (s.title == "Update Error")
            errors << s.text;
    EXPECT_EQ(errors, GetParam().texts);
    EXPECT_EQ(prompts.shown.back().title, "Update Errors Were Encountered");
    EXPECT_EQ(prompts.shown.back().text, "ERRORS WERE ENCOUNTERED DURING UPLOAD.  Call for Assistance.");
}

// Three cases: only the first end is renamed, only the last, or the single invoice that is both.
INSTANTIATE_TEST_SUITE_P(
    RouteUpload, RouteUploadVerifyTest,
    ::testing::Values(
        Missing{"First", "NEW.reference = '07-000012'", 2, {"First invoice: 07-000012 was not found in updated data."}},
        Missing{"Last", "NEW.reference = '07-000013'", 2, {"Last invoice: 07-000013 was not found in updated data."}},
        Missing{"TheOnlyOne",
                "1",
                1,
                {"First invoice: 07-000012 was not found in updated data.",
                 "Last invoice: 07-000012 was not found in updated data."}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RouteUploadHoldTest, WithNoInvoiceNothingIsLookedUpAndTheTotalsAreZero)
{
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        // Removes every invoice and the lines and headers of orders 5001 and 5002. Only the
        // uninvoiced order 5004 and its line remain, and the payment header 5003 is removed as
        // well.
        local.execute("DELETE FROM Invoices");
        local.execute("DELETE FROM Order_Detail WHERE Order_Number IN (5001, 5002)");
        local.execute("DELETE FROM Order_Header WHERE Order_Number <> 5004");
    }
    const RouteUpload::Result result = runUpload();
    EXPECT_TRUE(result.committed);
    EXPECT_EQ(prompts.texts(), QStringList({"Data has been updated and confirmed.\r\n\r\nTotal Invoices: 0\r\n"
                                            "Total Payments: 0"}));
    // No invoice was assigned, so the counter stays at 41.
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 41);
    db::Database local = db::Database::open(folders.localDatabasePath());
    // Order 5004's uninvoiced line survives the local cleanup.
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Order_Detail").toInt(), 1);
}

TEST_F(RouteUploadHoldTest, TruckStockGoesToTheSalespersonsRowsAndTheConfirmationNamesTheRoute)
{
    // Switches the upload to the salesperson's inventory rows. Only item 1001 has such a row
    // before the run, with OnHand 40.
    state.options.salesmanInventory = true;
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        insertRow(host, "inventory_salesman", {{"S_Number", 7}, {"Item_Number", 1001}, {"OnHand", 40.0}});
    }
    RouteUpload upload(state, prompts, clock, progress);
    // Answering No makes confirm return false before anything is copied. No backup slot appears.
    prompts.answer(Prompts::Answer::No);
    EXPECT_FALSE(upload.confirm());
    EXPECT_EQ(prompts.shown.back().title, "Upload Orders");
    EXPECT_EQ(prompts.shown.back().text,
              "You are about to upload your invoiced order(s) to the warehouse server."
              "\r\n\r\nUpdate Inventory for Salesman/Route: 7\r\n\r\nDo you wish to proceed ?");
    EXPECT_FALSE(QFileInfo::exists(RouteBackup::slotPath(folders.dataPath(), 1)));
    prompts.clear();
    // The same RouteUpload object runs again after the refusal, with no answers queued.
    ASSERT_TRUE(upload.run().committed);

    db::Database host = db::Database::open(folders.hostDatabasePath());
    // Keys come back lowercased by rows(), hence "item_number", "onhand" and "onhandunits".
    const QList<QVariantMap> truck =
        rows(host, "SELECT Item_Number, OnHand, OnHandUnits FROM inventory_salesman WHERE S_Number = 7 "
                   "ORDER BY Item_Number");
    // 1001: 3 out, 2 back; 1002: 5 units; 1003: 10 units; 1004 (D) and 1005: a case each.
    const QList<std::array<double, 3>> expected = {
        {1001, 39, 0}, {1002, 0, -5}, {1003, 0, -10}, {1004, -1, 0}, {1005, -1, 0}};
    // Rows for 1002 to 1005 did not exist before, so the upload created them starting from zero.
    ASSERT_EQ(truck.size(), expected.size());
    for (int i = 0; i < truck.size(); ++i) {
        // The 1001 row goes 40 - 3 + 2 = 39. Unit deliveries (code U) go to OnHandUnits instead of
        // OnHand.
        EXPECT_EQ(truck[i].value("item_number").toInt(), int(expected[i][0]));
        EXPECT_DOUBLE_EQ(truck[i].value("onhand").toDouble(), expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(truck[i].value("onhandunits").toDouble(), expected[i][2]) << i;
    }
    // The warehouse stock stays.
    EXPECT_DOUBLE_EQ(host.scalar("SELECT inventory_onhand FROM Inventory WHERE Item_Number = 1001").toDouble(), 100.0);
}

// The fixture leaves salesmanInventory off, so the Update Inventory sentence seen in the previous
// test is absent.
TEST_F(RouteUploadHoldTest, TheConfirmationWithoutTruckStockHasTwoSentences)
{
    RouteUpload upload(state, prompts, clock, progress);
    EXPECT_EQ(
        upload.confirmationText(),
        "You are about to upload your invoiced order(s) to the warehouse server.\r\n\r\nDo you wish to proceed ?");
}

} // namespace
} // namespace tarvonel::test
