/*
 * Tests Startup::run against throwaway folders. StartupFixture builds a program folder with a
 * local database holding the required rows and an optional options file, and creates the control
 * database only on the first start. Each test then checks the SharedState fields, the
 * StartupResult, the prompts shown and the databases afterwards. They cover the control-database
 * upgrade, recovery of delivered orders that were never marked, settings derived from the control
 * row, early-failure messages, resuming route-sales mode, how often each database file is opened,
 * commission rates, the salesperson prompt and the logo path. Every run is followed by restoring
 * the working directory, because the tests expect the start-up to leave it changed.
 */
#include "app/startup.h"
#include "exchange/deliveryjournal.h"
#include "exchange/orderfingerprint.h"
#include "exchange/routecopyhold.h"
#include "exchange/routeday.h"
#include "orders/orderrecordlock.h"
#include "platform/db/database.h"
#include "shared/localupgrade.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// The tests expect this text followed by two CRLFs and the path of the database that was not
// found.
const QString DataPathMessage =
    "Data Path is not correct. Click 'Edit | Options'; set a valid data path; exit and restart the application.";

// A program folder with a control database, a local database holding the rows the start-up
// needs, and the test printer installed.
struct StartupFixture {
    FixtureFolders folders;
    TestServices t;
    // Values of the single LocalControl row; tests edit them before the first start, which writes
    // them into the control database.
    QVariantMap control;

    // defaultLocalControl needs the folders, which are constructed first because they are declared
    // first.
    StartupFixture() { control = defaultLocalControl(folders); }

    // extra runs after the required rows, so a case can change or remove them.
    void makeLocal(const std::function<void(db::Database &)> &extra = {})
    {
        db::Database local = createLocalDatabase(folders.localDatabasePath());
        insertRequiredRows(local);
        if (extra)
            extra(local);
    }

    // The file is closed when the QFile goes out of scope; the ASSERT only leaves this helper, not
    // the calling test.
    void writeOptions(const QByteArray &text)
    {
        QFile options(folders.dataPath() + "remote_options.txt");
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write(text);
    }

    // The control database is created only if absent, so a test that built its own keeps it, and
    // edits to control made after the first start have no effect.
    StartupResult start(const StartupHooks &hooks = {})
    {
        if (!QFile::exists(folders.controlDatabasePath()))
            createControlDatabase(folders.controlDatabasePath(), control);
        // Startup writes its results into t.state, which the tests read afterwards.
        Startup startup(t.state, t.services());
        return startup.run(folders.programPath(), hooks);
    }
};

} // namespace

TEST(Startup, CompleteStartSetsPathsHeaderAndOptions)
{
    StartupFixture f;
    f.makeLocal();
    const QString cwd = QDir::currentPath();
    StartupResult r = f.start();
    QDir::setCurrent(cwd);

    // On failure the prompts shown are printed, joined by " | ", to show where the start-up
    // stopped.
    ASSERT_TRUE(r.completed) << f.t.prompts.texts().join(" | ").toStdString();
    const SharedState &s = f.t.state;
    EXPECT_EQ(s.programPath, f.folders.programPath());
    EXPECT_EQ(s.dataPath, f.folders.dataPath());
    EXPECT_EQ(s.localDatabasePath, f.folders.dataPath() + "morvex_remote.mdb");
    EXPECT_EQ(s.hostDatabasePath, f.folders.hostPath() + "morvex.mdb");
    EXPECT_EQ(s.outputPath, f.folders.outputPath());
    EXPECT_EQ(s.helpFile, f.folders.dataPath() + "laptop.hlp");
    EXPECT_EQ(s.salesmanNumber, 7);
    EXPECT_EQ(s.transferTimeout, 30000);
    EXPECT_TRUE(s.exportMode);
    EXPECT_DOUBLE_EQ(s.portraitFactor, 0.7);
    // Expected true because the control upgrade adds Desktop_Mode with the default True, as the
    // upgrade test checks.
    EXPECT_TRUE(s.desktopMode); // the control upgrade gives the row Desktop_Mode True
    EXPECT_FALSE(s.printingDisabled);
    EXPECT_EQ(s.handheldType, 0); // read from the scanner settings defaults
    EXPECT_TRUE(s.versionText.startsWith("Version "));
    EXPECT_TRUE(s.options.allowNoCharge); // defaults set
    EXPECT_EQ(s.options.historyDays, 60);

    EXPECT_TRUE(r.headerRead);
    EXPECT_EQ(r.header.name, "Test Distributing");
    EXPECT_EQ(r.header.address2, " ");
    EXPECT_EQ(r.header.cityLine, "Albany  NY  12203");
    EXPECT_EQ(r.header.phone, "(518) 555-0100");
    EXPECT_FALSE(r.updateDownEnabled);
    EXPECT_FALSE(r.ftpEnabled);
    EXPECT_FALSE(r.addTempEnabled);

    // The control upgrade said so once; counter files now exist.
    EXPECT_EQ(f.t.prompts.texts().count("New Local Settings Were Created"), 1);
    EXPECT_TRUE(QFile::exists(f.folders.dataPath() + "Counters/LASTNUMBER_ORDER.INF"));

    // A second start upgrades nothing and shows nothing.
    f.t.prompts.clear();
    // A second Startup on the same shared state, with the control and local databases already
    // upgraded.
    Startup again(f.t.state, f.t.services());
    EXPECT_TRUE(again.run(f.folders.programPath()).completed);
    QDir::setCurrent(cwd);
    EXPECT_TRUE(f.t.prompts.shown.empty()) << f.t.prompts.texts().join(" | ").toStdString();
}

