// The main menu's "&Update Data From Host": refusals, file checks, the scope prompt, the
// question, the refill with the host's files, the messages and the options reload.
#include "app/windows/mainmenu.h"
#include "exchange/routecopyhold.h"
#include "exchange/routeday.h"
#include "exchange/windows/hostdatepromptwindow.h"
#include "platform/db/database.h"
#include "refillfixture.h"
#include "support/testservices.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;
using db::Database;

namespace {

// The confirmation text of the "Update Data" box, compared against the recorded prompt texts.
const QString Question = "You are about to update customer/item data. OK to proceed ?";

// A failed ASSERT here returns only from this helper, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file gives an empty array, so a comparison fails instead of the test stopping.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main menu loaded on the refill fixture's installation (salesperson 7).
struct MenuOnFixture {
    // Members are destroyed in reverse order, so the menu goes before the services and the fixture
    // folders it uses.
    RefillFixture f;
    TestServices t;
    std::unique_ptr<MainMenu> menu;

    // Each entry of control replaces one key of the default LocalControl row. For example,
    // {"Invoice_Code", "9"} changes only that value.
    explicit MenuOnFixture(const QVariantMap &control = {})
    {
        QVariantMap values = defaultLocalControl(f.folders);
        for (auto it = control.begin(); it != control.end(); ++it)
            values[it.key()] = it.value();
        createControlDatabase(f.folders.controlDatabasePath(), values);
        // The working directory is saved and put back around load, so paths the test resolves
        // later are not affected by it.
        const QString cwd = QDir::currentPath();
        menu = std::make_unique<MainMenu>(t.context());
        menu->load(f.folders.programPath());
        QDir::setCurrent(cwd);
        // Boxes from the start-up are dropped, so titles() and texts() hold only what the update
        // shows.
        t.prompts.clear();
    }

    void clickUpdate() { click(*menu, "Command1"); }
    QLabel *label(const char *name) const { return menu->findChild<QLabel *>(name); }

    // The scope prompt answers with the date and checks given, then OK.
    void acceptScope(const QString &since = "02/01/2024", bool receivables = false)
    {
        // The lambda runs when the prompt opens, after acceptScope has returned, so it captures
        // since and receivables by value.
        t.modal.expect("datePrompt", [=](QDialog &d) {
            child<QLineEdit>(d, "Text1")->setText(since);
            child<QCheckBox>(d, "Check3")->setChecked(receivables);
            click(d, "Command1");
            return ScriptedModalRunner::Closed;
        });
    }
};

TEST(UpdateFromHost, HostRoadCopiesFilesAndSwitchesRouteSalesOn)
{
    MenuOnFixture m;
    const QString host = m.f.folders.hostPath();
    const QString data = m.f.folders.dataPath();
    // The host's options differ from the data folder's, so the copy can be seen in the file
    // afterwards.
    writeFile(host + "remote_options.txt", "ROUTEDELIVERY=Y,ALLOWFREE=Y\r\n");
    writeFile(data + "remote_options.txt", "ALLOWCREDITS=Y\r\n");
    QDir().mkpath(host + "PDF");
    writeFile(host + "PDF/1.pdf", "%PDF one");
    writeFile(host + "PDF/2.pdf", "%PDF two");
    writeFile(host + "PDF/.hidden.pdf", "%PDF hidden");
    ASSERT_FALSE(m.t.state.routeMode());
    EXPECT_TRUE(m.menu->findChild<QPushButton *>("Command1")->isEnabled());

    bool pdfOffered = false;
    m.t.modal.expect("datePrompt", [&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Load Data From Host");
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "01/15/2024"); // 60 days before 2024-03-15
        // The PDF check must be both visible and preset on for the offer to count.
        pdfOffered = child<QCheckBox>(d, "Check4")->isVisibleTo(&d) && child<QCheckBox>(d, "Check4")->isChecked();
        child<QLineEdit>(d, "Text1")->setText("02/01/2024");
        child<QCheckBox>(d, "Check3")->setChecked(true);
        click(d, "Command1");
        return ScriptedModalRunner::Closed;
    });
    // Yes answers the "Update Data" question.
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();

