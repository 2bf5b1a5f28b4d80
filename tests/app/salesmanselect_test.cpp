#include "app/windows/salesmanselectwindow.h"
#include "platform/apperror.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

class SalesmanSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        db::Database local = test::createLocalDatabase(folders.localDatabasePath());
        // Salespersons 1, 2 and 5: a gap where 3 and 4 would be.
        test::insertRows(local, "Salesman",
                         {{{"S_Number", 5}, {"S_Desc", "EVE STANTON"}},
                          {{"S_Number", 1}, {"S_Desc", "ADAM ROWE"}},
                          {{"S_Number", 2}, {"S_Desc", "BEA KOLL"}}});
        t.state.localDatabasePath = folders.localDatabasePath();
        salesmanLabel.setObjectName("Label5");
        salesmanLabel.hide();
    }

    test::FixtureFolders folders;
    test::TestServices t;
    QLabel salesmanLabel;
};

TEST_F(SalesmanSelect, PreselectsTheCurrentSalespersonAndStoresTheChosenNumber)
{
    t.state.salesmanNumber = 2;
    QStringList entries;
    int preselected = -1;
    t.modal.expect("salesmanselect", [&](QDialog &dialog) {
        auto *list = test::child<QComboBox>(dialog, "Combo1");
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        preselected = list->currentIndex();
        list->setCurrentIndex(2);
        dialog.reject(); // Esc: there is no cancel
        EXPECT_TRUE(dialog.isVisible());
        test::click(dialog, "Command1");
        return ScriptedModalRunner::Closed;
    });
    SalesmanSelectWindow prompt(t.context(), &salesmanLabel);
    EXPECT_EQ(prompt.windowTitle(), "Salesman Selection");
    EXPECT_EQ(t.modal.run(prompt), QDialog::Accepted);

    EXPECT_EQ(entries, QStringList({"1 : ADAM ROWE", "2 : BEA KOLL", "5 : EVE STANTON"}));
    EXPECT_EQ(preselected, 1);
    EXPECT_EQ(t.state.salesmanNumber, 5);
    EXPECT_EQ(salesmanLabel.text(), "SALESMAN  5 : EVE STANTON");
    EXPECT_FALSE(salesmanLabel.isHidden());
}

TEST_F(SalesmanSelect, NumberMissingFromTheTablePreselectsTheFirst)
{
    t.state.salesmanNumber = 3;
    t.modal.expect("salesmanselect", [&](QDialog &dialog) {
        EXPECT_EQ(test::child<QComboBox>(dialog, "Combo1")->currentIndex(), 0);
        test::click(dialog, "Command1");
        return ScriptedModalRunner::Closed;
    });
    SalesmanSelectWindow prompt(t.context(), &salesmanLabel);
    t.modal.run(prompt);
    EXPECT_EQ(t.state.salesmanNumber, 1);
    EXPECT_EQ(salesmanLabel.text(), "SALESMAN  1 : ADAM ROWE");
}

TEST_F(SalesmanSelect, MissingTableIsAnErrorForTheCaller)
{
    db::Database::create(folders.dataPath() + "empty.mdb").close();
    t.state.localDatabasePath = folders.dataPath() + "empty.mdb";
    EXPECT_THROW(SalesmanSelectWindow(t.context(), &salesmanLabel), AppError);
}

} // namespace