// A send delivered its file and journalled its orders, but their marking never happened (the
// program ended, or another copy held the database): the next start marks them, before any can be
// sent again, and removes the journal's entry. An order another copy holds stays in the entry.
TEST(Startup, MarksTheOrdersOfADeliveredFileThatWereNotMarked)
{
    StartupFixture f;
    f.makeLocal([](db::Database &local) {
        // Three orders not yet sent: Invoice_Number 0, which becomes 1 once an order is marked
        // transmitted.
        for (int order : {815, 816, 817})
            local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                          "VALUES (?, 4711, 0, 0)",
                          {order});
    });
    const QString dataPath = f.folders.dataPath();
    {
        db::Database local = db::Database::open(f.folders.localDatabasePath());
        // The journal entry lists orders 815 and 816 with fingerprints of their stored rows; 817
        // is not in the delivered file.
        DeliveryJournal(dataPath).record(
            "000007.0.20240305.140709.rmt", {815, 816},
            {{815, OrderFingerprint::ofStored(local, 815)}, {816, OrderFingerprint::ofStored(local, 816)}});
    }
    // Holding the record lock on 816 stands for another running copy working on that order.
    OrderRecordLock otherCopy;
    otherCopy.acquire(dataPath, 816);
    const QString cwd = QDir::currentPath();
    EXPECT_TRUE(f.start().completed) << f.t.prompts.texts().join(" | ").toStdString();
    QDir::setCurrent(cwd);
    auto status = [&](int order) {
        return db::Database::open(f.folders.localDatabasePath())
            .scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?", {order})
            .toInt();
    };
    // 815 is marked (1); 816 is skipped while locked and stays 0, and the entry shrinks to 816
    // alone.
    EXPECT_EQ(status(815), 1);
    EXPECT_EQ(status(816), 0);
    EXPECT_EQ(status(817), 0); // not in the file
    QList<DeliveryJournal::Entry> entries = DeliveryJournal(dataPath).entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].orders, QList<qint64>({816}));

    // With the lock released, the next start marks 816 and removes the now-empty entry.
    otherCopy.release();
    Startup again(f.t.state, f.t.services());
    EXPECT_TRUE(again.run(f.folders.programPath()).completed);
    QDir::setCurrent(cwd);
    EXPECT_EQ(status(816), 1);
    EXPECT_TRUE(DeliveryJournal(dataPath).entries().isEmpty());
}

// Between the failed marking and the start, one delivered order got a line more and another was
// invoiced (another copy of the program): the start marks neither. The changed one stays unsent
// for the next send, the invoiced one keeps its number, and the entry is done.
TEST(Startup, LeavesDeliveredOrdersChangedSinceAsTheyAre)
{
    StartupFixture f;
    f.makeLocal([](db::Database &local) {
        for (int order : {815, 816, 817}) {
            local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) "
                          "VALUES (?, 4711, 0, 0)",
                          {order});
            local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, "
                          "Price) VALUES (?, 1, 1234, 2, 12.5)",
                          {order});
        }
    });
    const QString dataPath = f.folders.dataPath();
    {
        db::Database local = db::Database::open(f.folders.localDatabasePath());
        QHash<qint64, QByteArray> prints;
        for (int order : {815, 816, 817})
            prints.insert(order, OrderFingerprint::ofStored(local, order));
        // The fingerprints are taken before the changes below, so they no longer match 815 and
        // 816.
        DeliveryJournal(dataPath).record("000007.0.20240305.140709.rmt", {815, 816, 817}, prints);
        // A second detail line changes 815's fingerprint.
        local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Price) "
                      "VALUES (815, 2, 555, 1, 4.5)");
        // A nonzero invoice number other than 1 means 816 was invoiced elsewhere; the start must
        // keep 57.
        local.execute("UPDATE Order_Header SET Invoice_Number = 57 WHERE Order_Number = 816");
    }
    const QString cwd = QDir::currentPath();
    EXPECT_TRUE(f.start().completed) << f.t.prompts.texts().join(" | ").toStdString();
    QDir::setCurrent(cwd);
    db::Database local = db::Database::open(f.folders.localDatabasePath());
    auto status = [&](int order) {
        return local.scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?", {order}).toInt();
    };
    EXPECT_EQ(status(815), 0);
    EXPECT_EQ(status(816), 57);
    // 817 is unchanged since its fingerprint, so it alone is marked.
    EXPECT_EQ(status(817), 1);
    EXPECT_TRUE(DeliveryJournal(dataPath).entries().isEmpty());
    // Said once, as a send says it.
    const QStringList said = f.t.prompts.texts().filter("delivered in an earlier file");
    ASSERT_EQ(said.size(), 1) << f.t.prompts.texts().join(" | ").toStdString();
    // A single message, with one paragraph per kind of skipped order separated by two CRLFs, and
    // the order numbers in parentheses.
    EXPECT_EQ(said[0], "1 order(s) delivered in an earlier file were changed before they could be marked "
                       "transmitted: they stay unsent and go again with their changes (815).\r\n\r\n1 order(s) "
                       "delivered in an earlier file were invoiced or deleted before they could be marked "
                       "transmitted and were left as they are (816).");
    f.t.prompts.clear();
    Startup again(f.t.state, f.t.services());
    EXPECT_TRUE(again.run(f.folders.programPath()).completed);
    QDir::setCurrent(cwd);
    // The entry was removed on the first start, so the second says nothing about it.
    EXPECT_TRUE(f.t.prompts.texts().filter("delivered in an earlier file").isEmpty());
}