    EXPECT_TRUE(pdfOffered);
    EXPECT_EQ(m.t.prompts.titles(), (QStringList{"Update Data", "Process Complete"}));
    EXPECT_EQ(m.t.prompts.texts().value(0), Question);
    EXPECT_EQ(m.t.prompts.texts().value(1), "Data has been updated.\r\n\r\nTotal Customers: 1\r\nTotal Items: 2");
    EXPECT_EQ(m.f.column("Customer", "C_Number"), QStringList{"101"});
    EXPECT_EQ(m.f.column("Cust_Receivables", "C_Number"), QStringList{"101"});
    // The cutoff is the date typed into the prompt, not its preset.
    EXPECT_EQ(m.menu->lastHostUpdate().cutoffDate, QDate(2024, 2, 1));
    EXPECT_TRUE(m.menu->lastHostUpdate().rLoad && m.menu->lastHostUpdate().pdfLoad &&
                m.menu->lastHostUpdate().okDatabase);

    // The host's files, the options reloaded: route-sales mode is on until the program ends.
    EXPECT_EQ(readFile(data + "remote_options.txt"), "ROUTEDELIVERY=Y,ALLOWFREE=Y\r\n");
    EXPECT_EQ(QDir(data + "pdf").entryList(QDir::Files | QDir::Hidden), (QStringList{"1.pdf", "2.pdf"}));
    EXPECT_TRUE(m.t.state.routeMode());
    EXPECT_TRUE(m.t.state.options.allowFree);
    EXPECT_EQ(m.t.state.options.otpTaxMode, 2); // row 213 of the host
    EXPECT_TRUE(m.label("Label2")->isHidden());
    EXPECT_EQ(m.label("Label6")->text(), "Test Distributing");
}

// The update that begins route-sales mode holds the route day open for the other copies on the
// data folder before its closing box waits: a copy left at that box past midnight still works
// the day.
TEST(UpdateFromHost, TheRouteDayIsHeldOpenWhileTheClosingBoxWaits)
{
    MenuOnFixture m;
    writeFile(m.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=Y\r\n");
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    bool heldAtTheBox = false;
    // The hold is read at the moment the closing box appears, before the box is answered.
    m.t.prompts.onShown = [&](const ScriptedPrompts::Shown &shown) {
        if (shown.title == "Process Complete")
            heldAtTheBox = RouteCopyHold::heldOn(m.f.folders.localDatabasePath());
    };
    m.clickUpdate();
    // The callback is cleared so that boxes shown after this point do not run the check.
    m.t.prompts.onShown = nullptr;
    ASSERT_TRUE(m.t.state.routeMode());
    EXPECT_TRUE(heldAtTheBox);
    m.menu.reset(); // the copy ends: its hold with it
    EXPECT_FALSE(RouteCopyHold::heldOn(m.f.folders.localDatabasePath()));
}

// The office switches route delivery off during a route day, and the salesperson updates again the
// same day: the running copy stays in route-sales mode, but a restart that day is outside it and
// "&Send Orders" sends the orders taken since to the office.
TEST(UpdateFromHost, RouteDeliverySwitchedOffEndsTheRouteDayAtTheNextStart)
{
    MenuOnFixture m;
    const QString hostOptions = m.f.folders.hostPath() + "remote_options.txt";
    writeFile(hostOptions, "ROUTEDELIVERY=Y\r\n");
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    ASSERT_TRUE(m.t.state.routeMode());
    {
        Database local = m.f.local();
        // The first update records the test clock's date as the route day.
        ASSERT_EQ(RouteDay::recorded(local), m.t.clock.now().date());
        local.execute("DELETE FROM Order_Header"); // the morning's work uploaded
    }

    // The host now turns route delivery off before a second update on the same day.
    writeFile(hostOptions, "ROUTEDELIVERY=N\r\n");
    m.t.prompts.clear();
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.titles(), (QStringList{"Update Data", "Process Complete"}));
    EXPECT_TRUE(m.t.state.routeMode());
    {
        Database local = m.f.local();
        EXPECT_FALSE(RouteDay::recorded(local).isValid());
        // An unsent order (Invoice_Number 0) taken after the second update.
        insertRow(local, "Order_Header", {{"Order_Number", 5001}, {"C_Number", 101}, {"Invoice_Number", 0}});
    }

    m.menu.reset(); // the route copy ends: its hold on the route day with it
    TestServices next;
    // A new copy starts an hour later, with its own services and clock.
    next.clock.set(m.t.clock.now().addSecs(3600));
    MainMenu restarted(next.context());
    const QString cwd = QDir::currentPath();
    restarted.load(m.f.folders.programPath());
    QDir::setCurrent(cwd);
    EXPECT_FALSE(next.state.routeMode());
    next.prompts.clear();
    next.prompts.answer(Prompts::Answer::Yes);
    click(restarted, "Command2");
    EXPECT_EQ(next.prompts.titles(), (QStringList{"Send Orders", "Export Orders"}))
        << next.prompts.texts().join(" | ").toStdString();
    // The order inserted with Invoice_Number 0 reads 1 afterwards, so the send marked it.
    EXPECT_EQ(m.f.column("Order_Header", "Invoice_Number"), QStringList{"1"});
}

