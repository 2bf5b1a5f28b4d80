// Pictures of "&Update Data From Host" on a sample installation, taken when
// TARVONEL_SCREENSHOT_DIR names a folder: the main menu, the scope prompt, the refill's
// progress text and the main menu afterwards. TARVONEL_SCREENSHOT_SAMPLE names a sample
// installation to copy (make_sample --route-sales shows route-sales mode coming on);
// without it a route-sales sample is laid out.
#include "app/windows/mainmenu.h"
#include "exchange/windows/hostdatepromptwindow.h"
#include "platform/db/database.h"
#include "schema/sampleinstallation.h"
#include "support/testservices.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// Scripted prompts that also call back on every box, before it is answered.
class WatchingPrompts : public ScriptedPrompts {
public:
    std::function<void(const QString &title)> onMessage;
    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        if (onMessage)
            onMessage(title);
        return ScriptedPrompts::message(text, title, buttons, icon);
    }
};

// Copies the sample installation and points its workstation settings at the copy.
void copySample(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << file.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    db::Database control = db::Database::open(to + "/program/kvctl_remote.mdb");
    control.execute("UPDATE LocalControl SET DataPath = ?, RemotePath = ?, Transfer_App = ?",
                    {to + "/data/", to + "/host/", to + "/output/"});
}

void layOutRouteSample(const QString &root)
{
    schema::SampleInstallation sample(root);
    sample.setRouteSales(true);
    WatchingPrompts quiet;
    sample.buildUpgraded(quiet);
}

} // namespace

TEST(UpdateScreenshot, UpdateFromHostOnTheSample)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    QTemporaryDir temp;
    const QString root = temp.path() + "/sample";
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    if (sample.isEmpty())
        layOutRouteSample(root);
    else
        copySample(QDir(sample).absolutePath(), root);
    // A few item sheets on the host, so the prompt offers them.
    QDir().mkpath(root + "/host/PDF");
    for (const char *name : {"1001.pdf", "1002.pdf"}) {
        QFile f(root + "/host/PDF/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    TestServices t;
    WatchingPrompts prompts;
    Services services{prompts, t.clock, t.printers, t.launcher};
    UiContext context{t.state, services, t.modal};
    t.printers.setNone();
    t.clock.set(QDateTime::currentDateTime());

    const QString cwd = QDir::currentPath();
    MainMenu menu(context);
    menu.load(root + "/program/");
    QDir::setCurrent(cwd);
    prompts.clear(); // the start-up's note that there is no printer
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(menu.grab().save(dir + "/UpdateFromHost_1_MainMenu.png"));
    const bool routeBefore = t.state.routeMode();

    t.modal.expect("datePrompt", [&](QDialog &d) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        child<QCheckBox>(d, "Check3")->setChecked(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dir + "/UpdateFromHost_2_datePrompt.png"));
        click(d, "Command1");
        return ScriptedModalRunner::Closed;
    });
    prompts.answer(Prompts::Answer::Yes);
    QString progressShown;
    prompts.onMessage = [&](const QString &title) {
        if (title != "Process Complete")
            return;
        // The status label still shows the refill's last step while the final message is up.
        progressShown = menu.findChild<QLabel *>("Label2")->text();
        EXPECT_TRUE(menu.grab().save(dir + "/UpdateFromHost_3_Progress.png"));
    };
    click(menu, "Command1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu.grab().save(dir + "/UpdateFromHost_4_MainMenuAfter.png"));

    EXPECT_EQ(prompts.titles(), (QStringList{"Update Data", "Process Complete"}));
    EXPECT_EQ(progressShown, "Copying PDF Documents, etc ...");
    EXPECT_TRUE(menu.findChild<QLabel *>("Label2")->isHidden());
    EXPECT_TRUE(QFile::exists(root + "/data/pdf/1001.pdf"));
    if (sample.isEmpty()) {
        EXPECT_FALSE(routeBefore);
        EXPECT_TRUE(t.state.routeMode());
    }

    // The prompt of a salesperson held to their own customers.
    t.state.options.restrictSalesmanLoad = true;
    HostDatePromptWindow restricted(context);
    restricted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&restricted));
    EXPECT_TRUE(restricted.grab().save(dir + "/UpdateFromHost_5_datePromptRestricted.png"));
}
