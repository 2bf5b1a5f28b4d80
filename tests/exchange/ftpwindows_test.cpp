/*
 * Drives the main menu's FTP work on the order fixture against a local FtpTestServer: sending
 * orders by FTP, including accounts that may not rename, broken uploads, vanished copies and
 * refused logins; sending to the output folder; downloading the salesperson update file; the FTP
 * settings and override windows; the alternate site; purging; and deleting stray orders. Prompts
 * are answered in advance through t.prompts, and each modal window is handled by a callback
 * registered with t.modal.expect before the click that opens it. Results are read from the window
 * logs, the server's folder, the local order file and the order statuses through f.status.
 */
#include "app/windows/mainmenu.h"
#include "exchange/orderfixture.h"
#include "exchange/orderheadertablemodel.h"
#include "exchange/windows/ftpeditwindow.h"
#include "exchange/windows/ftpgetupdatefilewindow.h"
#include "exchange/windows/ftpsendwindow.h"
#include "exchange/windows/straydeletewindow.h"
#include "support/ftptestserver.h"
#include "support/testservices.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

const QString kUser = "rep07";
// The password the test server accepts for kUser.
const QString kPassword = "!rep07";

// Saves a picture of the window when TARVONEL_SCREENSHOT_DIR names a folder.
void snap(QWidget &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window.grab().save(dir + "/" + name + ".png");
}

QString logText(QWidget &w, const char *name)
{
    return child<QPlainTextEdit>(w, name)->toPlainText();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The main menu loaded on the order fixture, an FTP server with its folder, and FTP settings
// pointing at it.
struct Exchange : ::testing::Test {
    OrderFileFixture f;
    TestServices t;
    QTemporaryDir remote;
    std::unique_ptr<FtpTestServer> server;
    std::unique_ptr<MainMenu> menu;

    void SetUp() override
    {
        createControlDatabase(f.folders.controlDatabasePath(), defaultLocalControl(f.folders));
        // Rows the menu needs before it can load on the fixture's local database.
        insertRequiredRows(f.local);
        // The fixture's field payment is route work: it would bring route-sales mode back at the
        // start, and a send by the order file leaves such data alone.
        f.local.execute("DELETE FROM Order_Header WHERE Wand_Order <> 0");
        const QString cwd = QDir::currentPath();
        // The clock fixes the order file's name: 2024-03-05 14:07:09 gives
        // "000007.0.20240305.140709.rmt", and a name taken already moves to the next second,
        // 140710.
        t.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        menu = std::make_unique<MainMenu>(t.context());
        menu->load(f.folders.programPath());
        // The working directory is saved before load and restored after, so nothing load does to
        // it carries into the test.
        QDir::setCurrent(cwd);
        // The checks below assume the menu did not start in route-sales mode.
        ASSERT_FALSE(t.state.options.routeMode);
        t.prompts.clear();
        server = std::make_unique<FtpTestServer>(remote.path(), kUser, kPassword);
        t.state.ftpSite = server->site();
        t.state.ftpUser = kUser;
        t.state.ftpPassword = kPassword;
    }
    // Menu actions are found by object name; a missing name gives a null pointer.
    QAction *item(const char *name) { return menu->findChild<QAction *>(name); }

    // "&Send Orders" by FTP to a server with `fault`: the confirmation answered, Send pressed (then
    // `afterSend` looks at the window) and the window closed.
    void sendToServerWith(FtpTestServer::Fault fault, const std::function<void(QDialog &)> &afterSend = {})
    {
        // Replacing the unique pointer stops the setup's server before the faulty one serves the
        // same folder.
        server = std::make_unique<FtpTestServer>(remote.path(), kUser, kPassword, fault);
        ASSERT_TRUE(server->isRunning());
        t.state.ftpSite = server->site();
        // The FTP item starts disabled when no FTP site was set at start, so it is enabled before
        // being chosen.
        item("mnuFtp")->setEnabled(true);
        item("mnuFtp")->trigger();
        // Queued before the click so the send's confirmation is answered Yes when it appears.
        t.prompts.answer(Prompts::Answer::Yes);
        // Registered before Send Orders is clicked, since that click opens the window; Command4
        // sends and Command1 exits.
        t.modal.expect("ftpFormSend", [&](QDialog &w) {
            click(w, "Command4");
            if (afterSend)
                afterSend(w);
            click(w, "Command1");
            return ScriptedModalRunner::Closed;
        });
        menu->findChild<QPushButton *>("Command2")->click();
    }
};

} // namespace