TEST(UpdateFromHost, NewInstallationAsksForARestartOverTheRedrawnHeader)
{
    MenuOnFixture m;
    {
        Database local = m.f.local();
        // The distributor name is set to the placeholder that a new installation carries.
        local.execute("UPDATE Distributor SET D_Name = 'Please Update From Server'");
    }
    const QString cwd = QDir::currentPath();
    // Reloading makes the header show the placeholder before the update.
    m.menu->load(m.f.folders.programPath()); // the start-up reads the placeholder
    QDir::setCurrent(cwd);
    ASSERT_EQ(m.label("Label6")->text(), "Please Update From Server");
    m.t.prompts.clear();
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.titles(), (QStringList{"Update Data", "Process Complete"}));
    EXPECT_EQ(m.label("Label6")->text(), "PLEASE EXIT AND RESTART");
    EXPECT_EQ(m.label("Label7")->text(), "THE PROGRAM");

    // The notice is no distributor's name: the next update redraws the host's header.
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    EXPECT_EQ(m.label("Label6")->text(), "Test Distributing");
    EXPECT_EQ(m.label("Label7")->text(), "1 Main St");
}

TEST(UpdateFromHost, RouteSalesRefusesWhilePaymentIsPending)
{
    MenuOnFixture m;
    {
        Database local = m.f.local();
        local.execute("UPDATE Order_Header SET Wand_Order = 1"); // a payment, no order
    }
    // Route-sales mode is set directly in the options, not through an update.
    m.t.state.options.routeMode = true;
    // The snapshot is compared again at the end to show that the refusal changed no data.
    const QStringList before = m.f.snapshot();
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.texts(), QStringList{"Orders, invoices or payments are pending. Update not allowed."});
    EXPECT_EQ(m.t.prompts.titles(), QStringList{"Update Data"});
    // No modal was shown, so the refusal comes before the scope prompt.
    EXPECT_TRUE(m.t.modal.shown.isEmpty());
    EXPECT_EQ(m.f.snapshot(), before);
}

TEST(UpdateFromHost, MissingHostFileStopsBeforeThePrompt)
{
    MenuOnFixture m;
    // Only the host database is removed. The message still names both files and ends with "One or
    // more files not found."
    QFile::remove(m.f.folders.hostDatabasePath());
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.titles(), (QStringList{"Update From Host", "Update from host"}));
    EXPECT_EQ(m.t.prompts.texts().value(0), "Data File: " + m.f.folders.dataPath() +
                                                "morvex_remote.mdb\r\nHost Data File: " + m.f.folders.hostPath() +
                                                "morvex.mdb\r\n\r\nOne or more files not found.");
    EXPECT_EQ(m.t.prompts.texts().value(1), "Update cannot proceed due to incorrect data path(s).");
    EXPECT_TRUE(m.t.modal.shown.isEmpty());
}

TEST(UpdateFromHost, CancelOrNoEndsWithoutRefillOrRefresh)
{
    // The same check runs for both ways out: Cancel on the scope prompt, and No on the question.
    for (bool cancelPrompt : {true, false}) {
        MenuOnFixture m;
        {
            Database local = m.f.local();
            // The header is changed in the data but not redrawn. Label6 keeping "Test
            // Distributing" shows that the menu was not refreshed from the data.
            local.execute("UPDATE Distributor SET D_Name = 'Changed Meanwhile'");
        }
        const QStringList before = m.f.snapshot();
        if (cancelPrompt) {
            m.t.modal.expect("datePrompt", [](QDialog &d) {
                // Command2 closes the prompt without an answer, so no question is asked.
                click(d, "Command2");
                return ScriptedModalRunner::Closed;
            });
        } else {
            m.acceptScope();
            m.t.prompts.answer(Prompts::Answer::No);
        }
        m.clickUpdate();
        EXPECT_EQ(m.t.prompts.texts(), cancelPrompt ? QStringList{} : QStringList{Question}) << cancelPrompt;
        // This check only has force in the cancel run, where okProceed must be false.
        EXPECT_FALSE(m.menu->lastHostUpdate().okProceed && cancelPrompt);
        EXPECT_EQ(m.f.snapshot(), before);
        EXPECT_EQ(m.label("Label6")->text(), "Test Distributing") << "no refreshMenu";
    }
}

