// Pictures of the fast-entry windows, taken when TARVONEL_SCREENSHOT_DIR names a folder. With
// TARVONEL_SCREENSHOT_SAMPLE naming a sample installation the windows run on a copy of its local
// data and scratch database; otherwise on the test fixture.
#include "fastentryfixture.h"
#include "orders/quickentrymodel.h"
#include "orders/windows/dealsheetentrywindow.h"
#include "orders/windows/inputscreen.h"
#include "orders/windows/quickentrygrid.h"
#include "orders/windows/scannerreceivewindow.h"
#include "shared/handheldsettings.h"
#include "shared/windows/quickentryview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

// Fixture that saves window pictures; when both TARVONEL_SCREENSHOT_DIR and
// TARVONEL_SCREENSHOT_SAMPLE are set, it first swaps the fixture's databases and data files for
// copies from the sample installation.
class FastEntryScreenshot : public test::FastEntryFixture {
protected:
    void SetUp() override
    {
        FastEntryFixture::SetUp();
        dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
        const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
        // Without both variables nothing is copied and sampleData stays false, so the tests fall
        // back to the fixture's customer and screen numbers.
        if (dir.isEmpty() || sample.isEmpty())
            return;
        const QString data = sample + "/data/";
        // A fatal failure here stops the test body from running when the sample folder has no
        // local database.
        ASSERT_TRUE(QFileInfo::exists(data + "morvex_remote.mdb")) << data.toStdString();
        replace(data + "morvex_remote.mdb", folders.localDatabasePath());
        replace(sample + "/program/temp.mdb", folders.tempDatabasePath());
        replace(CounterFile::localOrderPath(data), CounterFile::localOrderPath(folders.dataPath()));
        // The deals folder is emptied and recreated so that it holds only the sample's deal files
        // afterwards.
        QDir(folders.dataPath() + "deals").removeRecursively();
        QDir().mkpath(folders.dataPath() + "deals");
        for (const QString &name : QDir(data + "deals").entryList(QDir::Files))
            replace(data + "deals/" + name, folders.dataPath() + "deals/" + name);
        // The copied database is upgraded; the prompts this raises are cleared so the test's own
        // prompt answers and checks start empty.
        LocalUpgrade(folders.localDatabasePath(), t.prompts).run();
        t.prompts.clear();
        sampleData = true;
    }

