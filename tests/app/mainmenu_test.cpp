/*
 * Tests the main menu window loaded on a fixture installation. Each test builds a LoadedMenu,
 * which writes the control and local databases, lets the test change local rows, loads the menu
 * and restores the working directory. Tests find labels, actions and buttons by object name,
 * trigger actions, and answer modal dialogs with scripts registered under a key. They then check
 * which dialogs were shown, which prompts were recorded and what the shared options hold. Shared
 * state such as route mode, the settings password or the FTP site is changed between triggers to
 * steer the menu.
 */
#include "app/windows/mainmenu.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// Returns a placeholder naming the label rather than dereferencing null, so an absent or renamed
// label turns into a failed text comparison instead of a crash.
QString labelText(const QWidget &w, const char *name)
{
    auto *label = w.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

// A main menu loaded on a fixture installation.
struct LoadedMenu {
    FixtureFolders folders;
    TestServices t;
    std::unique_ptr<MainMenu> menu;

    // The optional callback runs on the open local database after the required rows exist and
    // before the file is closed, so its changes are what the menu reads during load. The working
    // directory is saved and restored around load so every test starts from the same directory.
    explicit LoadedMenu(const std::function<void(db::Database &)> &extra = {})
    {
        createControlDatabase(folders.controlDatabasePath(), defaultLocalControl(folders));
        db::Database local = createLocalDatabase(folders.localDatabasePath());
        insertRequiredRows(local);
        if (extra)
            extra(local);
        local.close();
        const QString cwd = QDir::currentPath();
        menu = std::make_unique<MainMenu>(t.context());
        menu->load(folders.programPath());
        QDir::setCurrent(cwd);
    }
};

} // namespace

