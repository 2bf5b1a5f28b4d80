// A picture of the customer product list with a selection shown and quantities typed, taken when
// TARVONEL_SCREENSHOT_DIR names a folder; on a copy of the sample installation's local data when
// TARVONEL_SCREENSHOT_SAMPLE names one, else on the test fixture.
#include "customers/windows/customerproductlistwindow.h"
#include "orders/lineentryfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using namespace tarvonel;
using test::child;

namespace {

// Fixture for a single screenshot test; the picture's folder is read in SetUp so the test can skip
// when it is empty.
class CustomerProductListScreenshot : public test::LineEntryFixture {
protected:
    void SetUp() override
    {
        LineEntryFixture::SetUp();
        dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
        const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
        // The sample is only loaded when a picture will actually be taken; a sample name without a
        // folder still runs on the fixture data.
        if (!dir.isEmpty() && !sample.isEmpty()) {
            useSample(sample);
            // Prompts that the fixture had scripted are dropped before the test starts.
            t.prompts.clear();
        }
    }

    QString dir;
};

TEST_F(CustomerProductListScreenshot, SelectionWithQuantities)
{
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    // Picks the lowest-numbered active customer; a null C_Inactive counts as active.
    const QString customer =
        local().scalar("SELECT C_Number FROM Customer WHERE COALESCE(C_Inactive, 0) = 0 ORDER BY C_Number").toString();
    auto screen = openScreen();
    expectLookup([customer](OrderLookup &lookup) { typeCustomer(lookup, customer); });
    newOrder(*screen);
    ASSERT_NE(screen->order().currentOrder(), 0);

    // Registered before mnuProd is triggered, because the list opens as a modal dialog that this
    // handler must drive.
    t.modal.expect("Q_InvMaintOrders", [&](QDialog &dialog) {
        auto &list = static_cast<CustomerProductListWindow &>(dialog);
        // The first category of the list, every class.
        child<QComboBox>(list, "Combo1")->setCurrentIndex(2);
        test::click(list, "Command3");
        EXPECT_GT(list.model().rowCount(), 0);
        // Typed quantities: row 0 gets "2", row 2 gets "1D" and row 3 gets "12UT"; a row past the
        // end of a short list is skipped.
        for (int row : {0, 2, 3}) {
            if (row < list.model().rowCount())
                list.model().setData(list.model().index(row, CustomerProductListModel::QuantityColumn), row == 0 ? "2"
                                                                                                        : row == 2
                                                                                                            ? "1D"
                                                                                                            : "12UT");
        }
        // The window is shown, exposed and given a pass of the event loop so the grab captures
        // painted content.
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.grab().save(dir + "/Q_InvMaintOrders.png"));
        // Command1 closes the dialog, and Closed tells the runner it has finished.
        test::click(list, "Command1");
        return test::ScriptedModalRunner::Closed;
    });
    child<QAction>(*screen, "mnuProd")->trigger();
}

} // namespace