    static void replace(const QString &from, const QString &to)
    {
        // QFile::copy does not overwrite an existing file, so the target is removed first; the
        // owner gets read and write rights so the copy can be changed.
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A customer who has bought something.
    QString customerWithHistory()
    {
        if (!sampleData)
            return "101";
        // With sample data, the customer number with the most Item_Tracking rows, taken from the
        // first row of the result.
        return local().scalar("SELECT C_Number FROM Item_Tracking GROUP BY C_Number ORDER BY COUNT(*) DESC").toString();
    }

    void save(QWidget &window, const QString &name)
    {
        // The window is shown and exposed, and pending events are processed, so that grab()
        // captures painted content; a failed save is reported but does not stop the test.
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png")) << name.toStdString();
    }

    QString dir;
    bool sampleData = false;
};

TEST_F(FastEntryScreenshot, QuickEntryGrids)
{
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    // Printing is turned off and unitVerify is turned on before the order screen is opened.
    t.printers.setNone();
    t.state.printingDisabled = true;
    t.state.options.unitVerify = true;
    auto screen = screenWithOrder(customerWithHistory());
    screen->show();

    // Handlers are queued in the order the dialogs open; mnuQuick at the end triggers QuickSelect
    // and then Ord_Input.
    t.modal.expect("QuickSelect", [&](QDialog &dialog) {
        test::child<QCheckBox>(dialog, "Check1")->click();
        // Index 5 is used on the sample data and 3 on the fixture.
        test::child<QComboBox>(dialog, "Combo1")->setCurrentIndex(sampleData ? 5 : 3);
        save(dialog, "QuickSelect");
        // Check1 is clicked again, putting it back as it was before the picture, and then Command1
        // is clicked.
        test::child<QCheckBox>(dialog, "Check1")->click();
        test::click(dialog, "Command1");
        return ScriptedModalRunner::Closed;
    });
    t.modal.expect("Ord_Input", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        QuickEntryModel &model = grid.model();
        EXPECT_GT(model.rowCount(), 0);
        // Rows 0, 2 and 4, within the first six rows, get quantities: row 0 gets "1", row 2 gets
        // "2d" and row 4 gets "5".
        for (int row = 0; row < model.rowCount() && row < 6; row += 2)
            model.setData(model.index(row, 0), row == 2 ? "2d" : QString::number(row + 1));
        grid.grid().setCurrentIndex(model.index(1, 0));
        save(grid, "Ord_Input");
        test::click(grid, "cmdUpdate");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQuick")->trigger();

    // Ord_InputH opens from mnuQAll; the Yes answer is queued before cmdUnload is clicked, because
    // that click raises a prompt.
    t.modal.expect("Ord_InputH", [&](QDialog &dialog) {
        auto &grid = static_cast<QuickEntryGrid &>(dialog);
        EXPECT_GT(grid.model().rowCount(), 0);
        if (grid.model().rowCount() > 1)
            grid.grid().setCurrentIndex(grid.model().index(1, 0));
        grid.model().setData(grid.model().index(0, 0), "3");
        save(grid, "Ord_InputH");
        t.prompts.answer(Prompts::Answer::Yes);
        test::click(grid, "cmdUnload");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuQAll")->trigger();
    // Both grids must have added lines to the current order before the order screen is pictured.
    EXPECT_FALSE(orderLines(screen->order().currentOrder()).isEmpty());
    save(*screen, "frmOrderEntryAfterQuickEntry");
}

TEST_F(FastEntryScreenshot, InputScreenDealSheetAndScannerImport)
{
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    auto screen = screenWithOrder(customerWithHistory());
    t.modal.expect("InputScreen", [&](QDialog &dialog) {
        auto &input = static_cast<InputScreen &>(dialog);
        input.Qty(0)->setText("2");
        save(input, "InputScreen");
        test::click(input, "Command2");
        return ScriptedModalRunner::Closed;
    });
    // Input screen 1 is used on the sample data and screen 3 on the fixture.
    screen->getInputScreen(sampleData ? 1 : 3);

    t.modal.expect("dealSheet", [&](QDialog &dialog) {
        save(dialog, "dealSheet");
        test::click(dialog, "Command2");
        return ScriptedModalRunner::Closed;
    });
    QAction *deals = test::child<QAction>(*screen, "mnuDeals");
    // mnuDeals is enabled by hand before it is triggered.
    deals->setEnabled(true);
    deals->trigger();

    const QString scanner = folders.root() + "/scanner/";
    QDir().mkpath(scanner);
    // Two scans of an item's UPC, an unknown code and a line without the marker.
    const QByteArray upc = QByteArray::number(
        local().scalar("SELECT upc_number FROM Inventory WHERE upc_number > 0 ORDER BY Item_Number").toLongLong());
    QFile file(scanner + "SCAN0001.CSV");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each scan line is the prefix 00001 and a code, followed by a literal backslash-r and CRLF;
    // the unknown code is 999999, and BROKEN lacks the prefix.
    file.write("00001" + upc + "\\r\r\n00001999999\\r\r\n00001" + upc + "\\r\r\nBROKEN\r\n");
    file.close();
    loadHandheldSettings(t.state);
    // The handheld settings are loaded first, then the drive is pointed at the scanner folder that
    // holds SCAN0001.CSV.
    t.state.handheldDrive = scanner;
    t.modal.expect("receiveFromWand2", [&](QDialog &dialog) {
        // Ok and No are queued before Command1 is clicked, for the prompts the import raises; the
        // nested handheldSettings handler is registered before mnuSettings opens that dialog.
        t.prompts.answer(Prompts::Answer::Ok);
        t.prompts.answer(Prompts::Answer::No);
        test::click(dialog, "Command1");
        save(dialog, "receiveFromWand2");
        t.modal.expect("handheldSettings", [&](QDialog &settings) {
            save(settings, "handheldSettings");
            test::click(settings, "Command2");
            return ScriptedModalRunner::Closed;
        });
        test::child<QAction>(dialog, "mnuSettings")->trigger();
        test::click(dialog, "Command2");
        return ScriptedModalRunner::Closed;
    });
    test::child<QAction>(*screen, "mnuReceive")->trigger();
}

} // namespace
