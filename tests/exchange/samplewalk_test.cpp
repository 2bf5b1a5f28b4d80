// A walk through sending orders on a sample installation (a new one, or the one
// TARVONEL_SCREENSHOT_SAMPLE names; pictures go to TARVONEL_SCREENSHOT_DIR when it is set). An order is
// taken through the order screen, sent to the output folder and the file checked; then the FTP
// send and the update download run against an FTP server on loopback.
#include "app/windows/mainmenu.h"
#include "orders/windows/orderentrywindow.h"
#include "platform/db/database.h"
#include "support/ftptestserver.h"
#include "support/samplewalksteps.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

constexpr auto snap = &SampleWalkSteps::snap;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SampleWalk, TakeAnOrderAndSendItEveryWay)
{
    const SampleWalkSteps::Sample walkSample(false);
    const QString &sample = walkSample.root();

    TestServices t;
    t.printers.setNone();
    MainMenu menu(t.context());
    SampleWalkSteps::open(menu, t, sample);

    // A customer and an ordinary item of the sample.
    const SampleWalkSteps::Pick pick = SampleWalkSteps::ordinaryPick(t.state.localDatabasePath);
    const qint64 customer = pick.customer, item = pick.item;

    // The order taken on the order screen.
    const qint32 order =
        SampleWalkSteps::takeOrder(t, menu, pick, "2", [](OrderEntryWindow &screen) { snap(screen, "walk_1_order"); });
    ASSERT_NE(order, 0);

    // "&Send Orders" to the output folder.
    child<QAction>(menu, "mnuSendOverride")->trigger();
    snap(menu, "walk_2_mainmenu_output_override");
    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command2");
    const QString exported = t.state.outputPath + menu.lastOrderFile();
    const QByteArray file = readFile(exported);
    printf("--- %s\n%s---\n", qPrintable(exported), file.constData());
    EXPECT_TRUE(file.startsWith("H" + QByteArray::number(customer) + "~" + QByteArray::number(order) + "~"));
    EXPECT_TRUE(file.contains("\r\nD" + QByteArray::number(item) + "~2~ ~"));
    EXPECT_TRUE(file.endsWith("\r\nEOF\r\n"));
    EXPECT_EQ(menu.lastSendCount(), 1);
    printf("boxes: %s\n", qPrintable(t.prompts.texts().join(" | ")));

    // The FTP send of the same order (set back to unsent) to a server on loopback.
    QTemporaryDir remote;
    FtpTestServer server(remote.path(), "rep07", "!rep07");
    ASSERT_TRUE(server.isRunning());
    t.state.ftpSite = server.site();
    t.state.ftpUser = "rep07";
    t.state.ftpPassword = "!rep07";
    db::Database::open(t.state.localDatabasePath)
        .execute("UPDATE Order_Header SET Invoice_Number = 0 WHERE Order_Number = ?", {order});
    child<QAction>(menu, "mnuFtp")->setEnabled(true);
    child<QAction>(menu, "mnuFtp")->trigger();
    snap(menu, "walk_3_mainmenu_ftp_override");
    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("ftpFormSend", [&](QDialog &w) {
        snap(w, "walk_4_ftpFormSend_before");
        click(w, "Command4");
        snap(w, "walk_5_ftpFormSend_sent");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    click(menu, "Command2");
    EXPECT_TRUE(menu.orderFileSentByFtp());
    EXPECT_EQ(readFile(remote.filePath(menu.lastOrderFile())).right(5), "EOF\r\n");

    // The update download.
    QDir(remote.path()).mkpath("updates");
    QFile::copy(sample + "/host/morvex.mdb", remote.filePath("updates/MORVEX_UPDATE07.MDB"));
    t.modal.expect("ftpFormGet", [&](QDialog &w) {
        QCoreApplication::processEvents();
        snap(w, "walk_6_ftpFormGet_listed");
        click(w, "Command3");
        snap(w, "walk_7_ftpFormGet_downloaded");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    child<QAction>(menu, "mnuUpdate")->trigger();
    EXPECT_TRUE(child<QAction>(menu, "mnuUpdateDown")->isChecked());
    printf("update database: %s\n", qPrintable(t.state.updateDatabasePath));
    snap(menu, "walk_8_mainmenu_after");
}