TEST(Startup, ControlUpgradeAddsScreenFieldsOnce)
{
    StartupFixture f;
    f.makeLocal();
    const QString cwd = QDir::currentPath();
    f.start();
    {
        db::Database control = db::Database::open(f.folders.controlDatabasePath());
        EXPECT_TRUE(control.hasField("LocalControl", "Desktop_Mode"));
        EXPECT_TRUE(control.hasField("LocalControl", "Portrait_Factor"));
        // The upgrade fills the new fields with Portrait_Factor 70 and Desktop_Mode True.
        EXPECT_EQ(control.scalar("SELECT Portrait_Factor FROM LocalControl").toInt(), 70);
        EXPECT_NE(control.scalar("SELECT Desktop_Mode FROM LocalControl").toInt(), 0);
        // The stored values are then changed to show that the next start reads them rather than
        // upgrading again.
        control.execute("UPDATE LocalControl SET Portrait_Factor = 85, Desktop_Mode = 0");
    }
    f.t.prompts.clear();
    Startup again(f.t.state, f.t.services());
    again.run(f.folders.programPath());
    QDir::setCurrent(cwd);
    EXPECT_FALSE(f.t.prompts.texts().contains("New Local Settings Were Created"));
    // Portrait_Factor is a percentage: 85 becomes 0.85.
    EXPECT_DOUBLE_EQ(f.t.state.portraitFactor, 0.85);
    EXPECT_FALSE(f.t.state.desktopMode);
}

// One parameterized control-row case: change is merged into the LocalControl row, check inspects
// the resulting shared state, and flag05 goes into Settings.Flag05, with a null QVariant standing
// for Null.
struct ControlCase {
    const char *name;
    QVariantMap change;
    std::function<void(const SharedState &)> check;
    QVariant flag05 = false; // Settings.Flag05
};

class StartupControlRow : public ::testing::TestWithParam<ControlCase> {};

TEST_P(StartupControlRow, DerivesSharedState)
{
    StartupFixture f;
    const ControlCase &c = GetParam();
    // The salesperson has a commission rate, so a case that must skip the rates shows it.
    f.makeLocal([&c](db::Database &local) {
        local.execute("UPDATE Settings SET Flag05 = ?", {c.flag05});
        insertRow(local, "Salesman_Sales_History", {{"s_number", 7}, {"sales_category", 1}, {"commision_rate", 0.05}});
    });
    for (auto it = c.change.begin(); it != c.change.end(); ++it)
        f.control[it.key()] = it.value();
    // Portrait_Factor and Desktop_Mode exist already: no upgrade, values as given.
    {
        // The control database is rebuilt here so both screen fields already exist; start() then
        // finds the file and neither creates nor upgrades it.
        db::Database control = createControlDatabase(f.folders.controlDatabasePath(), {});
        control.execute("DELETE FROM LocalControl");
        control.addField("LocalControl", {"Desktop_Mode", db::FieldType::Boolean, 0, true});
        control.addField("LocalControl", {"Portrait_Factor", db::FieldType::Long, 0, 70});
        insertRow(control, "LocalControl", f.control);
    }
    const QString cwd = QDir::currentPath();
    StartupResult r = f.start();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(r.completed) << f.t.prompts.texts().join(" | ").toStdString();
    c.check(f.t.state);
}