TEST(MainMenu, ShowsDistributorAndVersion)
{
    // Only the second address line is changed, so the other labels show the fixture's own
    // distributor row; Label9 expects city, state and zip joined by two spaces.
    LoadedMenu m([](db::Database &local) { local.execute("UPDATE Distributor SET D_Addr2 = 'Suite 4'"); });
    const MainMenu &w = *m.menu;
    EXPECT_EQ(w.windowTitle(), "Pellandro: Tarvonel");
    EXPECT_EQ(labelText(w, "Label6"), "Test Distributing");
    EXPECT_EQ(labelText(w, "Label7"), "1 Main St");
    EXPECT_EQ(labelText(w, "Label8"), "Suite 4");
    EXPECT_EQ(labelText(w, "Label9"), "Albany  NY  12203");
    EXPECT_EQ(labelText(w, "Label10"), "(518) 555-0100");
    EXPECT_TRUE(labelText(w, "Label11").startsWith("Version "));
    // These labels must be hidden straight after load; the streamed name tells which one failed.
    for (const char *hidden : {"Label3", "Label12", "Label2", "Label5"})
        EXPECT_TRUE(w.findChild<QLabel *>(hidden)->isHidden()) << hidden;
    EXPECT_FALSE(w.findChild<QAction *>("mnuAddTemp")->isEnabled());
    EXPECT_FALSE(w.findChild<QAction *>("mnuFtp")->isEnabled()); // no FTP site
    EXPECT_FALSE(w.findChild<QAction *>("mnuUpdateDown")->isEnabled());
    // F3 belongs to the output override and F7 to the FTP choice, even while the FTP action is
    // disabled.
    EXPECT_EQ(w.findChild<QAction *>("mnuSendOverride")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(w.findChild<QAction *>("mnuFtp")->shortcut(), QKeySequence(Qt::Key_F7));
}

// The window's own font is bold italic; its menu bar keeps the desktop's plain font.
TEST(MainMenu, MenuBarKeepsTheDesktopFont)
{
    LoadedMenu m;
    // Each font attribute is compared on its own, so a failure names the attribute that differs
    // from the application font.
    const QFont desktop = QApplication::font();
    const QFont bar = m.menu->menuBar()->font();
    EXPECT_EQ(bar.bold(), desktop.bold());
    EXPECT_EQ(bar.italic(), desktop.italic());
    EXPECT_EQ(bar.family(), desktop.family());
    EXPECT_EQ(bar.pointSizeF(), desktop.pointSizeF());
}

TEST(MainMenu, LogoThatIsNoPictureShowsNothing)
{
    // A real picture and a file that only carries the name, each on a fresh load.
    for (bool picture : {true, false}) {
        // Each pass builds a fresh LoadedMenu whose first load runs before logo.png exists, so
        // only the second menu, built below, can see the file.
        LoadedMenu m([&](db::Database &local) { local.execute("UPDATE Distributor SET D_Logo = 'logo.png'"); });
        const QString path = m.folders.dataPath() + "logo.png";
        if (picture) {
            QImage image(40, 20, QImage::Format_RGB32);
            image.fill(Qt::red);
            ASSERT_TRUE(image.save(path));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        const QString cwd = QDir::currentPath();
        // The second load must leave the pixmap null when the file does not decode as an image,
        // and start-up must still report completion in both cases.
        MainMenu again(m.t.context());
        again.load(m.folders.programPath());
        QDir::setCurrent(cwd);
        auto *logo = again.findChild<QLabel *>("Image1");
        EXPECT_EQ(!logo->pixmap().isNull(), picture);
        EXPECT_TRUE(again.startupResult().completed);
    }
}

TEST(MainMenu, RefreshMenuRereadsHeader)
{
    LoadedMenu m;
    {
        // The inner scope ends this connection before the menu refreshes.
        db::Database local = db::Database::open(m.folders.localDatabasePath());
        local.execute("UPDATE Distributor SET D_Phone = '55512345', D_Name = NULL");
    }
    m.menu->refreshMenu();
    // A phone of '55512345' and a NULL name both come out as a single space after the refresh.
    EXPECT_EQ(labelText(*m.menu, "Label10"), " ");
    EXPECT_EQ(labelText(*m.menu, "Label6"), " ");

    // With the local database file removed, the refresh must report exactly one error prompt, with
    // text starting "3024 ", and leave the labels as they were.
    QFile::remove(m.folders.localDatabasePath());
    m.t.prompts.clear();
    m.menu->refreshMenu();
    EXPECT_EQ(m.t.prompts.titles(), QStringList{"Error Refreshing Menu Titles"});
    EXPECT_TRUE(m.t.prompts.texts().value(0).startsWith("3024 "));
    EXPECT_EQ(labelText(*m.menu, "Label10"), " ");
}

TEST(MainMenu, AboutShowsVersionAndRouteSales)
{
    LoadedMenu m;
    for (bool route : {false, true}) {
        // Route mode is switched before each trigger; About's Label2 must add " : ROUTE SALES" to
        // the version text only when route mode is on.
        m.t.state.options.routeMode = route;
        QString shown;
        // The script runs when the dialog keyed "About" is shown. It reads the labels, presses
        // command1 and reports the dialog closed, so the trigger returns.
        m.t.modal.expect("About", [&](QDialog &about) {
            shown = labelText(about, "Label2");
            EXPECT_EQ(about.windowTitle(), " ");
            EXPECT_EQ(labelText(about, "Label11"), "2014.11.03");
            click(about, "command1");
            return ScriptedModalRunner::Closed;
        });
        m.menu->findChild<QAction *>("mnuAbout")->trigger();
        EXPECT_EQ(shown, m.t.state.versionText + (route ? " : ROUTE SALES" : ""));
    }
}

TEST(MainMenu, SendDestinationMenusSwitchTheBanner)
{
    LoadedMenu m;
    auto *banner = m.menu->findChild<QLabel *>("Label3");
    QAction *output = m.menu->findChild<QAction *>("mnuSendOverride");
    QAction *ftp = m.menu->findChild<QAction *>("mnuFtp");
    // Choosing the output override checks it, shows the banner with the output path and turns
    // sendOverride on.
    output->trigger();
    EXPECT_TRUE(output->isChecked());
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->text(), "OVERRIDE: Send Orders To " + m.t.state.outputPath);
    EXPECT_TRUE(m.t.state.options.sendOverride);
    m.t.state.ftpSite = "ftp.example.net";
    // Enabled by hand because the fixture has no FTP site, so the action loads disabled.
    ftp->setEnabled(true);
    // Choosing FTP unchecks the output override and names the FTP site in the banner. Choosing it
    // a second time turns the override off and hides the banner.
    ftp->trigger();
    EXPECT_FALSE(output->isChecked());
    EXPECT_EQ(banner->text(), "OVERRIDE: Send Orders FTP: ftp.example.net");
    ftp->trigger();
    EXPECT_TRUE(banner->isHidden());
    EXPECT_FALSE(m.t.state.options.sendOverride);
}

TEST(MainMenu, ClosingEndsWithHiddenDialogsStillLoaded)
{
    LoadedMenu m;
    // A dialog that was shown and then hidden, with delete-on-close, stands for a dialog still
    // loaded behind the menu; Command5 must close it along with the menu.
    auto *hidden = new QDialog;
    hidden->setAttribute(Qt::WA_DeleteOnClose);
    hidden->show();
    hidden->hide();
    QPointer<QDialog> watch(hidden);
    m.menu->show();
    m.menu->findChild<QPushButton *>("Command5")->click();
    // Delete-on-close deletes through deferred-delete events, so they are flushed before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m.menu->isVisible());
    EXPECT_TRUE(watch.isNull());
}

// "&Settings": without a settings password the workstation window opens at once; with one it
// opens only after the right password; after Cancel nothing opens.
TEST(MainMenu, SettingsPasswordGuardsTheWorkstationWindow)
{
    const struct {
        const char *name;
        const char *settingsPassword;
        const char *typed; // nullptr: Cancel in the password prompt
        bool asked;
        bool opened;
    } cases[] = {
        {"no password", "", nullptr, false, true},
        {"right password", "ABC", "abc", true, true},
        {"cancelled", "ABC", nullptr, true, false},
    };
    for (const auto &c : cases) {
        LoadedMenu m;
        m.t.state.options.settingsPassword = c.settingsPassword;
        // Scripts are registered only for the dialogs each case expects. The unused() check below
        // then proves every registered script was consumed.
        if (c.asked) {
            m.t.modal.expect("password", [&](QDialog &prompt) {
                if (c.typed) {
                    child<QLineEdit>(prompt, "Text1")->setText(c.typed);
                    click(prompt, "Command1");
                } else {
                    click(prompt, "Command2");
                }
                return ScriptedModalRunner::Closed;
            });
        }
        if (c.opened)
            m.t.modal.accept("workstation");
        m.menu->findChild<QAction *>("mnuSetupOptions")->trigger();

        QStringList expected;
        if (c.asked)
            expected << "password";
        if (c.opened)
            expected << "workstation";
        EXPECT_EQ(m.t.modal.shown, expected) << c.name;
        EXPECT_EQ(m.menu->settingsPasswordGiven(), c.opened) << c.name;
        EXPECT_TRUE(m.t.modal.unused().isEmpty()) << c.name;
    }
}

// A wrong password keeps the prompt open; leaving it then with Cancel opens nothing.
TEST(MainMenu, WrongSettingsPasswordOpensNothing)
{
    LoadedMenu m;
    m.t.state.options.settingsPassword = "ABC";
    m.t.prompts.clear(); // the start-up's own messages
    m.t.modal.expect("password", [&](QDialog &prompt) {
        child<QLineEdit>(prompt, "Text1")->setText("abd");
        click(prompt, "Command1");
        // After a wrong password the prompt must still be open before Cancel is pressed; "Invalid
        // password" must be the only prompt recorded.
        EXPECT_TRUE(prompt.isVisible());
        click(prompt, "Command2");
        return ScriptedModalRunner::Closed;
    });
    m.menu->findChild<QAction *>("mnuSetupOptions")->trigger();
    EXPECT_EQ(m.t.modal.shown, QStringList{"password"});
    EXPECT_EQ(m.t.prompts.texts(), QStringList{"Invalid password"});
    EXPECT_FALSE(m.menu->settingsPasswordGiven());
}