TEST_F(Exchange, SendOrdersByFtpUploadsTheFileAndMarksTheOrders)
{
    ASSERT_TRUE(server->isRunning());
    item("mnuFtp")->setEnabled(true);
    item("mnuFtp")->trigger();
    EXPECT_EQ(menu->findChild<QLabel *>("Label3")->text(), "OVERRIDE: Send Orders FTP: " + server->site());
    t.prompts.answer(Prompts::Answer::Yes);
    QString log;
    t.modal.expect("ftpFormSend", [&](QDialog &w) {
        EXPECT_EQ(w.windowTitle(), "FTP Orders");
        EXPECT_EQ(logText(w, "Text1"), "CLICK 'SEND' TO UPLOAD ORDER(S)");
        click(w, "Command4");
        log = logText(w, "Text1");
        EXPECT_FALSE(child<QPushButton>(w, "Command4")->isEnabled());
        // Marked as the upload completed, while the window still waits for Exit.
        EXPECT_EQ(f.status(815).toInt(), 1);
        EXPECT_EQ(f.status(816).toInt(), 1);
        snap(w, "ftpFormSend");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    menu->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(log, "Connecting to FTP site ... \nFTP Connection Established \nUploading ORDERS File ... please wait\n"
                   "Upload Complete - ORDERS HAVE BEEN SENT\nFTP Connection Closed");
    EXPECT_TRUE(menu->orderFileSentByFtp());
    // The name follows the clock set in SetUp: 20240305.140709.
    EXPECT_EQ(menu->lastOrderFile(), "000007.0.20240305.140709.rmt");
    // The empty order 819 was cleaned up before the FTP send.
    EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(menu->lastOrderFile())),
              OrderFileFixture::golden("orders_short.rmt").replace("H4712~819~A.B\r\n", ""));
    EXPECT_FALSE(f.hasOrder(819));
    EXPECT_EQ(f.status(815).toInt(), 1);
    EXPECT_EQ(f.status(818).toInt(), 0);
    // Order 818 is left out of the send, stays unmarked and is named in the second prompt.
    ASSERT_EQ(t.prompts.shown.size(), 2u); // the confirmation, then the left-out order named
    EXPECT_TRUE(t.prompts.shown[1].text.contains("order 818"));
}

// A drop folder whose account may store files but neither rename nor delete them, and which
// holds a file under this send's name already: the orders arrive whole under the next second's
// name, the other file stays as it was, the copy under the temporary name is left empty, and
// the log says so.
TEST_F(Exchange, SendOrdersByFtpToAnAccountThatMayNotRename)
{
    // The fault string gives the account the abilities described above.
    server = std::make_unique<FtpTestServer>(remote.path(), kUser, kPassword, "elrmwMT");
    ASSERT_TRUE(server->isRunning());
    t.state.ftpSite = server->site();
    const QString taken = "000007.0.20240305.140709.rmt", next = "000007.0.20240305.140710.rmt";
    writeFile(remote.filePath(taken), "another copy's orders");
    item("mnuFtp")->setEnabled(true);
    item("mnuFtp")->trigger();
    t.prompts.answer(Prompts::Answer::Yes);
    QString log;
    t.modal.expect("ftpFormSend", [&](QDialog &w) {
        click(w, "Command4");
        log = logText(w, "Text1");
        snap(w, "ftpFormSendNoRename");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    menu->findChild<QPushButton *>("Command2")->click();
    // randomPartShown replaces the random part of the temporary name with "<random>", so the log
    // can be compared whole.
    EXPECT_EQ(randomPartShown(log),
              QStringList({"Connecting to FTP site ... ", "FTP Connection Established ",
                           "Uploading ORDERS File ... please wait", "Upload Complete - ORDERS HAVE BEEN SENT",
                           "A file named " + taken + " was on the FTP server already: this one is " + next,
                           "Stored as " + next + " (the FTP account may not rename files)",
                           "An empty file " + next +
                               ".<random>.part stays on the FTP server (the FTP account may not delete files)",
                           "FTP Connection Closed"})
                  .join('\n'));
    EXPECT_TRUE(menu->orderFileSentByFtp());
    QStringList arrived = QDir(remote.path()).entryList(QDir::Files);
    arrived.sort();
    // Sorting puts 140709 before 140710, and a bare name before the same name with
    // ".<random>.part" after it, which is why the last entry is the temporary copy.
    EXPECT_EQ(randomPartShown(arrived.join(' ')), QStringList({taken, next, next + ".<random>.part"}).join(' '));
    EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(taken)), "another copy's orders");
    EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(next)),
              OrderFileFixture::golden("orders_short.rmt").replace("H4712~819~A.B\r\n", ""));
    // The temporary copy is empty.
    EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(arrived.last())).toStdString(), "");
    EXPECT_EQ(f.status(815).toInt(), 1);
}

