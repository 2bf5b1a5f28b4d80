// The update of the local data from the host as a workflow, without the main menu: the checks
// before the scope prompt, what the prompt offers, the refill with its progress and messages, and
// the result the menu applies.
#include "exchange/deliveryjournal.h"
#include "exchange/hostdataupdate.h"
#include "exchange/routeday.h"
#include "exchange/updatescope.h"
#include "platform/db/database.h"
#include "refillfixture.h"
#include "shared/sharedstate.h"
#include "support/fixedclock.h"
#include "support/recordingprogress.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;
using db::Database;
using Source = HostDataUpdate::Source;

namespace {

// The refill fixture's installation as the start-up leaves the shared state (salesperson 7).
struct UpdateOnFixture {
    RefillFixture f;
    SharedState state;
    ScriptedPrompts prompts;
    FixedClock clock;
    RecordingProgress progress;

    UpdateOnFixture()
    {
        state.options = Options();
        state.salesmanNumber = 7;
        state.dataPath = f.folders.dataPath();
        state.remotePath = f.folders.hostPath();
        state.localDatabasePath = f.folders.localDatabasePath();
        state.hostDatabasePath = f.folders.hostDatabasePath();
        state.updateDatabasePath = f.folders.dataPath() + "morvex_update07.mdb";
    }

    HostDataUpdate update(Source source = Source::HostDatabase)
    {
        return HostDataUpdate(state, prompts, clock, progress, source);
    }

