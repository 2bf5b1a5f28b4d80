/*
 * Runs DialUpWindow and ModemPropertiesWindow against scripted PtyHost hosts, with the control
 * database written for each test naming the host's device, phone number and login strings. Each
 * window's modal part runs inside a handler registered with t.modal.expect under the dialog's
 * name, which drives the event loop until a status text appears or the window closes, then answers
 * for it. The tests cover a full send with its delivered callback, a missing phone number, a
 * refused close while the line is open, panel text that fits the window, and choosing a modem
 * among devices; a last test saves pictures when a folder is named.
 */
#include "exchange/ptyhost.h"
#include "exchange/windows/dialupwindow.h"
#include "exchange/windows/modempropertieswindow.h"
#include "platform/serial/modemline.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QThread>
#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using namespace test;

// Each test gets fresh fixture folders, a control database path and an order file in the data
// folder; writeControl must run before the window is built so the window reads that row.
class DialUpWindowTest : public ::testing::Test {
protected:
    FixtureFolders folders;
    TestServices t;
    QString orderFile;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folders.dataPath()) && QDir().mkpath(folders.hostPath()));
        t.state.controlDatabasePath = folders.controlDatabasePath();
        // In milliseconds; the window shows it in seconds, so 30000 appears as "Timeout = 30".
        t.state.transferTimeout = 30000;
        orderFile = folders.dataPath() + "O07.rmt";
        QFile f(orderFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("H,7\r\nEOF\r\n");
    }

    // Starts from the default control row and sets the device, phone number and the host prompt
    // and remote answer that every PtyHost here is given.
    void writeControl(const QVariant &device, const QVariant &number)
    {
        QVariantMap row = defaultLocalControl(folders);
        row["deviceName"] = device;
        row["dialupPhoneNumber"] = number;
        row["connect_Host"] = "LOGIN:";
        row["connect_Remote"] = "ABC123";
        createControlDatabase(folders.controlDatabasePath(), row);
    }

    // Lets the window work until its status panel shows text.
    static void waitForStatus(QDialog &window, const QString &text)
    {
        // At most 300 rounds of 10 ms, about three seconds; if the text never appears it returns
        // without failing, leaving the caller's checks to report it.
        for (int i = 0; i < 300 && child<QLabel>(window, "Status")->text() != text; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    }

    // Runs the window until it closes by itself or the host is done.
    static int runUntilClosed(QDialog &window)
    {
        // At most 500 rounds of 10 ms, about five seconds, then it stops waiting whether or not
        // the window closed.
        for (int i = 0; i < 500 && window.isVisible(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        // Always reports Closed, whatever ended the loop.
        return ScriptedModalRunner::Closed;
    }
};

TEST_F(DialUpWindowTest, SendsTheFileAndAnswersThatItArrived)
{
    PtyHost host(PtyHost::Script::Good, "LOGIN:", "ABC123", folders.hostPath());
    writeControl(host.devicePath(), "5551234");
    DialUpWindow window(t.context(), orderFile);
    // The send marks its orders as the file arrives, before the window closes.
    int delivered = 0;
    // Must run exactly once, while the window is still shown and already knows the file was
    // received.
    window.setDeliveredHandler([&] {
        ++delivered;
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.fileReceived());
    });
    EXPECT_EQ(child<QLabel>(window, "Label2")->text(), "Timeout = 30");
    t.modal.expect("TapiRemote", [&](QDialog &w) {
        EXPECT_EQ(w.windowTitle(), "Tarvonel - Warehouse");
        EXPECT_EQ(child<QLabel>(w, "Status")->text(), "Disconnected");
        EXPECT_EQ(child<QLabel>(w, "Device")->text(), host.devicePath());
        return runUntilClosed(w);
    });
    // run returns true only once the file has been sent.
    EXPECT_TRUE(window.run());
    host.join();
    EXPECT_EQ(delivered, 1);
    QFile arrived(folders.hostPath() + "O07.rmt");
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    EXPECT_EQ(arrived.readAll(), "H,7\r\nEOF\r\n");
}

TEST_F(DialUpWindowTest, NoPhoneNumberSaysSoAndCloses)
{
    PtyHost host(PtyHost::Script::NoModem, "LOGIN:", "ABC123", folders.hostPath());
    // A null phone number: the window says so and run returns false.
    writeControl(host.devicePath(), QVariant());
    DialUpWindow window(t.context(), orderFile);
    t.modal.expect("TapiRemote", [&](QDialog &w) { return runUntilClosed(w); });
    EXPECT_FALSE(window.run());
    EXPECT_TRUE(t.prompts.texts().contains("No phone number assigned"));
}

TEST_F(DialUpWindowTest, ClosingWhileTheLineIsOpenIsRefusedOnceAndDropsTheLine)
{
    // PromptTwice keeps the line open after verifying, so the window is still busy when Close is
    // pressed.
    PtyHost host(PtyHost::Script::PromptTwice, "LOGIN:", "ABC123", folders.hostPath());
    writeControl(host.devicePath(), "5551234");
    DialUpWindow window(t.context(), orderFile);
    t.modal.expect("TapiRemote", [&](QDialog &w) {
        waitForStatus(w, "Verified Warehouse");
        EXPECT_TRUE(window.modem().busy());
        EXPECT_TRUE(child<QAction>(w, "Connect")->isEnabled());
        // The first Close is refused with the busy message and hangs up; the window stays open.
        click(w, "Command1");
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(window.modem().busy());
        // With the line already dropped, the second Close closes the window.
        click(w, "Command1");
        EXPECT_FALSE(w.isVisible());
        return ScriptedModalRunner::Closed;
    });
    EXPECT_FALSE(window.run());
    EXPECT_TRUE(t.prompts.texts().contains("The modem port is busy.  Please try to cancel again."));
}

TEST_F(DialUpWindowTest, TheStatusPanelsShowTheirTextWholeInsideTheWindow)
{
    PtyHost host(PtyHost::Script::WrongPrompt, "LOGIN:", "ABC123", folders.hostPath());
    writeControl(host.devicePath(), "5551234");
    // A short timeout so the wrong prompt ends in the not-authorized status quickly.
    t.state.transferTimeout = 1000;
    DialUpWindow window(t.context(), orderFile);
    t.modal.expect("TapiRemote", [&](QDialog &w) {
        waitForStatus(w, "Connection Not Authorized Warehouse");
        auto *status = child<QLabel>(w, "Status");
        EXPECT_EQ(status->text(), "Connection Not Authorized Warehouse");
        // The whole status text fits inside the label's contents, not clipped.
        EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()), status->contentsRect().width());
        for (const char *name : {"Status", "Device", "Location"}) {
            auto *panel = child<QLabel>(w, name);
            const QRect inWindow(panel->mapTo(&w, QPoint(0, 0)), panel->size());
            // The status bar frames each panel one pixel outside it: that frame, too, lies inside.
            EXPECT_TRUE(w.rect().contains(inWindow.adjusted(-1, -1, 1, 1))) << name;
        }
        // Hangs up before rejecting, so the line is not left open when the window ends.
        window.modem().hangUp();
        return int(QDialog::Rejected);
    });
    window.run();
}

