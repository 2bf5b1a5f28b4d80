// Pictures of the windows of the field work (temporary customers, payments, product lists),
// taken when TARVONEL_SCREENSHOT_DIR names a folder; on a copy of the sample installation's
// local data when TARVONEL_SCREENSHOT_SAMPLE names one, else on the test fixture.
#include "customers/windows/addcustomerwindow.h"
#include "customers/windows/priceformulawindow.h"
#include "customers/windows/productlistwindow.h"
#include "customersfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace tarvonel;
using test::child;

namespace {

class FieldWindowsScreenshot : public test::CustomersFixture {
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
        const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
        if (dir.isEmpty() || sample.isEmpty())
            return;
        const QString from = sample + "/data/morvex_remote.mdb";
        ASSERT_TRUE(QFileInfo::exists(from)) << from.toStdString();
        QFile::remove(folders.localDatabasePath());
        ASSERT_TRUE(QFile::copy(from, folders.localDatabasePath()));
        QFile::setPermissions(folders.localDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    void save(QWidget &window, const QString &name)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png")) << name.toStdString();
    }

    QString dir;
};

TEST_F(FieldWindowsScreenshot, AddNewCustomer)
{
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    AddCustomerWindow window(t.context());
    child<QLineEdit>(window, "C_NAME")->setText("RIVERSIDE FUEL & FOOD");
    child<QLineEdit>(window, "C_Address")->setText("1450 RIVER ROAD");
    child<QLineEdit>(window, "C_City")->setText("COHOES");
    child<QLineEdit>(window, "C_State")->setText("NY");
    child<QLineEdit>(window, "C_Zip")->setText("12047-1234");
    save(window, "addCustRemote");
}

TEST_F(FieldWindowsScreenshot, ProductListAndFormula)
{
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    ProductListWindow list(t.context());
    // The list with the formula Price 2 less 10 per cent, as the formula dialog makes it.
    t.modal.expect("formula", [](QDialog &dialog) {
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(1);
        child<QLineEdit>(dialog, "Text1")->setText("10");
        test::click(dialog, "cmdOK");
        return test::ScriptedModalRunner::Closed;
    });
    test::click(list, "Command3");
    save(list, "Q_InvMaint");
    PriceFormulaWindow dialog(t.context(), true);
    save(dialog, "formula");
    // The order form of one price class, as a PDF beside the pictures.
    list.applySelection({1, 12, 2, 2});
    list.orderFormReport().destination = ReportControl::Destination::File;
    list.orderFormReport().printFileName = dir + "/i_wsheet_remote.pdf";
    test::click(list, "Command4");
    EXPECT_TRUE(QFileInfo::exists(list.orderFormReport().printFileName));
}

} // namespace