TEST(UpdateFromHost, NoActiveCustomerWarnsAndDisablesOrders)
{
    // Salesperson 9 owns no customers in the fixture, whose salesperson is 7.
    MenuOnFixture m({{"Invoice_Code", "9"}});
    const QStringList before = m.f.snapshot();
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.titles(), (QStringList{"Update Data", "Customer Update"}));
    EXPECT_EQ(m.t.prompts.texts().value(1),
              "WARNING: No active customers were found under this salesman ID: 9. Check your settings.");
    // Command4 is disabled once no active customer is found.
    EXPECT_FALSE(m.menu->findChild<QPushButton *>("Command4")->isEnabled());
    EXPECT_EQ(m.f.snapshot(), before);
}

TEST(UpdateFromHost, SourceMissingAColumnShowsTheErrorAndKeepsTheLocalData)
{
    MenuOnFixture m;
    {
        Database host = m.f.host();
        // The host's Inventory loses a column that the refill reads, so the refill fails with
        // error 3265.
        host.deleteField("Inventory", "Size");
    }
    const QStringList before = m.f.snapshot();
    m.acceptScope();
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.titles(), (QStringList{"Update Data", "Error: 3265"}));
    EXPECT_EQ(m.t.prompts.texts().value(1), "The source table 'Inventory' has no field 'Size'.");
    EXPECT_EQ(m.f.snapshot(), before);
    EXPECT_FALSE(m.label("Label2")->isHidden()); // keeps its last text
    // The failure leaves route-sales mode off.
    EXPECT_FALSE(m.t.state.routeMode());
}

TEST(UpdateFromHost, DownloadedFileLeavesTheHostFilesAlone)
{
    MenuOnFixture m;
    const QString data = m.f.folders.dataPath();
    // A copy of the host database in the data folder stands as the downloaded update file.
    const QString update = data + "morvex_update07.mdb";
    ASSERT_TRUE(QFile::copy(m.f.folders.hostDatabasePath(), update));
    writeFile(m.f.folders.hostPath() + "remote_options.txt", "ROUTEDELIVERY=Y\r\n");
    QDir().mkpath(m.f.folders.hostPath() + "PDF");
    m.t.state.updateDatabasePath = update;
    QAction *updateDown = m.menu->findChild<QAction *>("mnuUpdateDown");
    updateDown->setEnabled(true);
    // Triggering mnuUpdateDown turns it on, and Label12 shows.
    updateDown->trigger();
    EXPECT_FALSE(m.label("Label12")->isHidden());

    // Two Yes answers follow: one for the "Update From Downloaded Host File" box, and one for the
    // question after the scope prompt.
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.t.modal.expect("datePrompt", [](QDialog &d) {
        // With a downloaded file, the PDF documents are neither offered nor preset.
        EXPECT_FALSE(child<QCheckBox>(d, "Check4")->isVisibleTo(&d));
        EXPECT_FALSE(child<QCheckBox>(d, "Check4")->isChecked());
        click(d, "Command1");
        return ScriptedModalRunner::Closed;
    });
    m.t.prompts.answer(Prompts::Answer::Yes);
    m.clickUpdate();
    EXPECT_EQ(m.t.prompts.titles(),
              (QStringList{"Update From Downloaded Host File", "Update Data", "Process Complete"}));
    EXPECT_EQ(m.t.prompts.texts().value(0), "Update data from host using downloaded update file: " + update);
    EXPECT_FALSE(QFile::exists(data + "remote_options.txt"));
    EXPECT_FALSE(QFileInfo::exists(data + "pdf"));
    EXPECT_FALSE(m.t.state.routeMode());
    EXPECT_EQ(m.f.column("Customer", "C_Number"), QStringList{"101"});

    // A second trigger turns the option off again and hides Label12.
    updateDown->trigger();
    EXPECT_TRUE(m.label("Label12")->isHidden());
}

// ---- the scope prompt --------------------------------------------------------------------

struct PromptCase {
    const char *name;
    QString flags;
    bool restrictLoad;
    bool chooseAtStart;
    qint32 salesman;
    bool allCustomersChecked;
    bool restricted;
    QString salespersonText;
};