TEST_F(Exchange, AnUploadBrokenOffLeavesNoOrderFileOnTheServerAndChangesNoStatus)
{
    sendToServerWith(FtpTestServer::Fault::DropsUploads, [&](QDialog &w) {
        // The log has no upload-complete line: the upload ended before finishing.
        EXPECT_EQ(logText(w, "Text1"), "Connecting to FTP site ... \nFTP Connection Established \n"
                                       "Uploading ORDERS File ... please wait\nFTP Connection Closed");
    });
    ASSERT_EQ(t.prompts.shown.size(), 2u); // the confirmation, then the failed upload
    // The failure message ends with a code in parentheses.
    EXPECT_TRUE(t.prompts.shown[1].text.endsWith(")")) << t.prompts.shown[1].text.toStdString();
    EXPECT_FALSE(menu->orderFileSentByFtp());
    // Hidden files are listed too, so no hidden temporary copy is left either.
    EXPECT_EQ(QDir(remote.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(f.status(815).toInt(), 0);
    // The local order file is kept for the next send, while the orders keep status 0.
    EXPECT_TRUE(QFile::exists(f.folders.dataPath() + menu->lastOrderFile())); // waits for the next send
}

// The copy of the order file just stored is gone when its rename comes (as when another sender
// took it away): the send fails with the reason in its message, and no order is marked.
TEST_F(Exchange, ACopyGoneBeforeItsRenameChangesNoStatus)
{
    // The server loses the stored copy before the rename, so the send must fail without marking
    // anything.
    sendToServerWith(FtpTestServer::Fault::RenameFindsNoFile);
    ASSERT_EQ(t.prompts.shown.size(), 2u); // the confirmation, then the failed upload
    const QString name = menu->lastOrderFile();
    // The message names the temporary path and the final name, and tells the user to send again.
    EXPECT_EQ(randomPartShown(t.prompts.shown[1].text),
              "The FTP server no longer holds the file just stored as /" + name +
                  ".<random>.part, so it could not be renamed to " + name +
                  ". Nothing went under that name: send the file again.(20007)");
    EXPECT_FALSE(menu->orderFileSentByFtp());
    EXPECT_EQ(QDir(remote.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(f.status(815).toInt(), 0);
}

TEST_F(Exchange, RefusedLoginSendsNothingAndChangesNoStatus)
{
    ASSERT_TRUE(server->isRunning());
    // The wrong password makes the server refuse the login before anything is stored.
    t.state.ftpPassword = "not-the-password";
    item("mnuFtp")->setEnabled(true);
    item("mnuFtp")->trigger();
    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("ftpFormSend", [&](QDialog &w) {
        click(w, "Command4");
        EXPECT_EQ(logText(w, "Text1"), "Connecting to FTP site ... \nUnable to Connect to FTP Server");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    menu->findChild<QPushButton *>("Command2")->click();
    ASSERT_EQ(t.prompts.shown.size(), 2u);
    EXPECT_TRUE(t.prompts.shown[1].text.endsWith("(20002)"));
    // The failure message never shows the password that was used.
    EXPECT_FALSE(t.prompts.shown[1].text.contains("not-the-password"));
    EXPECT_FALSE(menu->orderFileSentByFtp());
    EXPECT_EQ(f.status(815).toInt(), 0);
    EXPECT_TRUE(QFile::exists(f.folders.dataPath() + menu->lastOrderFile())); // waits for the next send
}

TEST_F(Exchange, SendToTheOutputFolderFromTheMainMenu)
{
    // The override sends to the output folder instead of by FTP.
    item("mnuSendOverride")->trigger();
    t.prompts.answer(Prompts::Answer::Yes);
    // -1 marks that the Export Orders box was never shown; the callback records order 816's status
    // at the moment it is.
    int markedWhileTheBoxWaits = -1;
    t.prompts.onShown = [&](const ScriptedPrompts::Shown &box) {
        if (box.title == "Export Orders")
            markedWhileTheBoxWaits = f.status(816).toInt();
    };
    menu->findChild<QPushButton *>("Command2")->click();
    // The order was marked before the Export Orders box was shown, not after it closed.
    EXPECT_EQ(markedWhileTheBoxWaits, 1);
    EXPECT_EQ(menu->lastSendCount(), 3);
    // The output folder file matches the golden file whole, order 819's line included, unlike the
    // FTP send, which leaves that empty order out.
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.outputPath() + menu->lastOrderFile()),
              OrderFileFixture::golden("orders_short.rmt"));
    EXPECT_EQ(f.status(816).toInt(), 1);
}

TEST_F(Exchange, DownloadFindsTheSalespersonFileWhateverItsCase)
{
    ASSERT_TRUE(server->isRunning());
    ASSERT_TRUE(QDir(remote.path()).mkpath("updates"));
    // One file for salesperson 07 in lower case and one for all customers in upper case; the 07
    // file is the one found and offered.
    writeFile(remote.filePath("updates/morvex_update07.mdb"), QByteArray(70000, 'u'));
    writeFile(remote.filePath("updates/MORVEX_UPDATE00.MDB"), "all");
    QString log;
    t.modal.expect("ftpFormGet", [&](QDialog &w) {
        EXPECT_EQ(w.windowTitle(), "Download Salesperson Update File");
        // Lets the window's activation run, which lists the server's files before the checks read
        // the log.
        QCoreApplication::processEvents(); // the window activates once shown
        auto *download = child<QPushButton>(w, "Command3");
        EXPECT_TRUE(download->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
        EXPECT_TRUE(logText(w, "Text2").contains("morvex_update07.mdb  "));
        // With the salesperson's own file found, the search for the all-customers file is not
        // logged.
        EXPECT_FALSE(logText(w, "Text2").contains("Searching for additional updates"));
        snap(w, "ftpFormGet_listed");
        download->click();
        EXPECT_FALSE(download->isEnabled());
        // The progress label reaches the full 70000 bytes of the file.
        EXPECT_TRUE(child<QLabel>(w, "Label5")->text().startsWith("File Download Progress  100% (70000/70000)"));
        snap(w, "ftpFormGet_downloaded");
        click(w, "Command1");
        log = logText(w, "Text2");
        return ScriptedModalRunner::Closed;
    });
    item("mnuUpdate")->trigger();
    EXPECT_TRUE(log.endsWith("Download Complete.\nFTP Upload Connection Closed"));
    ASSERT_FALSE(t.prompts.shown.empty());
    EXPECT_EQ(t.prompts.shown.back().title, "Salesperson Update Download");
    EXPECT_EQ(OrderFileFixture::readFile(f.folders.dataPath() + "morvex_update07.mdb"), QByteArray(70000, 'u'));
    // The downloaded file becomes the update database, and the update item is enabled and checked.
    EXPECT_EQ(t.state.updateDatabasePath, f.folders.dataPath() + "morvex_update07.mdb");
    EXPECT_TRUE(item("mnuUpdateDown")->isEnabled());
    EXPECT_TRUE(item("mnuUpdateDown")->isChecked());
    EXPECT_TRUE(menu->findChild<QLabel *>("Label12")->isHidden()); // the banner stays as it was
}

TEST_F(Exchange, DownloadFallsBackToAllCustomersAndMissingFileLeavesTheOldOne)
{
    ASSERT_TRUE(server->isRunning());
    ASSERT_TRUE(QDir(remote.path()).mkpath("updates"));
    // Only the all-customers file is on the server, so the window falls back to it with the second
    // option chosen and the option frame disabled.
    writeFile(remote.filePath("updates/MORVEX_UPDATE00.MDB"), "all customers");
    // A value to show that a failed download leaves the update database path as it was.
    t.state.updateDatabasePath = "before";
    t.modal.expect("ftpFormGet", [&](QDialog &w) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(logText(w, "Text2").contains("Searching for additional updates ... \n"));
        EXPECT_TRUE(child<QRadioButton>(w, "Option2")->isChecked());
        EXPECT_FALSE(child<QGroupBox>(w, "Frame2")->isEnabled());
        // The file goes away before the download: 20007, nothing changes.
        QFile::remove(remote.filePath("updates/MORVEX_UPDATE00.MDB"));
        click(w, "Command3");
        EXPECT_TRUE(logText(w, "Text2").contains("Download was not successful."));
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    item("mnuUpdate")->trigger();
    ASSERT_FALSE(t.prompts.shown.empty());
    EXPECT_TRUE(t.prompts.shown.back().text.endsWith("(20007)"));
    EXPECT_EQ(t.state.updateDatabasePath, "before");
    EXPECT_FALSE(item("mnuUpdateDown")->isChecked());
}

TEST_F(Exchange, FtpSettingsWindowTakesOverSiteAndUser)
{
    // Download with no user: the settings window comes first; Cancel ends it.
    t.state.ftpSite = "";
    t.state.ftpUser = "";
    t.modal.expect("ftpEdit", [&](QDialog &w) {
        EXPECT_EQ(w.windowTitle(), "FTP Host Settings - Edit");
        // With no site set, the window shows the installation's default site in a field that
        // cannot be edited.
        EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), t.state.installation.defaultFtpSite);
        EXPECT_FALSE(child<QLineEdit>(w, "Text1")->isEnabled());
        snap(w, "ftpEdit");
        click(w, "Command2");
        return ScriptedModalRunner::Closed;
    });
    item("mnuUpdate")->trigger();
    // Even after Cancel the default site stays in effect, and the download window is never shown.
    EXPECT_EQ(t.state.ftpSite, t.state.installation.defaultFtpSite);
    EXPECT_EQ(t.modal.shown, QStringList({"ftpEdit"}));

    // The manual override: Edit, an empty user refused, then a good one.
    t.modal.expect("ftpEdit", [&](QDialog &w) {
        // Command3 makes the site field editable.
        click(w, "Command3");
        EXPECT_TRUE(child<QLineEdit>(w, "Text1")->isEnabled());
        // The spaces around the site are trimmed away when the settings are accepted.
        child<QLineEdit>(w, "Text1")->setText("  ftp.other.net ");
        click(w, "Command1");
        // With an empty user, OK is refused and the window stays open; the password is then the
        // prefix alone.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(t.state.ftpUser, "");
        EXPECT_EQ(t.state.ftpPassword, t.state.installation.ftpPasswordPrefix);
        child<QLineEdit>(w, "Text2")->setText("rep09");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    item("mnuFtpOver")->trigger();
    ASSERT_FALSE(t.prompts.shown.empty());
    EXPECT_EQ(t.prompts.shown.back().text, "FTP USER Cannot Be Blank");
    EXPECT_EQ(t.prompts.shown.back().title, "FTP USER");
    EXPECT_EQ(t.state.ftpSite, "ftp.other.net");
    EXPECT_EQ(t.state.ftpUser, "rep09");
    // The password is the installation's prefix followed by the user.
    EXPECT_EQ(t.state.ftpPassword, t.state.installation.ftpPasswordPrefix + "rep09");
}

TEST_F(Exchange, FtpOverrideMakesFtpSendingAvailable)
{
    // Started without an FTP site, sending by FTP is not offered; a cancelled override changes nothing.
    ASSERT_FALSE(item("mnuFtp")->isEnabled());
    t.modal.expect("ftpEdit", [&](QDialog &w) {
        click(w, "Command2");
        return ScriptedModalRunner::Closed;
    });
    item("mnuFtpOver")->trigger();
    EXPECT_FALSE(item("mnuFtp")->isEnabled());

    t.modal.expect("ftpEdit", [&](QDialog &w) {
        click(w, "Command3");
        child<QLineEdit>(w, "Text1")->setText("ftp.other.net");
        child<QLineEdit>(w, "Text2")->setText("rep09");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    item("mnuFtpOver")->trigger();
    // A site and user accepted through the override enable sending by FTP, and choosing it sets
    // the label.
    ASSERT_TRUE(item("mnuFtp")->isEnabled());
    item("mnuFtp")->trigger();
    EXPECT_TRUE(item("mnuFtp")->isChecked());
    EXPECT_EQ(menu->findChild<QLabel *>("Label3")->text(), "OVERRIDE: Send Orders FTP: ftp.other.net");
}

TEST_F(Exchange, AlternateSiteAskedOnceAndPurgeCounts)
{
    // Answers the alternate-site question with Ok; choosing the item also turns FTP sending on and
    // puts the alternate site in place.
    t.prompts.answer(Prompts::Answer::Ok);
    item("mnuSendAlt")->trigger();
    EXPECT_EQ(t.prompts.shown.back().title, "ALTERNATE FTP SEND");
    EXPECT_TRUE(item("mnuSendAlt")->isChecked());
    EXPECT_TRUE(item("mnuFtp")->isChecked());
    EXPECT_EQ(menu->findChild<QLabel *>("Label3")->text(), "Send Orders To ALTERNATE FTP: " + t.state.altFtpSite);
    EXPECT_EQ(t.state.ftpSite, t.state.altFtpSite);
    const size_t asked = t.prompts.shown.size();
    // Once on, choosing the item again shows nothing and leaves it checked.
    item("mnuSendAlt")->trigger(); // nothing happens once on
    EXPECT_EQ(t.prompts.shown.size(), asked);
    EXPECT_TRUE(item("mnuSendAlt")->isChecked());

    // Yes purges, here one order, 817; a No answer leads to the Purge Transmitted Orders box
    // instead.
    t.prompts.answer(Prompts::Answer::Yes);
    item("mnuPurge")->trigger();
    EXPECT_EQ(t.prompts.shown.back().text, "Process Complete ... 1 order(s) purged.");
    EXPECT_EQ(t.prompts.shown.back().title, "Purge Orders");
    EXPECT_FALSE(f.hasOrder(817));
    t.prompts.answer(Prompts::Answer::No);
    item("mnuPurge")->trigger();
    EXPECT_EQ(t.prompts.shown.back().title, "Purge Transmitted Orders");
}

TEST_F(Exchange, StrayDeleteRemovesTheSelectedOrdersWithTheirLines)
{
    // Rows of every kind, the field payment among them.
    f.local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Message, Wand_Order, "
                    "Order_Date) VALUES (821, 4711, 0, 'payment', 1, '2024-03-05 09:00:00')");
    t.modal.expect("frmStrayDelete", [&](QDialog &w) {
        EXPECT_EQ(w.windowTitle(), "Stray Order Deletes");
        auto *grid = child<QTableView>(w, "DBGrid1");
        // Fails the test at once if the grid's model breaks the item model rules during the
        // deletions.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(grid->model()->rowCount(), 7);
        snap(w, "frmStrayDelete");
        grid->selectRow(0); // order 815
        // Answering No to the delete confirmation keeps all seven rows; Yes removes the selected
        // one.
        t.prompts.answer(Prompts::Answer::No);
        click(w, "Command2");
        EXPECT_EQ(grid->model()->rowCount(), 7);
        t.prompts.answer(Prompts::Answer::Yes);
        click(w, "Command2");
        EXPECT_EQ(grid->model()->rowCount(), 6);
        // Select All selects the six remaining rows, and a confirmed delete empties the grid.
        click(w, "Command1"); // Select All
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 6);
        t.prompts.answer(Prompts::Answer::Yes);
        click(w, "Command2");
        EXPECT_EQ(grid->model()->rowCount(), 0);
        click(w, "Command3");
        return ScriptedModalRunner::Closed;
    });
    item("mnuDeleteStrays")->trigger();
    EXPECT_EQ(t.prompts.shown.back().text, "Are you sure that you want to delete selected orders?");
    EXPECT_EQ(t.prompts.shown.back().title, "Confirm Order Delete");
    // Deleting orders also removes their lines: no Order_Detail rows remain.
    EXPECT_EQ(f.local.scalar("SELECT COUNT(*) FROM Order_Detail").toInt(), 0);
}