    static UpdateScope since(const QDate &date)
    {
        UpdateScope scope;
        scope.cutoffDate = date;
        return scope;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(HostDataUpdate, PrepareRefusesOrGoesOnByTable)
{
    struct Case {
        const char *name;
        std::function<void(UpdateOnFixture &)> arrange;
        Source source;
        bool proceeds;
        QStringList titles;
    };
    const QList<Case> cases = {
        {"host road, an order kept outside route-sales mode", {}, Source::HostDatabase, true, {}},
        {"route-sales mode with an order pending",
         [](UpdateOnFixture &u) { u.state.options.routeMode = true; },
         Source::HostDatabase,
         false,
         {"Update Data"}},
        {"route-sales mode with nothing pending",
         [](UpdateOnFixture &u) {
             u.state.options.routeMode = true;
             Database local = u.f.local();
             local.execute("DELETE FROM Order_Header");
         },
         Source::HostDatabase,
         true,
         {}},
        {"downloaded file declined",
         [](UpdateOnFixture &u) {
             QFile::copy(u.f.folders.hostDatabasePath(), u.state.updateDatabasePath);
             u.prompts.answer(Prompts::Answer::No);
         },
         Source::DownloadedFile,
         false,
         {"Update From Downloaded Host File"}},
        {"downloaded file accepted",
         [](UpdateOnFixture &u) {
             QFile::copy(u.f.folders.hostDatabasePath(), u.state.updateDatabasePath);
             u.prompts.answer(Prompts::Answer::Yes);
         },
         Source::DownloadedFile,
         true,
         {"Update From Downloaded Host File"}},
        {"downloaded file missing",
         [](UpdateOnFixture &u) { u.prompts.answer(Prompts::Answer::Yes); },
         Source::DownloadedFile,
         false,
         {"Update From Downloaded Host File", "Update From Host", "Update from host"}},
        {"host file missing",
         [](UpdateOnFixture &u) { QFile::remove(u.f.folders.hostDatabasePath()); },
         Source::HostDatabase,
         false,
         {"Update From Host", "Update from host"}},
        // The probe's error is shown; the refill reports its own when it cannot open the source.
        {"host file no database",
         [](UpdateOnFixture &u) {
             QFile::remove(u.f.folders.hostDatabasePath());
             writeFile(u.f.folders.hostDatabasePath(), "not a database");
         },
         Source::HostDatabase,
         true,
         {"Error: 3049"}},
    };
    for (const Case &c : cases) {
        UpdateOnFixture u;
        if (c.arrange)
            c.arrange(u);
        const QStringList before = u.f.snapshot();
        EXPECT_EQ(u.update(c.source).prepare(), c.proceeds) << c.name;
        EXPECT_EQ(u.prompts.titles(), c.titles) << c.name;
        EXPECT_EQ(u.f.snapshot(), before) << c.name;
        EXPECT_TRUE(u.progress.captions.isEmpty()) << c.name;
    }
}

const QString BegunElsewhere =
    "The route day was begun in another copy of the program.\r\n\r\nExit and start the program again.";

// Another copy's route day, as its update records it: `daysAgo` before this copy's today.
void recordRouteDay(UpdateOnFixture &u, Database &other, int daysAgo)
{
    RouteDay::record(other, u.clock.now().addDays(-daysAgo).addSecs(-3600));
}

// This copy started before the day's first update and is outside route-sales mode; another copy
// on the same data folder (its own connection) has since taken the update and started the route
// day. The local data decides, so the update that would drop that work is refused.
TEST(HostDataUpdate, PrepareOutsideRouteSalesRefusesAnotherCopysRouteDay)
{
    struct Case {
        const char *name;
        std::function<void(UpdateOnFixture &, Database &)> work;
        bool proceeds;
    };
    const QList<Case> cases = {
        {"an invoiced order",
         [](UpdateOnFixture &, Database &other) { other.execute("UPDATE Order_Header SET Invoice_Number = 42"); },
         false},
        {"a temporary customer",
         [](UpdateOnFixture &, Database &other) {
             other.execute("DELETE FROM Order_Header");
             insertRow(other, "Customer", {{"C_Number", 9000001}, {"C_Name", "Field"}, {"c_retailcode", 0}});
         },
         false},
        {"a field payment",
         [](UpdateOnFixture &, Database &other) { other.execute("UPDATE Order_Header SET Wand_Order = 1"); }, false},
        // Begun this morning, no invoice yet: the order on file is the truck's.
        {"today's route day", [](UpdateOnFixture &u, Database &other) { recordRouteDay(u, other, 0); }, false},
        // Yesterday's day is over: its orders not invoiced go to the office before today's update.
        {"yesterday's route day", [](UpdateOnFixture &u, Database &other) { recordRouteDay(u, other, 1); }, true},
    };
    for (const Case &c : cases) {
        UpdateOnFixture u;
        {
            Database other = u.f.local();
            c.work(u, other);
        }
        ASSERT_FALSE(u.state.routeMode());
        const QStringList before = u.f.snapshot();
        EXPECT_EQ(u.update().prepare(), c.proceeds) << c.name;
        EXPECT_EQ(u.prompts.texts(), c.proceeds ? QStringList() : QStringList{BegunElsewhere}) << c.name;
        EXPECT_EQ(u.prompts.titles(), c.proceeds ? QStringList() : QStringList{"Update Data"}) << c.name;
        EXPECT_EQ(u.f.snapshot(), before) << c.name;
    }
}

// Another copy stores route work, or begins the route day, after this update was confirmed and
// while it reads the host: the update is refused where it would replace the local tables, with
// the same text as before the scope prompt, and replaces nothing.
TEST(HostDataUpdate, RouteWorkStoredAfterTheConfirmationRefusesTheReplacing)
{
    struct Case {
        const char *name;
        bool routeMode;
        std::function<void(UpdateOnFixture &, Database &)> work;
        QString text;
    };
    const QList<Case> cases = {
        {"a temporary customer and its invoice", false,
         [](UpdateOnFixture &, Database &other) {
             insertRow(other, "Customer", {{"C_Number", 9000001}, {"C_Name", "Field"}, {"c_retailcode", 0}});
             other.execute("UPDATE Order_Header SET C_Number = 9000001, Invoice_Number = 42");
         },
         BegunElsewhere},
        {"the route day begun", false, [](UpdateOnFixture &u, Database &other) { recordRouteDay(u, other, 0); },
         BegunElsewhere},
        {"an order file another copy delivered and has not marked yet", false,
         [](UpdateOnFixture &u, Database &) {
             DeliveryJournal(u.state.dataPath).record("000007.0.20240305.140709.rmt", {5000}, {});
         },
         "Nothing was done: the orders of an earlier delivery must be settled first, or they would reach the office "
         "twice.\r\n\r\n1 order(s) delivered to the office in an earlier order file could not be marked "
         "transmitted yet (5000): another copy of the program has them open, or is using the local data. Close it, "
         "then try again."},
        {"an order in route-sales mode", true,
         [](UpdateOnFixture &, Database &other) {
             insertRow(other, "Order_Header", {{"Order_Number", 5001}, {"C_Number", 101}, {"Invoice_Number", 0}});
         },
         "Orders, invoices or payments are pending. Update not allowed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The other copy's work goes in while this one reads the host.
        struct OtherCopyAtRead : RecordingProgress {
            std::function<void()> atRead;
            void show(const QString &caption) override
            {
                RecordingProgress::show(caption);
                if (caption == "Reading Host Data ..." && atRead)
                    std::exchange(atRead, nullptr)();
            }
        } progress;
        UpdateOnFixture u;
        u.state.options.routeMode = c.routeMode;
        if (c.routeMode) {
            Database local = u.f.local();
            local.execute("DELETE FROM Order_Header");
        }
        QStringList before;
        progress.atRead = [&] {
            {
                Database other = u.f.local();
                c.work(u, other);
            }
            before = u.f.snapshot();
        };
        HostDataUpdate update(u.state, u.prompts, u.clock, progress, Source::HostDatabase);
        ASSERT_TRUE(update.prepare());
        u.prompts.answer(Prompts::Answer::Yes);
        ASSERT_TRUE(update.confirm());
        u.prompts.clear();

        const HostDataUpdate::Result result =
            update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");

        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(u.prompts.texts(), QStringList{c.text});
        EXPECT_EQ(u.prompts.titles(), QStringList{"Update Data"});
        EXPECT_EQ(u.f.snapshot(), before);
        EXPECT_FALSE(result.blockOrders);
        EXPECT_FALSE(result.restartNotice);
        EXPECT_FALSE(progress.visible);
        EXPECT_EQ(u.state.routeMode(), c.routeMode);
    }
}

TEST(HostDataUpdate, PromptOffersPdfDocumentsFromTheHostFolderAndAllCustomersOutsidePointOfSale)
{
    struct Case {
        Source source;
        bool pdfFolder;
        bool posMode;
        bool offersPdf;
        bool offersAll;
    };
    const QList<Case> cases = {
        {Source::HostDatabase, true, false, true, true},
        {Source::HostDatabase, false, false, false, true},
        {Source::DownloadedFile, true, false, false, true},
        {Source::HostDatabase, true, true, true, false},
    };
    UpdateOnFixture u;
    for (const Case &c : cases) {
        QDir pdf(u.f.folders.hostPath() + "PDF");
        if (c.pdfFolder)
            pdf.mkpath(".");
        else
            pdf.removeRecursively();
        u.state.posMode = c.posMode;
        const HostDataUpdate update = u.update(c.source);
        EXPECT_EQ(update.offersPdfDocuments(), c.offersPdf) << c.pdfFolder << c.posMode;
        EXPECT_EQ(update.offersAllCustomers(), c.offersAll) << c.pdfFolder << c.posMode;
    }
}

TEST(HostDataUpdate, RunRefillsCopiesTheHostFilesAndReloadsTheOptions)
{
    UpdateOnFixture u;
    writeFile(u.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=Y\r\n");
    QDir().mkpath(u.f.folders.hostPath() + "PDF");
    writeFile(u.f.folders.hostPath() + "PDF/1.pdf", "%PDF one");
    HostDataUpdate update = u.update();
    ASSERT_TRUE(update.prepare());
    u.prompts.answer(Prompts::Answer::Yes);
    ASSERT_TRUE(update.confirm());
    UpdateScope scope = UpdateOnFixture::since(QDate(2024, 2, 1));
    scope.pdfLoad = true;

    const HostDataUpdate::Result result = update.run(scope, "Test Distributing");

    EXPECT_TRUE(result.okDatabase);
    EXPECT_FALSE(result.blockOrders);
    EXPECT_FALSE(result.restartNotice);
    EXPECT_EQ(u.prompts.titles(), (QStringList{"Update Data", "Process Complete"}));
    EXPECT_EQ(u.prompts.texts().value(1), "Data has been updated.\r\n\r\nTotal Customers: 1\r\nTotal Items: 2");
    EXPECT_EQ(u.f.column("Customer", "C_Number"), QStringList{"101"});
    EXPECT_EQ(u.progress.captions.mid(u.progress.captions.size() - 2),
              (QStringList{"Updating Options ...", "Copying PDF Documents, etc ..."}));
    EXPECT_FALSE(u.progress.visible);
    EXPECT_TRUE(QFile::exists(u.f.folders.dataPath() + "pdf/1.pdf"));
    EXPECT_TRUE(u.state.routeMode());
    // The route day is the data's: every copy on the data folder sees when it began.
    Database local = u.f.local();
    EXPECT_EQ(RouteDay::recorded(local), u.clock.now().date());
}

// An update whose options leave route delivery off records no route day, and one that is refused
// or ends early keeps the day recorded before. When the office switches route delivery off, the
// next update clears the day while the running copy stays in route-sales mode.
TEST(HostDataUpdate, OnlyAnUpdateWhoseOptionsTurnRouteDeliveryOnRecordsTheRouteDay)
{
    UpdateOnFixture u;
    HostDataUpdate update = u.update();
    ASSERT_TRUE(update.prepare());
    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");
    {
        Database local = u.f.local();
        EXPECT_FALSE(RouteDay::recorded(local).isValid());
        EXPECT_FALSE(local.hasTable(RouteDay::Table));
    }

    writeFile(u.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=Y\r\n");
    u.clock.setToday(QDate(2024, 3, 18));
    // Recorded before the closing box waits: a program ended there keeps the route day.
    QDate atTheBox;
    u.prompts.onShown = [&](const ScriptedPrompts::Shown &shown) {
        if (shown.title == "Process Complete") {
            Database local = u.f.local();
            atTheBox = RouteDay::recorded(local);
        }
    };
    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");
    u.prompts.onShown = nullptr;
    ASSERT_TRUE(u.state.routeMode());
    EXPECT_EQ(atTheBox, QDate(2024, 3, 18));
    {
        Database local = u.f.local();
        EXPECT_EQ(RouteDay::recorded(local), QDate(2024, 3, 18));
    }

    // The next day, in route-sales mode: refused while the order waits, then run.
    u.clock.setToday(QDate(2024, 3, 19));
    u.prompts.clear();
    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");
    EXPECT_EQ(u.prompts.texts(), QStringList{"Orders, invoices or payments are pending. Update not allowed."});
    Database local = u.f.local();
    EXPECT_EQ(RouteDay::recorded(local), QDate(2024, 3, 18));
    local.execute("DELETE FROM Order_Header");
    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");
    EXPECT_EQ(RouteDay::recorded(local), QDate(2024, 3, 19));
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Route_Day").toInt(), 1);

    // The same day the office switches route delivery off: this copy keeps route-sales mode until
    // it ends, but the day is no longer on file, for a restart or for the other copies.
    writeFile(u.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=N\r\n");
    u.prompts.clear();
    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");
    EXPECT_EQ(u.prompts.titles(), QStringList{"Process Complete"});
    EXPECT_TRUE(u.state.routeMode());
    EXPECT_FALSE(RouteDay::recorded(local).isValid());
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Route_Day").toInt(), 0);
    // A further update that day records nothing either.
    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");
    EXPECT_FALSE(RouteDay::recorded(local).isValid());
}

// The route day goes on file with the refilled tables or not at all: a copy of the host's files
// that fails after the refill keeps both, and a refill that fails leaves neither. The options
// that decide are those the update is about to copy; the running copy's options are not changed
// when the update does not get as far as loading them.
TEST(HostDataUpdate, RouteDayIsOnFileWithTheRefillOrNotAtAll)
{
    struct Case {
        const char *name;
        std::function<void(UpdateOnFixture &)> arrange;
        bool refilled;
    };
    const QList<Case> cases = {
        // A folder where the options file should go: the copy cannot replace it.
        {"options file copy fails",
         [](UpdateOnFixture &u) { QDir().mkpath(u.f.folders.dataPath() + "remote_options.txt"); }, true},
        // Three item sheets, the second of which cannot be written.
        {"PDF copy fails",
         [](UpdateOnFixture &u) {
             QDir().mkpath(u.f.folders.hostPath() + "PDF");
             for (const char *name : {"1.pdf", "2.pdf", "3.pdf"})
                 writeFile(u.f.folders.hostPath() + "PDF/" + name, "%PDF sheet");
             QDir().mkpath(u.f.folders.dataPath() + "pdf/2.pdf");
         },
         true},
        {"refill fails",
         [](UpdateOnFixture &u) {
             Database host = u.f.host();
             host.deleteField("Inventory", "Size");
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpdateOnFixture u;
        writeFile(u.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=Y\r\n");
        c.arrange(u);
        const QStringList customersBefore = u.f.column("Customer", "C_Number");
        HostDataUpdate update = u.update();
        ASSERT_TRUE(update.prepare());
        UpdateScope scope = UpdateOnFixture::since(QDate(2024, 2, 1));
        scope.pdfLoad = true;

        update.run(scope, "Test Distributing");

        ASSERT_EQ(u.prompts.titles().size(), 1);
        EXPECT_TRUE(u.prompts.titles().value(0).startsWith("Error: ")) << u.prompts.titles().value(0).toStdString();
        EXPECT_EQ(u.f.column("Customer", "C_Number"), c.refilled ? QStringList{"101"} : customersBefore);
        Database local = u.f.local();
        EXPECT_EQ(RouteDay::recorded(local), c.refilled ? u.clock.now().date() : QDate());
        EXPECT_FALSE(u.state.routeMode());
    }
}

// Another copy holds the local data (a write under way) from the moment the refill has committed:
// the route day was recorded with the refill, so nothing is left to wait for and the update ends
// as usual.
TEST(HostDataUpdate, LocalDataHeldAfterTheRefillStillCompletesWithTheRouteDay)
{
    struct OtherCopyHolds : RecordingProgress {
        std::function<void()> afterRefill;
        void show(const QString &caption) override
        {
            RecordingProgress::show(caption);
            if (caption == "Updating Options ..." && afterRefill)
                std::exchange(afterRefill, nullptr)();
        }
    } progress;
    UpdateOnFixture u;
    writeFile(u.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=Y\r\n");
    Database other = u.f.local();
    progress.afterRefill = [&] { other.beginTransaction(); };
    HostDataUpdate update(u.state, u.prompts, u.clock, progress, Source::HostDatabase);
    ASSERT_TRUE(update.prepare());

    update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "Test Distributing");

    ASSERT_TRUE(other.inTransaction());
    other.rollback();
    EXPECT_EQ(u.prompts.titles(), QStringList{"Process Complete"});
    EXPECT_TRUE(u.state.routeMode());
    EXPECT_EQ(RouteDay::recorded(other), u.clock.now().date());
}

TEST(HostDataUpdate, RestartNoticeFollowsTheDistributorTheMenuShowed)
{
    const QList<std::pair<QString, bool>> cases = {
        {"PLEASE UPDATE FROM SERVER", true},
        {"Please Update From Server", true},
        {"PLEASE EXIT AND RESTART", false},
        {"Test Distributing", false},
        {"", false},
    };
    UpdateOnFixture u;
    HostDataUpdate update = u.update();
    ASSERT_TRUE(update.prepare());
    for (const auto &[shown, notice] : cases) {
        EXPECT_EQ(update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), shown).restartNotice, notice)
            << shown.toStdString();
        EXPECT_EQ(HostDataUpdate::isPlaceholderDistributor(shown), notice) << shown.toStdString();
    }
}

TEST(HostDataUpdate, RunEndedEarlyKeepsTheLocalDataAndAsksNoRestart)
{
    struct Case {
        const char *name;
        std::function<void(UpdateOnFixture &)> arrange;
        QStringList titles;
        bool okDatabase;
        bool blockOrders;
        bool progressShown;
    };
    const QList<Case> cases = {
        {"no active customer of the salesperson",
         [](UpdateOnFixture &u) { u.state.salesmanNumber = 9; },
         {"Customer Update"},
         true,
         true,
         false},
        {"source missing a column",
         [](UpdateOnFixture &u) {
             Database host = u.f.host();
             host.deleteField("Inventory", "Size");
         },
         {"Error: 3265"},
         true,
         false,
         true},
        {"source gone after the checks",
         [](UpdateOnFixture &u) { QFile::remove(u.f.folders.hostDatabasePath()); },
         {"File not found"},
         false,
         false,
         false},
        {"source no database",
         [](UpdateOnFixture &u) {
             QFile::remove(u.f.folders.hostDatabasePath());
             writeFile(u.f.folders.hostDatabasePath(), "not a database");
         },
         {"OPEN HOST DB Error Number: 3049", "Update Info"},
         false,
         false,
         false},
    };
    for (const Case &c : cases) {
        UpdateOnFixture u;
        HostDataUpdate update = u.update();
        ASSERT_TRUE(update.prepare()) << c.name;
        c.arrange(u);
        const QStringList before = u.f.snapshot();
        const HostDataUpdate::Result result =
            update.run(UpdateOnFixture::since(QDate(2024, 2, 1)), "PLEASE UPDATE FROM SERVER");
        EXPECT_EQ(u.prompts.titles(), c.titles) << c.name;
        EXPECT_EQ(result.okDatabase, c.okDatabase) << c.name;
        EXPECT_EQ(result.blockOrders, c.blockOrders) << c.name;
        EXPECT_FALSE(result.restartNotice) << c.name;
        EXPECT_EQ(u.f.snapshot(), before) << c.name;
        // A refill that failed on its way leaves its last caption showing.
        EXPECT_EQ(u.progress.visible, c.progressShown) << c.name;
        EXPECT_FALSE(u.state.routeMode()) << c.name;
    }
}

} // namespace
