// Orders delivered to the office by a send whose marking failed, met by the update from the host
// that begins the route day, on a route-sales sample installation: the update settles them first
// (or refuses, naming them, while they cannot be settled), so that none of them is taken again as
// route work and reaches the host as an invoice too.
#include "app/windows/mainmenu.h"
#include "exchange/deliveryjournal.h"
#include "orders/orderrecordlock.h"
#include "orders/windows/orderentrywindow.h"
#include "platform/db/database.h"
#include "support/samplewalksteps.h"
#include "support/testservices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvonel;
using namespace tarvonel::test;

TEST(DeliveredBeforeTheRouteDay, TheUpdateSettlesTheOrdersOfAFailedMarkingFirst)
{
    const SampleWalkSteps::Sample sample(true);
    TestServices t;
    t.printers.setNone();
    MainMenu menu(t.context());
    SampleWalkSteps::open(menu, t, sample.root());
    ASSERT_FALSE(t.state.routeMode());

    const SampleWalkSteps::Pick pick = SampleWalkSteps::ordinaryPick(t.state.localDatabasePath);
    const qint32 first = SampleWalkSteps::takeOrder(t, menu, pick, "3", [](OrderEntryWindow &) {});
    const qint32 second = SampleWalkSteps::takeOrder(t, menu, pick, "2", [](OrderEntryWindow &) {});
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    t.prompts.clear();
    const auto status = [&](qint32 order) {
        db::Database local = db::Database::open(t.state.localDatabasePath, db::Database::Mode::ReadOnly);
        return local.scalar("SELECT Invoice_Number FROM Order_Header WHERE Order_Number = ?", {order}).toInt();
    };

    // "&Send Orders" into the output folder; while its confirmation waits another process reads
    // the local data past the marking's wait, so the marking fails after the file is out.
    t.state.exportMode = true;
    db::Database reader = db::Database::open(t.state.localDatabasePath);
    std::unique_ptr<db::ReadScope> reading;
    t.prompts.onShown = [&](const ScriptedPrompts::Shown &shown) {
        if (shown.buttons == Prompts::Buttons::YesNo) {
            reading = std::make_unique<db::ReadScope>(reader);
            reader.scalar("SELECT COUNT(*) FROM Order_Detail");
        } else {
            reading.reset();
        }
    };
    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command2");
    t.prompts.onShown = nullptr;
    ASSERT_GE(t.prompts.shown.size(), 2u);
    EXPECT_TRUE(t.prompts.shown[1].text.contains("was delivered, but its orders could not be marked"))
        << t.prompts.texts().join(" | ").toStdString();
    ASSERT_EQ(status(first), 0);
    ASSERT_EQ(status(second), 0);
    ASSERT_EQ(DeliveryJournal(t.state.dataPath).entries().size(), 1);
    t.prompts.clear();

    // The update while another copy holds the first order open: refused, naming it; the route day
    // is not begun and the entry stays.
    {
        OrderRecordLock otherCopy;
        otherCopy.acquire(t.state.dataPath, first);
        click(menu, "Command1");
    }
    ASSERT_EQ(t.prompts.shown.size(), 1u) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(t.prompts.shown[0].title, "Update Data");
    EXPECT_TRUE(t.prompts.shown[0].text.contains(
        QString("1 order(s) delivered to the office in an earlier order file could not be marked transmitted yet (%1)")
            .arg(first)))
        << t.prompts.shown[0].text.toStdString();
    EXPECT_FALSE(t.state.routeMode());
    EXPECT_EQ(status(first), 0);
    EXPECT_EQ(status(second), 1); // the one it could settle is settled
    EXPECT_EQ(DeliveryJournal(t.state.dataPath).entries().size(), 1);
    t.prompts.clear();

    // Once nothing holds it, the update settles it before anything else and begins the route day.
    SampleWalkSteps::updateFromHost(t, menu);
    ASSERT_TRUE(t.state.routeMode()) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(status(first), 1);
    EXPECT_EQ(status(second), 1);
    EXPECT_TRUE(DeliveryJournal(t.state.dataPath).entries().isEmpty());
    t.prompts.clear();

    // An entry met by the upload is settled first too: while another copy holds its order the
    // upload is refused, naming it, before anything is written.
    QDir().mkpath(t.state.dataPath + "Delivered");
    QFile entry(t.state.dataPath + "Delivered/000007.0.20240305.120000.rmt.orders");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("000007.0.20240305.120000.rmt\n" + QByteArray::number(first) + "\n");
    entry.close();
    {
        OrderRecordLock otherCopy;
        otherCopy.acquire(t.state.dataPath, first);
        t.prompts.answer(Prompts::Answer::Yes);
        click(menu, "Command2");
    }
    ASSERT_EQ(t.prompts.shown.size(), 2u) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(t.prompts.shown[1].title, "Upload Orders");
    EXPECT_TRUE(t.prompts.shown[1].text.contains(QString("could not be marked transmitted yet (%1)").arg(first)))
        << t.prompts.shown[1].text.toStdString();
    EXPECT_TRUE(entry.exists());
    t.prompts.clear();

    // The day's upload takes neither of them to the host.
    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command2");
    EXPECT_FALSE(entry.exists());
    ASSERT_FALSE(t.prompts.shown.empty());
    EXPECT_EQ(t.prompts.shown.back().title, "Process Complete") << t.prompts.texts().join(" | ").toStdString();
    db::Database host = db::Database::open(t.state.hostDatabasePath, db::Database::Mode::ReadOnly);
    EXPECT_EQ(host.scalar("SELECT COUNT(*) FROM Invoices_Updated WHERE Invoice_Order_Number IN (?, ?)", {first, second})
                  .toInt(),
              0);
}