TEST(HostDatePromptWindow, PresetsFromOptionsAndSalesperson)
{
    FixtureFolders folders;
    {
        Database local = createLocalDatabase(folders.localDatabasePath());
        insertRow(local, "Salesman", {{"S_Number", 5}, {"S_Desc", "  Fifth Route "}});
    }
    // The flags have one character per salesperson. Index 4 belongs to salesperson 5: with '0'
    // there, salesperson 5's load is restricted and Label3 reads "05 : Fifth Route", with the
    // number padded to two digits and the description trimmed. With '2' there, "all customers" is
    // preset on.
    const QString ones(30, '1');
    QString zeroAt5 = ones;
    zeroAt5[4] = '0';
    QString twoAt5 = ones;
    twoAt5[4] = '2';
    // Salespersons 0 and 31 lie outside the 30 flags and are not looked up. A one-character string
    // has no index 4 and restricts no one. restrictSalesmanLoad restricts even where the flag is
    // '1'.
    const QList<PromptCase> cases = {
        {"no restriction", ones, false, false, 5, false, false, ""},
        {"chosen at start", ones, false, true, 5, true, false, ""},
        {"flag 0 restricts", zeroAt5, false, true, 5, false, true, "05 : Fifth Route"},
        {"restrict option", ones, true, true, 5, false, true, "05 : Fifth Route"},
        {"no salesperson row", ones, true, false, 6, false, true, "06 : Invalid Salesperson"},
        {"other flag presets all", twoAt5, false, false, 5, true, false, ""},
        {"salesperson 0 not looked up", QString(30, '0'), false, false, 0, false, false, ""},
        {"salesperson 31 not looked up", QString(30, '0'), false, false, 31, false, false, ""},
        {"short flags", "0", false, false, 5, false, false, ""},
    };
    for (const PromptCase &c : cases) {
        TestServices t;
        t.state.localDatabasePath = folders.localDatabasePath();
        // Options are reset for each row, so one row's flags and switches cannot carry into the
        // next.
        t.state.options = Options();
        t.state.options.salesmanLoadFlags = c.flags;
        t.state.options.restrictSalesmanLoad = c.restrictLoad;
        t.state.options.chooseSalesmanAtStart = c.chooseAtStart;
        t.state.salesmanNumber = c.salesman;
        HostDatePromptWindow d(t.context());
        d.show();
        auto *check2 = child<QCheckBox>(d, "Check2");
        EXPECT_EQ(check2->isChecked(), c.allCustomersChecked) << c.name;
        EXPECT_EQ(check2->isVisible(), !c.restricted) << c.name;
        EXPECT_EQ(child<QFrame>(d, "Frame2")->isVisible(), c.restricted) << c.name;
        if (c.restricted) {
            EXPECT_EQ(child<QLabel>(d, "Label3")->text(), c.salespersonText) << c.name;
        }
        // In every row the date is preset to 01/15/2024, 60 days before the test clock's date.
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "01/15/2024") << c.name;
    }
}

TEST(HostDatePromptWindow, InvalidDateKeepsThePromptOpen)
{
    TestServices t;
    t.state.options = Options();
    HostDatePromptWindow d(t.context());
    d.offerPdfDocuments(true);
    // Withholding "all customers" hides Check2, so the answer carries allCustomers false.
    d.withholdAllCustomers();
    d.show();
    EXPECT_FALSE(child<QCheckBox>(d, "Check2")->isVisible());
    auto *text = child<QLineEdit>(d, "Text1");
    // Ten characters fit a date of the form MM/DD/YYYY.
    EXPECT_EQ(text->maxLength(), 10);
    // An impossible month or day, an empty field and text that is not a date all show the same
    // box. The prompt stays open and gives no answer.
    for (const char *bad : {"13/45/2024", "", "02/30/2024", "tomorrow"}) {
        t.prompts.clear();
        text->setText(bad);
        click(d, "Command1");
        EXPECT_EQ(t.prompts.texts(), QStringList{"Invalid Date"}) << bad;
        EXPECT_EQ(t.prompts.titles(), QStringList{"Invalid date"}) << bad;
        EXPECT_TRUE(d.isVisible()) << bad;
        EXPECT_FALSE(d.answer().has_value());
    }
    // A one-digit month and day with a two-digit year are accepted: "2/3/24" becomes 2024-02-03.
    text->setText("2/3/24");
    child<QCheckBox>(d, "Check1")->setChecked(true);
    click(d, "Command1");
    ASSERT_TRUE(d.answer().has_value());
    const UpdateScope &answer = *d.answer();
    EXPECT_EQ(answer.cutoffDate, QDate(2024, 2, 3));
    // pdfLoad is true although Check4 was not touched, because offering the PDFs presets that
    // check on. allData comes from Check1.
    EXPECT_TRUE(answer.allData && answer.pdfLoad);
    EXPECT_FALSE(answer.allCustomers || answer.rLoad);
    EXPECT_FALSE(d.isVisible());
}

} // namespace
