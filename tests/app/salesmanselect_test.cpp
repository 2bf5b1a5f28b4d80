/*
 * Tests the salesperson selection window against a local database that the fixture fills with
 * salespersons 1, 2 and 5. Each test scripts the Combo1 list and the Command1 button through the
 * modal runner. It then checks the listed entries, the preselected row, the number written back to
 * the shared state and what chosen() returns. One test shows that a database without the Salesman
 * table makes the window's constructor throw. The last runs the main-menu start-up with
 * SALESMANSELECT in the options file and checks the salesperson label.
 */
#include "app/windows/mainmenu.h"
#include "app/windows/salesmanselectwindow.h"
#include "platform/apperror.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

class SalesmanSelect : public ::testing::Test {
protected:
    // Runs before each TEST_F; an ASSERT failing here ends the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        // The rows go in the order 5, 1, 2, so a sorted list in the tests proves the window orders
        // them by number.
        db::Database local = test::createLocalDatabase(folders.localDatabasePath());
        // Salespersons 1, 2 and 5: a gap where 3 and 4 would be.
        test::insertRows(local, "Salesman",
                         {{{"S_Number", 5}, {"S_Desc", "EVE STANTON"}},
                          {{"S_Number", 1}, {"S_Desc", "ADAM ROWE"}},
                          {{"S_Number", 2}, {"S_Desc", "BEA KOLL"}}});
        // The window reads the Salesman table from the database named in the shared state.
        t.state.localDatabasePath = folders.localDatabasePath();
    }

    test::FixtureFolders folders;
    test::TestServices t;
};

TEST_F(SalesmanSelect, PreselectsTheCurrentSalespersonAndStoresTheChosenNumber)
{
    // Number 2 is the second of the sorted entries, so the window should preselect index 1.
    t.state.salesmanNumber = 2;
    QStringList entries;
    int preselected = -1;
    t.modal.expect("salesmanselect", [&](QDialog &dialog) {
        auto *list = test::child<QComboBox>(dialog, "Combo1");
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        preselected = list->currentIndex();
        // Index 2 of the sorted list is number 5.
        list->setCurrentIndex(2);
        // Esc arrives as reject(); the dialog stays visible, so only Command1 closes it.
        dialog.reject(); // Esc: there is no cancel
        EXPECT_TRUE(dialog.isVisible());
        test::click(dialog, "Command1");
        return ScriptedModalRunner::Closed;
    });
    SalesmanSelectWindow prompt(t.context());
    EXPECT_EQ(prompt.windowTitle(), "Salesman Selection");
    EXPECT_FALSE(prompt.chosen());
    EXPECT_EQ(t.modal.run(prompt), QDialog::Accepted);

    EXPECT_EQ(entries, QStringList({"1 : ADAM ROWE", "2 : BEA KOLL", "5 : EVE STANTON"}));
    EXPECT_EQ(preselected, 1);
    // Command1 writes the chosen number into the shared state and keeps it in chosen(), with the
    // entry text as "number : name".
    EXPECT_EQ(t.state.salesmanNumber, 5);
    ASSERT_TRUE(prompt.chosen());
    EXPECT_EQ(prompt.chosen()->number, 5);
    EXPECT_EQ(prompt.chosen()->text, "5 : EVE STANTON");
}

TEST_F(SalesmanSelect, NumberMissingFromTheTablePreselectsTheFirst)
{
    // Number 3 falls in the gap and matches no entry, so index 0 (number 1) is preselected and
    // Command1 then stores 1.
    t.state.salesmanNumber = 3;
    t.modal.expect("salesmanselect", [&](QDialog &dialog) {
        EXPECT_EQ(test::child<QComboBox>(dialog, "Combo1")->currentIndex(), 0);
        test::click(dialog, "Command1");
        return ScriptedModalRunner::Closed;
    });
    SalesmanSelectWindow prompt(t.context());
    t.modal.run(prompt);
    EXPECT_EQ(t.state.salesmanNumber, 1);
    ASSERT_TRUE(prompt.chosen());
    EXPECT_EQ(prompt.chosen()->text, "1 : ADAM ROWE");
}

TEST_F(SalesmanSelect, MissingTableIsAnErrorForTheCaller)
{
    // An empty database has no Salesman table; the window reads the table while it is constructed,
    // so construction itself throws.
    db::Database::create(folders.dataPath() + "empty.mdb").close();
    t.state.localDatabasePath = folders.dataPath() + "empty.mdb";
    EXPECT_THROW(SalesmanSelectWindow(t.context()), AppError);
}

// With SALESMANSELECT set, the start-up asks for the salesperson; the main menu shows the one
// chosen on its salesperson label.
TEST(SalesmanSelectAtStart, MainMenuShowsTheChosenSalesperson)
{
    test::FixtureFolders folders;
    test::TestServices t;
    // The control database and the required local rows let MainMenu::load run the whole start-up.
    test::createControlDatabase(folders.controlDatabasePath(), test::defaultLocalControl(folders));
    {
        db::Database local = test::createLocalDatabase(folders.localDatabasePath());
        test::insertRequiredRows(local);
        test::insertRows(local, "Salesman",
                         {{{"S_Number", 5}, {"S_Desc", "EVE STANTON"}}, {{"S_Number", 2}, {"S_Desc", "BEA KOLL"}}});
    }
    QFile options(folders.dataPath() + "remote_options.txt");
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    // SALESMANSELECT=Y in the options file makes the start-up show the selection prompt.
    options.write("SALESMANSELECT=Y\r\n");
    options.close();
    t.modal.expect("salesmanselect", [](QDialog &dialog) {
        test::child<QComboBox>(dialog, "Combo1")->setCurrentIndex(2);
        test::click(dialog, "Command1");
        return ScriptedModalRunner::Closed;
    });
    // The working directory is saved and put back around load, as in the start-up tests, so later
    // tests see the same one.
    const QString cwd = QDir::currentPath();
    MainMenu menu(t.context());
    menu.load(folders.programPath());
    QDir::setCurrent(cwd);

    // The runner records the name of each dialog it shows: exactly one prompt was shown during the
    // start-up.
    EXPECT_EQ(t.modal.shown, QStringList{"salesmanselect"});
    EXPECT_EQ(t.state.salesmanNumber, 5);
    auto *salesmanLabel = test::child<QLabel>(menu, "Label5");
    // The label shows "SALESMAN", two spaces, then the chosen entry's text.
    EXPECT_EQ(salesmanLabel->text(), "SALESMAN  5 : EVE STANTON");
    EXPECT_FALSE(salesmanLabel->isHidden());
}

} // namespace