// Portrait_Factor Null or 0 gives 0.7. Registration_Number 20 or 0 gives a timeout of 15000 and 60
// gives 60000. A blank Transfer_App makes the output path the remote path, and a dialup number of
// spaces still counts as export mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupControlRow,
    ::testing::Values(ControlCase{"PortraitNull",
                                  {{"Portrait_Factor", QVariant()}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_DOUBLE_EQ(s.portraitFactor, 0.7); }},
                      ControlCase{"PortraitZero",
                                  {{"Portrait_Factor", 0}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_DOUBLE_EQ(s.portraitFactor, 0.7); }},
                      ControlCase{"Portrait85",
                                  {{"Portrait_Factor", 85}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_DOUBLE_EQ(s.portraitFactor, 0.85); }},
                      ControlCase{"Timeout20",
                                  {{"Registration_Number", 20}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.transferTimeout, 15000); }},
                      ControlCase{"Timeout0",
                                  {{"Registration_Number", 0}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.transferTimeout, 15000); }},
                      ControlCase{"Timeout60",
                                  {{"Registration_Number", 60}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.transferTimeout, 60000); }},
                      ControlCase{"BlankOutputIsHost",
                                  {{"Transfer_App", "   "}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.outputPath, s.remotePath); }},
                      ControlCase{"DialupSpacesExport",
                                  {{"dialupPhoneNumber", "   "}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_TRUE(s.exportMode); }},
                      ControlCase{"DialupNumber",
                                  {{"dialupPhoneNumber", "5551234"}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_FALSE(s.exportMode); }},
                      // The check-digit mode: invoice_flag gives 1, Settings.Flag05 gives 2 whatever invoice_flag says;
                      // a Null in either counts as False.
                      ControlCase{"CheckDigitNeither",
                                  {{"invoice_flag", false}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.checkDigitMode, 0); },
                                  false},
                      ControlCase{"CheckDigitInvoiceFlagGives1",
                                  {{"invoice_flag", true}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.checkDigitMode, 1); },
                                  false},
                      ControlCase{"CheckDigitNullFlagsGive0",
                                  {{"invoice_flag", QVariant()}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.checkDigitMode, 0); },
                                  QVariant()},
                      ControlCase{"CheckDigitInvoiceFlagFlag05NullGives1",
                                  {{"invoice_flag", true}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.checkDigitMode, 1); },
                                  QVariant()},
                      ControlCase{"CheckDigitFlag05Gives2",
                                  {{"invoice_flag", false}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.checkDigitMode, 2); },
                                  true},
                      ControlCase{"CheckDigitBothGives2",
                                  {{"invoice_flag", true}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) { EXPECT_EQ(s.checkDigitMode, 2); },
                                  true},
                      ControlCase{"PosModeSkipsRates",
                                  {{"POS_Flag", true}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) {
                                      // POS_Flag sets posMode, and in that mode the commission
                                      // rates are not read.
                                      EXPECT_TRUE(s.posMode);
                                      // Category 1 stays 0.0 although the table holds 0.05 for it.
                                      EXPECT_EQ(s.commissionRates[1], 0.0);
                                  }},
                      ControlCase{"OutsidePosModeReadsRates",
                                  {{"POS_Flag", false}, {"Desktop_Mode", false}},
                                  [](const SharedState &s) {
                                      // Outside POS mode the same row gives category 1 its rate of
                                      // 0.05.
                                      EXPECT_FALSE(s.posMode);
                                      EXPECT_DOUBLE_EQ(s.commissionRates[1], 0.05);
                                  }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Startup, FolderNamesAreTrimmedAndEndWithSlash)
{
    // Surrounding spaces are trimmed and a slash is added only when missing.
    EXPECT_EQ(withTrailingSlash("  /srv/data  "), "/srv/data/");
    EXPECT_EQ(withTrailingSlash("/srv/data/"), "/srv/data/");
}

TEST(Startup, OwnUpdateDatabasePreferredToCommonOne)
{
    StartupFixture f;
    f.makeLocal();
    // Both a common update database (00) and one numbered like salesperson 7 exist; the start must
    // choose the numbered one.
    QFile(f.folders.dataPath() + "morvex_update00.mdb").open(QIODevice::WriteOnly);
    QFile(f.folders.dataPath() + "morvex_update07.mdb").open(QIODevice::WriteOnly);
    const QString cwd = QDir::currentPath();
    StartupResult r = f.start();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(r.updateDownEnabled);
    EXPECT_EQ(f.t.state.updateDatabasePath, f.folders.dataPath() + "morvex_update07.mdb");
}

namespace {

// Counts the openings of the files of the folders it watches (inotify), for the files' names.
class FileOpenings {
public:
    // The descriptor is non-blocking, so reading an empty queue returns at once and ends the loop
    // in counts().
    explicit FileOpenings(const QStringList &folders) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A watch that fails is not reported; valid() checks only the descriptor.
        for (const QString &folder : folders)
            // Closings are watched too: the kernel folds an event into an identical one just before it.
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
    }
    ~FileOpenings() { ::close(m_fd); }
    // The object owns the descriptor and closes it, so copying is forbidden.
    FileOpenings(const FileOpenings &) = delete;
    FileOpenings &operator=(const FileOpenings &) = delete;

    bool valid() const { return m_fd >= 0; }

