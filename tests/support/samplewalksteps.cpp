/*
 * Steps of a screenshot walk through the sample installation. They find or build the sample, open
 * the main menu on it, update from the host, pick a customer and an item, and take an order
 * through scripted dialogs. Each step sets up the expected dialog or prompt answer before clicking
 * the button that opens it.
 */
#include "support/samplewalksteps.h"

#include "app/windows/mainmenu.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/orderlookup.h"
#include "platform/db/database.h"
#include "schema/sampleinstallation.h"
#include "support/scriptedmodalrunner.h"
#include "support/scriptedprompts.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

namespace tarvonel::test {

// When TARVONEL_SCREENSHOT_SAMPLE names a folder, that sample is used as it stands. Otherwise a
// fresh upgraded sample is built in the temporary folder.
SampleWalkSteps::Sample::Sample(bool routeSales) : m_root(qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE"))
{
    if (!m_root.isEmpty())
        return;
    m_root = m_temp.path();
    schema::SampleInstallation sample(m_root);
    sample.setRouteSales(routeSales);
    ScriptedPrompts prompts;
    sample.buildUpgraded(prompts);
}

void SampleWalkSteps::snap(QWidget &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    // With no screenshot folder set, nothing is saved.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window.grab().save(dir + "/" + name + ".png");
}

void SampleWalkSteps::open(MainMenu &menu, TestServices &t, const QString &sample)
{
    // The working folder is saved before load and restored after it, so the test keeps its own
    // folder whatever load does.
    const QString cwd = QDir::currentPath();
    menu.load(sample + "/program/");
    QDir::setCurrent(cwd);
    menu.show();
    t.prompts.clear();
}

void SampleWalkSteps::updateFromHost(TestServices &t, MainMenu &menu)
{
    // The date dialog is registered before the click. Its Command1 is clicked and the dialog is
    // reported closed, and the next question is answered Yes.
    t.modal.expect("datePrompt", [](QDialog &w) {
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    t.prompts.answer(Prompts::Answer::Yes);
    click(menu, "Command1");
}

SampleWalkSteps::Pick SampleWalkSteps::ordinaryPick(const QString &localDatabasePath)
{
    db::Database local = db::Database::open(localDatabasePath);
    Pick pick;
    // Takes the lowest-numbered active customer, and the lowest active item outside category 1
    // that has a price and no specials; a value comes back 0 when no row matches.
    pick.customer = local.scalar("SELECT MIN(C_Number) FROM Customer WHERE NOT C_Inactive").toLongLong();
    pick.item = local
                    .scalar("SELECT MIN(Item_Number) FROM Inventory i WHERE i_inactive = 0 AND Sales_Category <> 1 "
                            "AND I_Field02 = 0 AND Cig_Promo_Code = 0 AND Price1 > 0 AND NOT EXISTS "
                            "(SELECT 1 FROM Inventory_Specials s WHERE s.Item_Number = i.Item_Number)")
                    .toLongLong();
    return pick;
}

qint32 SampleWalkSteps::takeOrder(TestServices &t, MainMenu &menu, const Pick &pick, const QString &quantity,
                                  const std::function<void(OrderEntryWindow &)> &onScreen)
{
    qint32 order = 0;
    t.modal.expect("frmOrderEntry", [&](QDialog &dialog) {
        auto &screen = static_cast<OrderEntryWindow &>(dialog);
        t.modal.expect("OrderLookup", [&](QDialog &lookup) {
            // When aLookup() is true, an F5 key press goes to the lookup before the customer
            // number is typed.
            if (static_cast<OrderLookup &>(lookup).aLookup()) {
                QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
                QApplication::sendEvent(&lookup, &f5);
            }
            child<QLineEdit>(lookup, "Text1")->setText(QString::number(pick.customer));
            click(lookup, "Command1");
            // A lookup still visible after Command1 is reported Rejected instead of Closed.
            return lookup.isVisible() ? int(QDialog::Rejected) : ScriptedModalRunner::Closed;
        });
        child<QAction>(screen, "mnuNew")->trigger();
        // The order number is read right after mnuNew, before the item and quantity are entered.
        order = screen.order().currentOrder();
        child<QLineEdit>(screen, "OInput")->setText(QString::number(pick.item));
        click(screen, "Command5");
        child<QLineEdit>(screen, "OInputQ")->setText(quantity);
        click(screen, "Command5");
        // Lets pending events run before onScreen inspects the screen.
        QCoreApplication::processEvents();
        onScreen(screen);
        return int(QDialog::Accepted);
    });
    click(menu, "Command4");
    return order;
}

} // namespace tarvonel::test