TEST_F(DialUpWindowTest, ARefusedModemIsChosenAgainAndStored)
{
    // This host never answers as a modem; only realModem does.
    PtyHost modemHost(PtyHost::Script::NoModem, "", "", folders.hostPath());
    PtyHost realModem(PtyHost::Script::Good, "LOGIN:", "ABC123", folders.hostPath());
    // Stores a device that does not exist, so the chooser's choice is seen replacing it in
    // LocalControl.
    writeControl("/dev/no-such-modem", "5551234");

    // One modem among the devices: it is named and taken without showing the window.
    {
        ModemLine probe;
        probe.setDeviceList({modemHost.devicePath(), realModem.devicePath()});
        ModemPropertiesWindow chooser(t.context(), probe);
        chooser.chooseModem();
        EXPECT_EQ(probe.device(), realModem.devicePath());
        ASSERT_FALSE(t.prompts.shown.empty());
        EXPECT_EQ(t.prompts.shown.back().title, "Modem selected:");
        EXPECT_EQ(t.prompts.shown.back().text, realModem.devicePath());
    }
    db::Database control = db::Database::open(folders.controlDatabasePath());
    // The chosen device is written back to the control database.
    EXPECT_EQ(control.scalar("SELECT deviceName FROM LocalControl").toString(), realModem.devicePath());

    // None: "No Modem found."
    ModemLine none;
    none.setDeviceList({modemHost.devicePath()});
    // With only the non-answering device, no modem is found and the Modem Error box is shown.
    ModemPropertiesWindow chooser(t.context(), none);
    chooser.chooseModem();
    EXPECT_EQ(t.prompts.shown.back().text, "No Modem found.");
    EXPECT_EQ(t.prompts.shown.back().title, "Modem Error");
}

} // namespace
} // namespace tarvonel

namespace tarvonel {
namespace {

using namespace test;

TEST_F(DialUpWindowTest, Screenshots)
{
    // Pictures are taken only when this folder is named; otherwise the test is skipped.
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);

    // The window on a host of the script, pictured once its status panel shows the text.
    auto picture = [&](PtyHost::Script script, const QString &status, const QString &name) {
        PtyHost host(script, "LOGIN:", "ABC123", folders.hostPath());
        // The control database is removed so it is written afresh for this host's device.
        QFile::remove(folders.controlDatabasePath());
        writeControl(host.devicePath(), "5551234");
        DialUpWindow window(t.context(), orderFile);
        t.modal.expect("TapiRemote", [&](QDialog &w) {
            waitForStatus(w, status);
            w.grab().save(dir + "/" + name + ".png");
            window.modem().hangUp();
            return int(QDialog::Rejected);
        });
        window.run();
    };
    picture(PtyHost::Script::PromptTwice, "Verified Warehouse", "TapiRemote");
    // A host that never sends its prompt: the status panel is left saying so.
    t.state.transferTimeout = 1000;
    picture(PtyHost::Script::WrongPrompt, "Connection Not Authorized Warehouse", "TapiRemote_notAuthorized");

    ModemLine modems;
    // Two devices that both answer as modems: unlike the single-modem case, the Properties window
    // is shown, so it can be pictured and then rejected.
    PtyHost third(PtyHost::Script::Good, "", "", folders.hostPath());
    PtyHost fourth(PtyHost::Script::Good, "", "", folders.hostPath());
    modems.setDeviceList({third.devicePath(), fourth.devicePath()});
    t.modal.expect("Properties", [&](QDialog &w) {
        w.grab().save(dir + "/Properties.png");
        return int(QDialog::Rejected);
    });
    ModemPropertiesWindow chooser(t.context(), modems);
    chooser.chooseModem();
}

} // namespace
} // namespace tarvonel