    // The openings since the watch began, by file name; the kernel queued them as they happened.
    QMap<QString, int> counts()
    {
        // Each event is a fixed header followed by len bytes of name, so the buffer must be
        // aligned for the header.
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // With the queue drained, the non-blocking read returns -1 and the loop stops.
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // Only events with a name, that is events for files inside a watched folder, and
                // only openings are counted; closings are skipped.
                if (event->len > 0 && (event->mask & IN_OPEN))
                    ++m_counts[QFile::decodeName(event->name)];
                // The next event starts after this one's header and its name bytes.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        // Counts accumulate across calls, since events are consumed when read.
        return m_counts;
    }

private:
    int m_fd;
    QMap<QString, int> m_counts;
};

} // namespace

// The start-up opens the control database and the local database once each: every opening
// reads the file's whole schema again. A sort order among the options reads its columns on the
// same connection.
TEST(Startup, OpensEachDatabaseOnce)
{
    // sortOrderRow is written to Options_Other only when non-empty, and sortOrder is what the
    // options must hold afterwards.
    struct Case {
        const char *name;
        QByteArray optionsFile;
        QString sortOrderRow; // Options_Other row 1024
        QString sortOrder;    // taken
    };
    // The third case stores "Line_Number DESC" and expects "LINE_NUMBER DESC", upper-cased as the
    // row's number is below 1100.
    const QList<Case> cases = {
        {"NoSortOrder", "", "", ""},
        {"SortOrderInOptionsFile", "ORDERCREATIONSORTBY=Sales_Category\r\n", "", "Sales_Category"},
        {"SortOrderInOptionsTable", "", "Line_Number DESC", "LINE_NUMBER DESC"}, // rows below 1100 upper-cased
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartupFixture f;
        f.makeLocal();
        const QString cwd = QDir::currentPath();
        // A first start does the upgrades and creates the counter files, so the watched start
        // below is a steady-state one.
        ASSERT_TRUE(f.start().completed); // upgrades, counter files
        if (!c.optionsFile.isEmpty())
            f.writeOptions(c.optionsFile);
        if (!c.sortOrderRow.isEmpty())
            db::Database::open(f.folders.localDatabasePath())
                .execute("INSERT INTO Options_Other (ID_Number, Description, Option_Value) VALUES (1024, 'x', ?)",
                         {c.sortOrderRow});
        f.t.prompts.clear();

        // The watch begins only now, so only the second start's openings are counted.
        FileOpenings openings({f.folders.programPath(), f.folders.dataPath()});
        ASSERT_TRUE(openings.valid());
        // A fresh SharedState, so the second start derives everything anew instead of inheriting
        // the first run's values.
        SharedState state;
        Startup again(state, f.t.services());
        const bool completed = again.run(f.folders.programPath()).completed;
        QDir::setCurrent(cwd);
        ASSERT_TRUE(completed) << f.t.prompts.texts().join(" | ").toStdString();

        const QMap<QString, int> counts = openings.counts();
        // morvex_remote.mdb is the local database, as the first test's path shows; each database
        // file is opened exactly once.
        EXPECT_EQ(counts.value("kvctl_remote.mdb"), 1);
        EXPECT_EQ(counts.value("morvex_remote.mdb"), 1);
        EXPECT_EQ(state.options.orderCreationSortBy, c.sortOrder);
        EXPECT_TRUE(f.t.prompts.shown.empty()) << f.t.prompts.texts().join(" | ").toStdString();
    }
}

TEST(Startup, MissingLocalDatabaseShowsDataPathMessageOnce)
{
    StartupFixture f; // no local database
    const QString cwd = QDir::currentPath();
    StartupResult r = f.start();
    QDir::setCurrent(cwd);
    // Without the local database the start fails before the header is read.
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.headerRead);
    // The message about the data path, then the file that was not found.
    ASSERT_EQ(f.t.prompts.texts().count(DataPathMessage + "\r\n\r\n" + f.folders.localDatabasePath()), 1)
        << f.t.prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(f.t.prompts.titles().contains("Error: 3024"));
    // The paths were set; the options were never loaded: they keep their zero values.
    EXPECT_EQ(f.t.state.dataPath, f.folders.dataPath());
    EXPECT_FALSE(f.t.state.options.allowNoCharge);
    EXPECT_EQ(f.t.state.options.historyDays, 0);
}

TEST(Startup, MissingControlDatabaseShowsDataPathMessage)
{
    FixtureFolders folders;
    TestServices t;
    const QString cwd = QDir::currentPath();
    // Startup is used directly rather than through the fixture, whose start() would create the
    // control database.
    StartupResult r = Startup(t.state, t.services()).run(folders.programPath());
    QDir::setCurrent(cwd);
    EXPECT_FALSE(r.completed);
    // Exactly one prompt, with a single title.
    EXPECT_EQ(t.prompts.texts(), QStringList{DataPathMessage + "\r\n\r\n" + folders.controlDatabasePath()});
    EXPECT_EQ(t.prompts.titles(), QStringList{"Error: 3024"});
    // A failed start must not create the missing control database.
    EXPECT_FALSE(QFile::exists(folders.controlDatabasePath()));
}

