/*
 * Dials a scripted host on a pseudo-terminal through ModemLine and DialupTransfer and checks, for
 * each host behaviour, the first and last status, whether the order file arrived byte for byte,
 * how many times the host received the answer, and the button states left afterwards. Each
 * DialCase names a PtyHost script and its expected outcome; the fixture writes the order file the
 * transfer sends into the host folder. Two further tests cover ModemLine alone: a refused dial
 * string and telling a modem from a missing device.
 */
#include "exchange/dialuptransfer.h"
#include "exchange/ptyhost.h"
#include "platform/serial/modemline.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using test::PtyHost;

// One host behaviour and its expected outcome: `received` says whether the file must reach the
// host folder, `finalStatus` is the status read before hanging up, and `answers` is how many times
// the host must have received the remote answer; `name` becomes the test's suffix.
struct DialCase {
    const char *name;
    PtyHost::Script script;
    bool received;
    const char *finalStatus;
    int answers;
};

class DialupTransferTest : public ::testing::TestWithParam<DialCase> {
protected:
    QTemporaryDir dir;
    QString orderFile;
    QByteArray orderBytes;

    // Builds a 400-line order file, so the transfer carries more than a single short block, and
    // keeps its bytes to compare with what the host stores.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("host")));
        // The host stores the file under this same name in its "host" folder, where the test later
        // looks for it.
        orderFile = dir.filePath("O0712141530.rmt");
        for (int i = 0; i < 400; ++i)
            orderBytes += "H,0000123,12/14/2026," + QByteArray::number(i) + ",caf\xe9\r\n";
        QFile f(orderFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(orderBytes);
    }
};

TEST_P(DialupTransferTest, DialsAuthenticatesAndSendsOnlyWhenTheHostSaysSo)
{
    const DialCase &c = GetParam();
    PtyHost host(c.script, "LOGIN:", "ABC123", dir.filePath("host"));
    ASSERT_FALSE(host.devicePath().isEmpty());

    ModemLine modem;
    modem.setDialTimeout(3000);
    ASSERT_TRUE(modem.setDevice(host.devicePath()));
    DialupSettings settings;
    settings.hostPrompt = "LOGIN:";
    settings.remoteAnswer = "ABC123";
    settings.phoneNumber = "5551234";
    settings.noPhoneNumber = false;
    settings.timeoutMs = 1500;
    DialupTransfer transfer(modem, settings, orderFile);
    QStringList statuses;
    QObject::connect(&transfer, &DialupTransfer::statusChanged, [&](const QString &s) { statuses << s; });
    // Both flags start opposite to what is expected, so passing the checks below proves
    // buttonsChanged fired and last left Connect enabled and Send disabled.
    bool connectEnabled = false, sendEnabled = true;
    QObject::connect(&transfer, &DialupTransfer::buttonsChanged, [&](bool connect, bool, bool send) {
        connectEnabled = connect;
        sendEnabled = send;
    });

    transfer.dialHost();
    // How the call ended is the last word the salesperson sees.
    const QString lastStatus = transfer.status();
    transfer.hangUp();
    // Waits for the host side to finish, so its answer count and rz result are final before they
    // are read.
    host.join();

    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first(), "Dialing...Warehouse");
    EXPECT_EQ(transfer.received(), c.received) << statuses.join(" / ").toStdString();
    EXPECT_EQ(lastStatus, c.finalStatus) << statuses.join(" / ").toStdString();
    EXPECT_EQ(host.answersReceived(), c.answers);
    EXPECT_TRUE(connectEnabled);
    EXPECT_FALSE(sendEnabled);
    const QString arrived = dir.filePath("host/O0712141530.rmt");
    if (c.received) {
        QFile f(arrived);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), orderBytes);
    } else if (QFile::exists(arrived)) {
        EXPECT_FALSE(host.rzSucceeded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, DialupTransferTest,
    ::testing::Values(
        DialCase{"PromptThenConnected", PtyHost::Script::Good, true, "Sent file to Warehouse", 1},
        DialCase{"ConnectedAtOnce", PtyHost::Script::ConnectedAtOnce, true, "Sent file to Warehouse", 0},
        DialCase{"PromptTwiceIsAnsweredTwiceAndSendsNothing", PtyHost::Script::PromptTwice, false, "Verified Warehouse",
                 2},
        DialCase{"WrongPromptTimesOut", PtyHost::Script::WrongPrompt, false, "Connection Not Authorized Warehouse", 0},
        DialCase{"NoCarrier", PtyHost::Script::NoCarrier, false, "Call Status: No carrier", 0},
        DialCase{"NoModemAnswers", PtyHost::Script::NoModem, false, "Call Status: No response from modem", 0},
        DialCase{"CarrierDroppedDuringTheTransfer", PtyHost::Script::DropInTransfer, false, "File transfer failed", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// A semicolon is not a dial character, so the dial is refused without the line becoming busy, and
// a device path that does not exist is not taken.
TEST(ModemLineTest, RefusesANumberWithOtherThanDialCharacters)
{
    ModemLine modem;
    EXPECT_FALSE(modem.dial("555;ATH"));
    EXPECT_EQ(modem.callStatus(), "Invalid phone number");
    EXPECT_FALSE(modem.busy());
    EXPECT_FALSE(modem.setDevice("/nonexistent/ttyUSB9"));
    EXPECT_TRUE(modem.device().isEmpty());
}

TEST(ModemLineTest, AModemIsTheDeviceThatAnswersOk)
{
    QTemporaryDir dir;
    PtyHost host(PtyHost::Script::Good, "LOGIN:", "x", dir.path());
    ModemLine modem;
    // The pseudo-terminal of a running host answers as a modem; a missing path yields 0.
    EXPECT_EQ(modem.deviceType(host.devicePath()), ModemLine::ModemType);
    EXPECT_EQ(modem.deviceType(dir.filePath("missing")), 0);
}

} // namespace
} // namespace tarvonel