// A start-up that ends early keeps the error's title and first line and names the field or
// file the error concerns.
TEST(Startup, EarlyEndMessagesNameTheFieldOrFile)
{
    // Each case breaks one thing; the last prompt must carry the expected title and name the field
    // or table involved after two CRLFs.
    const struct {
        const char *name;
        QVariantMap control;                       // changes to the LocalControl row
        std::function<void(db::Database &)> local; // changes to the local database
        const char *title;
        QString text;
    } cases[] = {
        {"Null salesperson",
         {{"Invoice_Code", QVariant()}},
         {},
         "Error: 94",
         "Invalid use of Null\r\n\r\nLocalControl.Invoice_Code"},
        {"Non-numeric PC type",
         {{"PicklistPrinter", "x"}},
         {},
         "Error: 13",
         "Type mismatch\r\n\r\nLocalControl.PicklistPrinter"},
        {"Settings without Flag05",
         {},
         [](db::Database &local) { local.execute("ALTER TABLE Settings DROP COLUMN Flag05"); },
         "Error: 3265",
         "Item not found in this collection.\r\n\r\nFlag05"},
        {"Empty Distributor",
         {},
         [](db::Database &local) { local.execute("DELETE FROM Distributor"); },
         "Error: 3021",
         "No current record.\r\n\r\nDistributor"},
    };
    for (const auto &c : cases) {
        // A fresh fixture per case, so one case's damage does not reach the next.
        StartupFixture f;
        f.makeLocal(c.local);
        // Changes go into the control row before start() writes it into the new control database.
        for (auto it = c.control.begin(); it != c.control.end(); ++it)
            f.control[it.key()] = it.value();
        const QString cwd = QDir::currentPath();
        StartupResult r = f.start();
        QDir::setCurrent(cwd);
        EXPECT_FALSE(r.completed) << c.name;
        ASSERT_FALSE(f.t.prompts.shown.empty()) << c.name;
        EXPECT_EQ(f.t.prompts.shown.back().title, c.title) << c.name;
        EXPECT_EQ(f.t.prompts.shown.back().text, c.text) << c.name;
    }
}

// A control database that has Desktop_Mode but not Portrait_Factor gets the missing field once;
// the stored Desktop_Mode is kept.
TEST(Startup, ControlUpgradeAddsOnlyTheMissingField)
{
    StartupFixture f;
    f.makeLocal();
    {
        // This control database has Desktop_Mode (stored False) but not Portrait_Factor, so the
        // start must upgrade just that field.
        db::Database control = createControlDatabase(f.folders.controlDatabasePath(), {});
        control.execute("DELETE FROM LocalControl");
        control.addField("LocalControl", {"Desktop_Mode", db::FieldType::Boolean, 0, true});
        QVariantMap row = f.control;
        row["Desktop_Mode"] = false;
        insertRow(control, "LocalControl", row);
    }
    const QString cwd = QDir::currentPath();
    StartupResult r = f.start();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(r.completed) << f.t.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(f.t.prompts.texts().count("New Local Settings Were Created"), 1);
    // No prompt title may contain "Error", so the upgrade met no error.
    EXPECT_FALSE(f.t.prompts.titles().join(" ").contains("Error")) << f.t.prompts.texts().join(" | ").toStdString();
    {
        db::Database control = db::Database::open(f.folders.controlDatabasePath());
        EXPECT_TRUE(control.hasField("LocalControl", "Portrait_Factor"));
        // The added field gets 70 and the stored Desktop_Mode keeps its 0.
        EXPECT_EQ(control.scalar("SELECT Portrait_Factor FROM LocalControl").toInt(), 70);
        EXPECT_EQ(control.scalar("SELECT Desktop_Mode FROM LocalControl").toInt(), 0);
    }
    EXPECT_FALSE(f.t.state.desktopMode);
    // The shared state follows the stored False and the default 70, giving 0.7.
    EXPECT_DOUBLE_EQ(f.t.state.portraitFactor, 0.7);

    // The next start finds both fields and says nothing.
    f.t.prompts.clear();
    EXPECT_TRUE(Startup(f.t.state, f.t.services()).run(f.folders.programPath()).completed);
    QDir::setCurrent(cwd);
    EXPECT_TRUE(f.t.prompts.shown.empty()) << f.t.prompts.texts().join(" | ").toStdString();
}

// The start-up asks the system for no printer (its printing libraries are not needed by the main
// menu): on a system without printers it says nothing and leaves the check to the first window
// that prints.
TEST(Startup, LeavesThePrinterCheckToTheWindowsThatPrint)
{
    StartupFixture f;
    f.makeLocal();
    // The test printer service reports no printers at all.
    f.t.printers.setNone();
    const QString cwd = QDir::currentPath();
    StartupResult r = f.start();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(r.completed);
    // The start-up did not check printers, so it neither disabled printing nor raised any printer
    // error.
    EXPECT_FALSE(f.t.state.printerChecked);
    EXPECT_FALSE(f.t.state.printingDisabled);
    EXPECT_FALSE(f.t.prompts.titles().contains("Error: 484"));
}

TEST(Startup, RouteModeIsOffAfterStartWhateverTheOptionsSay)
{
    StartupFixture f;
    f.makeLocal();
    // Both options are on, yet with no open route work or route day the start leaves them off.
    f.writeOptions("ROUTEDELIVERY=Y,SALESMANINVENTORY=Y\r\n");
    const QString cwd = QDir::currentPath();
    EXPECT_TRUE(f.start().completed);
    QDir::setCurrent(cwd);
    EXPECT_FALSE(f.t.state.options.routeMode);
    EXPECT_FALSE(f.t.state.options.salesmanInventory);
}

// Route work not yet uploaded can only come from route-sales mode: a start that finds it takes the
// mode up again, whatever the options say now. A route day recorded today was begun by today's
// update: a start takes it up again only while the options it loads turn route delivery on (the
// office may have switched it off since). The truck stock option then is as the options say; any
// other start is outside route-sales mode.
TEST(Startup, OpenRouteDayResumesRouteSalesMode)
{
    // Each case states route mode twice: with route delivery on in the options and with it off.
    struct Case {
        const char *name;
        QStringList rows; // statements on the local data database
        bool routeModeDeliveryOn;
        bool routeModeDeliveryOff;
        int routeDayDaysAgo = -1; // the route day recorded that many days before today; -1 none
    };
    const QList<Case> cases = {
        {"no orders", {}, false, false},
        {"an order not sent",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1, 5, 0)"},
         false,
         false},
        {"an order sent",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1, 5, 1)"},
         false,
         false},
        {"invoices superseded or deleted",
         {"INSERT INTO Invoices (Invoice_Number, Invoice_ChangedTo, Invoice_Deleted) VALUES (11, -1, 0)",
          "INSERT INTO Invoices (Invoice_Number, Invoice_ChangedTo, Invoice_Deleted) VALUES (12, 0, 1)"},
         false,
         false},
        {"an invoiced order",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1, 5, 12)"},
         true,
         true},
        {"a re-opened invoice",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1, 5, 0)",
          "INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number, Invoice_ChangedTo, Invoice_Deleted) "
          "VALUES (11, 1, -1, 0)"},
         true,
         true},
        {"an invoice to upload",
         {"INSERT INTO Invoices (Invoice_Number, Invoice_ChangedTo, Invoice_Deleted) VALUES (12, 0, 0)"},
         true,
         true},
        {"a payment",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Wand_Order) VALUES (2, 5, 0, 1)"},
         true,
         true},
        {"a customer added in the field",
         {"INSERT INTO Customer (C_Number, c_name, c_retailcode) VALUES (9000001, 'A', 0)"},
         true,
         true},
        {"a customer added in the field and uploaded",
         {"INSERT INTO Customer (C_Number, c_name, c_retailcode) VALUES (9000001, 'A', 4711)"},
         false,
         false},
        {"today's route day, an order not yet invoiced",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1, 5, 0)"},
         true,
         false,
         0},
        {"today's route day, everything uploaded", {}, true, false, 0},
        {"yesterday's route day, an order not yet invoiced",
         {"INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1, 5, 0)"},
         false,
         false,
         1},
        {"yesterday's route day, an invoice to upload",
         {"INSERT INTO Invoices (Invoice_Number, Invoice_ChangedTo, Invoice_Deleted) VALUES (12, 0, 0)"},
         true,
         true,
         1},
    };
    for (const Case &c : cases) {
        // Every case runs twice, once per options file.
        for (const bool deliveryOn : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (deliveryOn ? ", route delivery on" : ", route delivery off"));
            const bool expected = deliveryOn ? c.routeModeDeliveryOn : c.routeModeDeliveryOff;
            StartupFixture f;
            f.makeLocal([&](db::Database &local) {
                for (const QString &sql : c.rows)
                    local.execute(sql);
                if (c.routeDayDaysAgo >= 0)
                    RouteDay::record(local, f.t.clock.now().addDays(-c.routeDayDaysAgo).addSecs(-7200));
            });
            // SALESMANINVENTORY=Y is in both files, and both expectations below say the
            // truck-stock option ends up equal to route mode.
            f.writeOptions(deliveryOn ? "ROUTEDELIVERY=Y,SALESMANINVENTORY=Y\r\n" : "SALESMANINVENTORY=Y\r\n");
            const QString cwd = QDir::currentPath();
            EXPECT_TRUE(f.start().completed);
            QDir::setCurrent(cwd);
            EXPECT_EQ(f.t.state.options.routeMode, expected);
            EXPECT_EQ(f.t.state.options.salesmanInventory, expected);
        }
    }
}

// Past midnight the route day recorded is yesterday's and the truck's order is not invoiced yet:
// while a copy still runs in route-sales mode on the data folder (its hold), a start takes the
// route day up; once no copy holds it, a start is outside route-sales mode.
TEST(Startup, ACopyInRouteSalesModeKeepsItsRouteDayOpen)
{
    for (const bool routeCopyRuns : {true, false}) {
        SCOPED_TRACE(routeCopyRuns ? "a copy in route-sales mode runs" : "no copy in route-sales mode runs");
        StartupFixture f;
        f.makeLocal([&](db::Database &local) {
            local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number) VALUES (1501, 5, 0)");
            // The route day is stored a day and an hour before now, so it is yesterday's, and
            // order 1501 is not yet invoiced.
            RouteDay::record(local, f.t.clock.now().addDays(-1).addSecs(-3600));
        });
        f.writeOptions("ROUTEDELIVERY=Y\r\nSALESMANINVENTORY=Y\r\n");
        RouteCopyHold routeCopy;
        // The second argument decides whether this object takes the data folder's hold, as the
        // next line checks.
        routeCopy.follow(f.folders.dataPath(), routeCopyRuns);
        EXPECT_EQ(routeCopy.isHeld(), routeCopyRuns);
        const QString cwd = QDir::currentPath();
        EXPECT_TRUE(f.start().completed);
        QDir::setCurrent(cwd);
        // Only a held route copy keeps yesterday's route day open.
        EXPECT_EQ(f.t.state.options.routeMode, routeCopyRuns);
    }
}

TEST(Startup, CommissionRatesAndTheirFailure)
{
    StartupFixture f;
    f.makeLocal([](db::Database &local) {
        // Only rows of salesperson 7 are read, so salesperson 8's category 3 stays 0.0.
        insertRow(local, "Salesman_Sales_History", {{"s_number", 7}, {"sales_category", 2}, {"commision_rate", 0.05}});
        insertRow(local, "Salesman_Sales_History", {{"s_number", 8}, {"sales_category", 3}, {"commision_rate", 0.09}});
    });
    const QString cwd = QDir::currentPath();
    EXPECT_TRUE(f.start().completed);
    EXPECT_DOUBLE_EQ(f.t.state.commissionRates[2], 0.05);
    EXPECT_DOUBLE_EQ(f.t.state.commissionRates[3], 0.0);

    {
        db::Database local = db::Database::open(f.folders.localDatabasePath());
        // A category 13 row makes the next start fail with the title "Error: 9".
        insertRow(local, "Salesman_Sales_History", {{"s_number", 7}, {"sales_category", 13}, {"commision_rate", 0.1}});
    }
    f.t.prompts.clear();
    StartupResult r = Startup(f.t.state, f.t.services()).run(f.folders.programPath());
    QDir::setCurrent(cwd);
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(f.t.prompts.titles().contains("Error: 9"));
}

TEST(Startup, SalesmanPromptOnlyForNumbersOneToThirty)
{
    for (int number : {0, 7, 30, 31}) {
        StartupFixture f;
        // The salesperson number comes from Invoice_Code.
        f.control["Invoice_Code"] = QString::number(number);
        f.makeLocal();
        {
            // Options_Other exists only once the local database is upgraded.
            ScriptedPrompts quiet;
            LocalUpgrade(f.folders.localDatabasePath(), quiet).run();
            db::Database local = db::Database::open(f.folders.localDatabasePath());
            // Options_Other row 1029 set to "Y" turns the salesperson prompt on.
            insertRow(local, "Options_Other", {{"ID_Number", 1029}, {"Option_Value", "Y"}});
        }
        const QString cwd = QDir::currentPath();
        int prompted = 0;
        StartupHooks hooks;
        // The hook replaces the prompt window; counting its calls shows whether the start-up
        // asked.
        hooks.chooseSalesman = [&] { ++prompted; };
        f.start(hooks);
        QDir::setCurrent(cwd);
        // Only numbers 1 to 30 lead to a prompt, so 0 and 31 are skipped.
        EXPECT_EQ(prompted, (number >= 1 && number <= 30) ? 1 : 0) << number;
    }
}

TEST(Startup, LogoOutsideTheDataFolderIsNotShown)
{
    StartupFixture f;
    // A file in the fixture root, which "../outside.png" reaches from the data folder.
    QFile outside(f.folders.root() + "/outside.png");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    QFile inside(f.folders.dataPath() + "logo.png");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    for (const auto &[logo, expected] : std::vector<std::pair<QString, QString>>{
             {"../outside.png", ""}, {"logo.png", f.folders.dataPath() + "logo.png"}, {"missing.png", ""}}) {
        // Each logo name runs in a fresh fixture; both files are copied into it so that only
        // D_Logo differs.
        StartupFixture g;
        QFile::copy(f.folders.dataPath() + "logo.png", g.folders.dataPath() + "logo.png");
        QFile::copy(f.folders.root() + "/outside.png", g.folders.root() + "/outside.png");
        g.makeLocal([&](db::Database &local) { local.execute("UPDATE Distributor SET D_Logo = ?", {logo}); });
        const QString cwd = QDir::currentPath();
        StartupResult r = g.start();
        QDir::setCurrent(cwd);
        EXPECT_TRUE(r.completed);
        // Only a logo that exists inside the data folder gives a path; a missing file or one
        // outside gives an empty path.
        EXPECT_EQ(r.logoPath, expected.isEmpty() ? QString() : g.folders.dataPath() + "logo.png") << logo.toStdString();
    }
}
