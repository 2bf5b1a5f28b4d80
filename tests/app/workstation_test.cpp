/*
 * Drives the Workstation Setup window through a scripted modal runner, using fixture folders with
 * a control database row and a local Options_Other table. The window loads the control row into
 * its boxes. OK checks the values, writes them back and shows a restart notice, while a refused or
 * failed save keeps the window open. Menu actions switch the option grid between FTP, general and
 * selected views, show hidden customer controls, or open the counter window. WorkstationSettings
 * is also tested alone, and the screenshot tests write pictures of several settings windows only
 * when an environment variable names a folder.
 */
#include "app/optionsgridmodel.h"
#include "app/windows/counterincrementswindow.h"
#include "app/windows/mainmenu.h"
#include "app/windows/passwordwindow.h"
#include "app/windows/salesmanselectwindow.h"
#include "app/windows/workstationwindow.h"
#include "app/workstationoptions.h"
#include "app/workstationsettings.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "platform/ui/moduleresize.h"
#include "shared/controldatabase.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

// Prompt shown after each successful OK. Tests that close with OK expect it as the last prompt
// text.
const char *const RestartNotice = "You must exit and restart the application for changes to take effect.";

// A missing action fails the test. Because this helper returns void, the ASSERT leaves only the
// helper, and the calling test goes on.
void trigger(QDialog &dialog, const char *item)
{
    auto *action = dialog.findChild<QAction *>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

// Whether the folder list of the workstation window has the current folder highlighted and in
// view. The folders load in the background: it waits (at most a few seconds) for them.
bool showsCurrentFolder(QDialog &dialog)
{
    auto *tree = test::child<QTreeView>(dialog, "Dir1");
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    // The index for the process's current folder, which the tree should start on.
    const QModelIndex current = model->index(QDir::currentPath());
    auto inView = [&] {
        return tree->currentIndex() == current && tree->viewport()->rect().contains(tree->visualRect(current).center());
    };
    // Up to 250 rounds, each processing events for at most 20 ms and then sleeping 10 ms. The loop
    // stops as soon as the folder is current and its row's centre lies inside the viewport.
    for (int i = 0; i < 250 && !inView(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return inView();
}

class Workstation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        // The control database is created from the default row and closed before ControlDatabase
        // opens the same file.
        test::createControlDatabase(folders.controlDatabasePath(), test::defaultLocalControl(folders)).close();
        ControlDatabase(folders.controlDatabasePath()).patchCheckLocal(t.prompts);
        db::Database local = test::createLocalDatabase(folders.localDatabasePath());
        // Option_Value holds 100 characters, and a 101-character edit later goes past this limit.
        local.createTable("Options_Other", {db::FieldDef{"ID_Number", db::FieldType::Long, 0, 0},
                                            db::FieldDef{"Description", db::FieldType::Text, 30, {}},
                                            db::FieldDef{"Option_Value", db::FieldType::Text, 100, {}}});
        local.createIndex("Options_Other", db::IndexDef{"ID_Number", "ID_Number", true});
        t.state.programPath = folders.programPath();
        t.state.controlDatabasePath = folders.controlDatabasePath();
        t.state.localDatabasePath = folders.localDatabasePath();
        // Clearing here means texts() and titles() report only prompts raised by the test body.
        t.prompts.clear();
    }

    void addOptions(const QList<QVariantMap> &rows)
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        test::insertRows(local, "Options_Other", rows);
    }

    QVariant stored(const QString &field) const
    {
        // Reads the row fresh on each call, so it shows what the window wrote, not what it
        // displayed.
        return ControlDatabase::value(ControlDatabase(folders.controlDatabasePath()).readRow(), field);
    }

    // Opens the window and lets act work in it; act's result closes it as the runner does.
    void runWindow(const std::function<int(QDialog &)> &act)
    {
        // Registers act for the window named "workstation". run shows the window, calls act while
        // it is open, and takes act's return value as the window's result.
        t.modal.expect("workstation", act);
        WorkstationWindow window(t.context());
        EXPECT_EQ(window.windowTitle(), "Workstation Setup");
        t.modal.run(window);
    }

    test::FixtureFolders folders;
    test::TestServices t;
};

TEST_F(Workstation, ShowsEditsAndStoresTheRow)
{
    runWindow([&](QDialog &dialog) {
        // The default row gives salesman 7, timeout 30, resize factor 70 and desktop mode on.
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtDataPath")->text(), folders.dataPath());
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtSalesman")->text(), "7");
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtTimeout")->text(), "30");
        EXPECT_EQ(test::child<QComboBox>(dialog, "cboResizeFactor")->currentText(), "70");
        EXPECT_TRUE(test::child<QCheckBox>(dialog, "chkDesktopMode")->isChecked());
        EXPECT_EQ(test::child<QLabel>(dialog, "lblSettingsFile")->text(),
                  "Settings file: " + folders.controlDatabasePath());

        // The Set buttons keep room around their captions and stay beside the folder list,
        // inside their frame.
        auto *frame = test::child<QWidget>(dialog, "Frame2");
        for (const char *name : {"cmdSetData", "cmdSetHost", "cmdSetOutput"}) {
            auto *button = test::child<QPushButton>(dialog, name);
            // The caption's width plus two average character widths must fit inside the button.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) +
                          2 * button->fontMetrics().averageCharWidth(),
                      button->width())
                << name;
            EXPECT_TRUE(frame->rect().contains(button->geometry())) << name;
            EXPECT_GT(button->x(), test::child<QWidget>(dialog, "Dir1")->geometry().right()) << name;
        }

        // "Set Host Path" takes the folder highlighted in the folder list.
        auto *tree = test::child<QTreeView>(dialog, "Dir1");
        auto *model = qobject_cast<QFileSystemModel *>(tree->model());
        // The index is looked up by the cleaned path. The box should then hold
        // folders.outputPath() exactly as the fixture spells it.
        tree->setCurrentIndex(model->index(QDir::cleanPath(folders.outputPath())));
        test::click(dialog, "cmdSetHost");
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtRemotePath")->text(), folders.outputPath());

        test::child<QLineEdit>(dialog, "txtSalesman")->setText("12");
        test::child<QLineEdit>(dialog, "txtTimeout")->setText("45");
        test::child<QLineEdit>(dialog, "txtDialup")->setText("555-0134");
        test::child<QLineEdit>(dialog, "txtDevice")->setText("/dev/ttyUSB0");
        test::child<QLineEdit>(dialog, "txtHostConnect")->setText("HOST>");
        // Index 1 is stored as PicklistPrinter 1, checked below.
        test::child<QComboBox>(dialog, "cboPCType")->setCurrentIndex(1);
        test::child<QCheckBox>(dialog, "chkDesktopMode")->setChecked(false);
        test::child<QComboBox>(dialog, "cboResizeFactor")->setCurrentText("85");
        test::click(dialog, "cmdOK");
        EXPECT_FALSE(dialog.isVisible());
        return ScriptedModalRunner::Closed;
    });

    // The one prompt is the restart notice, so every value passed validation and was written.
    EXPECT_EQ(t.prompts.texts(), QStringList({RestartNotice}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Change Settings"}));
    EXPECT_EQ(stored("RemotePath").toString(), folders.outputPath());
    EXPECT_EQ(stored("Invoice_Code").toString(), "12");
    EXPECT_EQ(stored("Registration_Number").toInt(), 45);
    EXPECT_EQ(stored("dialupPhoneNumber").toString(), "555-0134");
    EXPECT_EQ(stored("deviceName").toString(), "/dev/ttyUSB0");
    EXPECT_EQ(stored("connect_Host").toString(), "HOST>");
    EXPECT_EQ(stored("PicklistPrinter").toInt(), 1);
    EXPECT_EQ(stored("Desktop_Mode").toInt(), 0);
    EXPECT_EQ(stored("Portrait_Factor").toInt(), 85);
    // The data path was not edited, so its stored value stays as loaded.
    EXPECT_EQ(stored("DataPath").toString(), folders.dataPath());
}

// Alt+L and Alt+U (the main menu's keys, pressed from habit) type nothing into the data path,
// whether they come to the box or through the window as the system sends them; the window's
// keys still work: Enter presses its default button, OK, which stores and closes.
TEST_F(Workstation, AltLettersTypeNothingIntoTheDataPath)
{
    runWindow([&](QDialog &dialog) {
        // The window must be active so the key sent through its window handle reaches it as a
        // system event would.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto *path = test::child<QLineEdit>(dialog, "txtDataPath");
        path->setFocus();
        path->end(false);
        QTest::keyClick(path, Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(path->text(), folders.dataPath());
        // Return reaches the default button, OK, which stores the row (the restart notice follows)
        // and closes.
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        return ScriptedModalRunner::Closed;
    });
    EXPECT_EQ(t.prompts.texts(), QStringList({RestartNotice}));
    EXPECT_EQ(stored("DataPath").toString(), folders.dataPath());
}

// The folder list opens on the current folder (the program folder), highlighted and in view,
// so "Set Data Path" writes the folder the salesperson sees.
TEST_F(Workstation, FolderListOpensAtTheCurrentFolderInView)
{
    const QString cwd = QDir::currentPath();
    // The folder list opens on the current folder, so the program folder is made current here and
    // the old one is restored afterwards.
    QDir::setCurrent(folders.programPath());
    runWindow([&](QDialog &dialog) {
        EXPECT_TRUE(showsCurrentFolder(dialog));
        test::click(dialog, "cmdSetData");
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtDataPath")->text(), folders.programPath());
        // Returning Rejected closes the window without OK, so nothing is stored.
        return int(QDialog::Rejected);
    });
    QDir::setCurrent(cwd);
}

// A row that cannot be stored: the message, and the window stays open with what was typed.
TEST_F(Workstation, FailedSaveKeepsTheWindowOpenWithWhatWasTyped)
{
    auto moveTable = [&](const char *from, const char *to) {
        db::Database control = db::Database::open(folders.controlDatabasePath());
        // Renaming LocalControl in the control database makes the next store fail, and renaming it
        // back lets the store work again.
        control.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
    };
    runWindow([&](QDialog &dialog) {
        test::child<QLineEdit>(dialog, "txtSalesman")->setText("12");
        moveTable("LocalControl", "LocalControl_Away");
        test::click(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(test::child<QLineEdit>(dialog, "txtSalesman")->text(), "12");
        EXPECT_EQ(t.prompts.shown.size(), 1u);
        // One prompt, titled with "Error: " and then the error, and no restart notice.
        EXPECT_TRUE(t.prompts.titles().value(0).startsWith("Error: "));

        // Once the row can be stored again, OK stores what was typed and closes.
        moveTable("LocalControl_Away", "LocalControl");
        test::click(dialog, "cmdOK");
        EXPECT_FALSE(dialog.isVisible());
        return ScriptedModalRunner::Closed;
    });
    EXPECT_EQ(stored("Invoice_Code").toString(), "12");
}

struct RefusalCase {
    const char *name;
    const char *control;
    const char *text;
    const char *message;
};

// The full fixture, run once for each RefusalCase.
class WorkstationRefusal : public Workstation, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WorkstationRefusal, RefusesWhatTheNextStartCouldNotRead)
{
    const RefusalCase &c = GetParam();
    runWindow([&](QDialog &dialog) {
        QWidget *control = dialog.findChild<QWidget *>(c.control);
        // The named control is either a line edit or a combo box, and the bad text goes into
        // whichever it is.
        if (auto *box = qobject_cast<QLineEdit *>(control))
            box->setText(c.text);
        else if (auto *list = qobject_cast<QComboBox *>(control))
            list->setCurrentText(c.text);
        test::click(dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        // After a refusal the window stays open, so it is closed here by rejecting it.
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(t.prompts.texts(), QStringList({c.message}));
    EXPECT_EQ(t.prompts.titles(), QStringList({"Workstation Setup"}));
    // The default values 7, 30 and 70 are still stored, so the refusal wrote nothing.
    EXPECT_EQ(stored("Invoice_Code").toString(), "7");
    EXPECT_EQ(stored("Registration_Number").toInt(), 30);
    EXPECT_EQ(stored("Portrait_Factor").toInt(), 70);
}

// Each case puts one unreadable value into one box. An empty salesman box is refused just as
// letters are.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkstationRefusal,
    ::testing::Values(
        RefusalCase{"SalesmanLetters", "txtSalesman", "7a", "Salesman (Cust #) must be a whole number."},
        RefusalCase{"SalesmanEmpty", "txtSalesman", "", "Salesman (Cust #) must be a whole number."},
        RefusalCase{"Timeout", "txtTimeout", "30s", "Timeout must be a whole number of seconds (15, 30, 45 or 60)."},
        RefusalCase{"Factor", "cboResizeFactor", "big", "Resize Factor % must be a whole number from 50 to 100."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Workstation, SetCustomerNumberShowsTheHiddenControlsAndStoresNothingByItself)
{
    runWindow([&](QDialog &dialog) {
        EXPECT_TRUE(test::child<QLineEdit>(dialog, "txtPassword")->isHidden());
        // mnuSet relabels the salesman box as a customer number and shows the POS check box and a
        // masked password box.
        trigger(dialog, "mnuSet");
        EXPECT_EQ(test::child<QLabel>(dialog, "lblSalesman")->text(), "Cust #:");
        EXPECT_FALSE(test::child<QCheckBox>(dialog, "chkPOS")->isHidden());
        auto *passwordBox = test::child<QLineEdit>(dialog, "txtPassword");
        EXPECT_FALSE(passwordBox->isHidden());
        EXPECT_EQ(passwordBox->echoMode(), QLineEdit::Password);
        test::click(dialog, "cmdOK");
        return ScriptedModalRunner::Closed;
    });
    // OK after showing the controls still stores 0 for POS_Flag, since the box was not ticked.
    EXPECT_EQ(stored("POS_Flag").toInt(), 0);
}

// The values the option grid shows, row by row: ID, Description, Value as displayed.
QStringList gridRows(QDialog &dialog)
{
    // Each row becomes its cells joined with '|', e.g. "1032|INVOICE NAME|invc01".
    QStringList rows;
    QAbstractItemModel *model = test::child<QTableView>(dialog, "grdOptions")->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

TEST_F(Workstation, FtpOptionsAddTheDefaultRowsOnceAndEditValues)
{
    runWindow([&](QDialog &dialog) {
        EXPECT_TRUE(test::child<QWidget>(dialog, "Frame4")->isHidden());
        trigger(dialog, "mnuFTP");
        EXPECT_FALSE(test::child<QWidget>(dialog, "Frame4")->isHidden());
        // With no FTP rows present, mnuFTP adds 1100, 1101 and 1103 (not 1102). The site comes
        // from InstallationSettings' default.
        EXPECT_EQ(gridRows(dialog), QStringList({QString("1100|FTP SITE|") + InstallationSettings().defaultFtpSite,
                                                 "1101|FTP REMOTE USER|", "1103|FTP DEFAULT SEND|Y"}));
        QAbstractItemModel *model = test::child<QTableView>(dialog, "grdOptions")->model();
        // In this view the value column takes edits, which are stored when OK is clicked (checked
        // below).
        EXPECT_TRUE(model->setData(model->index(1, OptionsGridModel::ValueColumn), "route7"));
        EXPECT_FALSE(model->flags(model->index(1, OptionsGridModel::IdColumn)) & Qt::ItemIsEditable);
        // The rows exist now, so no second notice and no more rows: the count below stays 3.
        trigger(dialog, "mnuFTP"); // the rows are there now: nothing is added
        // The FTP view says where its rows come from; the other views do not.
        auto *source = test::child<QLabel>(dialog, "lblFtpSource");
        EXPECT_TRUE(source->isVisibleTo(&dialog));
        EXPECT_TRUE(source->text().contains("remote_options.txt"));
        trigger(dialog, "mnuViewOpt");
        EXPECT_FALSE(source->isVisibleTo(&dialog));
        test::click(dialog, "cmdOK");
        return ScriptedModalRunner::Closed;
    });
    // The adding notice appears once, then the restart notice from OK.
    EXPECT_EQ(t.prompts.texts(), QStringList({"No FTP settings were found - Adding Default Settings", RestartNotice}));
    EXPECT_EQ(t.prompts.titles().first(), "FTP Options");
    db::Database local = db::Database::open(folders.localDatabasePath());
    EXPECT_EQ(local.scalar("SELECT Option_Value FROM Options_Other WHERE ID_Number = 1101").toString(), "route7");
    EXPECT_EQ(local.scalar("SELECT COUNT(*) FROM Options_Other").toInt(), 3);
}

TEST_F(Workstation, OptionViewsShowTheirRowsAndMaskPasswords)
{
    // Four rows, only one of which (1102) the FTP view shows.
    addOptions({{{"ID_Number", 1102}, {"Description", "FTP PASSWORD"}, {"Option_Value", "s3cret"}},
                {{"ID_Number", 1049}, {"Description", "SETTINGS PASSWORD"}, {"Option_Value", "abc"}},
                {{"ID_Number", 1029}, {"Description", "SALESMAN SELECT"}, {"Option_Value", "Y"}},
                {{"ID_Number", 1130}, {"Description", "ALT FTP"}, {"Option_Value", "ftp.alt"}}});
    runWindow([&](QDialog &dialog) {
        QAbstractItemModel *model = test::child<QTableView>(dialog, "grdOptions")->model();

        trigger(dialog, "mnuFTP");
        // Password values are shown as eight asterisks and marked through SecretRole.
        EXPECT_EQ(gridRows(dialog), QStringList({"1102|FTP PASSWORD|********"}));
        EXPECT_TRUE(model->index(0, OptionsGridModel::ValueColumn).data(OptionsGridModel::SecretRole).toBool());

        trigger(dialog, "mnuViewOpt");
        // The general view lists the other three in ascending ID order, with the settings password
        // masked too.
        EXPECT_EQ(gridRows(dialog),
                  QStringList({"1029|SALESMAN SELECT|Y", "1049|SETTINGS PASSWORD|********", "1130|ALT FTP|ftp.alt"}));
        EXPECT_FALSE(model->flags(model->index(0, OptionsGridModel::ValueColumn)) & Qt::ItemIsEditable);
        // Values in the general view cannot be edited: setData refuses and the flags lack
        // ItemIsEditable.
        EXPECT_FALSE(model->setData(model->index(0, OptionsGridModel::ValueColumn), "N"));

        trigger(dialog, "mnuEdit"); // no row 1032: an empty grid
        EXPECT_TRUE(gridRows(dialog).isEmpty());
        test::click(dialog, "cmdOK");
        return ScriptedModalRunner::Closed;
    });
    EXPECT_EQ(t.prompts.texts(), QStringList({RestartNotice}));
}

TEST_F(Workstation, SelectedOptionsShowRow1032AloneForEditing)
{
    // Row 1031 is seeded too, so the selected view can be seen to leave it out.
    addOptions({{{"ID_Number", 1032}, {"Description", "INVOICE NAME"}, {"Option_Value", "invc01"}},
                {{"ID_Number", 1031}, {"Description", "UPCHARGE"}, {"Option_Value", "N"}}});
    runWindow([&](QDialog &dialog) {
        trigger(dialog, "mnuEdit");
        EXPECT_EQ(gridRows(dialog), QStringList({"1032|INVOICE NAME|invc01"}));
        QAbstractItemModel *model = test::child<QTableView>(dialog, "grdOptions")->model();
        EXPECT_TRUE(model->setData(model->index(0, OptionsGridModel::ValueColumn), "invc01route"));
        // Longer than the field holds: refused and reported, the cell keeps its value.
        EXPECT_FALSE(model->setData(model->index(0, OptionsGridModel::ValueColumn), QString(101, 'x')));
        EXPECT_EQ(model->index(0, OptionsGridModel::ValueColumn).data().toString(), "invc01route");
        test::click(dialog, "cmdOK");
        return ScriptedModalRunner::Closed;
    });
    // Two prompts: the error from the refused edit, then the restart notice.
    ASSERT_EQ(t.prompts.titles().size(), 2);
    EXPECT_EQ(t.prompts.titles().first(), "Error: 3163");
    db::Database local = db::Database::open(folders.localDatabasePath());
    EXPECT_EQ(local.scalar("SELECT Option_Value FROM Options_Other WHERE ID_Number = 1032").toString(), "invc01route");
}

TEST_F(Workstation, CountersMenuOpensTheCounterWindow)
{
    t.state.dataPath = folders.dataPath();
    // The counter window is scripted to be accepted as soon as it opens.
    t.modal.accept("frmCountersRemote");
    runWindow([&](QDialog &dialog) {
        trigger(dialog, "mnuCounters");
        test::click(dialog, "cmdOK");
        return ScriptedModalRunner::Closed;
    });
    // The counter window opened from inside the workstation window, so it appears second.
    EXPECT_EQ(t.modal.shown, QStringList({"workstation", "frmCountersRemote"}));
}

TEST(WorkstationSettings, ReadsAndValidatesRowValues)
{
    const WorkstationSettings::Row row = WorkstationSettings::fromValues(
        {{"Invoice_Code", "3"}, {"PicklistPrinter", 1}, {"Registration_Number", 60}, {"Portrait_Factor", QVariant()}});
    // Numbers read from the row become text: PicklistPrinter 1 → "1", Registration_Number 60 →
    // "60".
    EXPECT_EQ(row.pcType, "1");
    EXPECT_EQ(row.timeout, "60");
    EXPECT_EQ(row.resizeFactor, "70"); // Null means 70 to the start-up
    EXPECT_FALSE(WorkstationSettings::validate(row).has_value());

    WorkstationSettings::Row pcType = row;
    pcType.pcType = "2";
    ASSERT_TRUE(WorkstationSettings::validate(pcType).has_value());
    // The refusal names the field it concerns, here PicklistPrinter for a PC type of "2".
    EXPECT_EQ(WorkstationSettings::validate(pcType)->field, "PicklistPrinter");
}

} // namespace

// The workstation window just opened, on the sample installation when TARVONEL_SCREENSHOT_SAMPLE
// names one (its control database, started from its program folder), written only when
// TARVONEL_SCREENSHOT_DIR names a folder.
TEST_F(Workstation, ScreenshotJustOpened)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    const QString sample = qEnvironmentVariable("TARVONEL_SCREENSHOT_SAMPLE");
    // A sample installation keeps its control database in a program folder under the given path.
    const QString program = sample.isEmpty() ? folders.programPath() : sample + "/program/";
    if (!sample.isEmpty()) {
        QFile::remove(folders.controlDatabasePath());
        // The sample's control database replaces the fixture's own before the window reads it.
        ASSERT_TRUE(QFile::copy(program + "kvctl_remote.mdb", folders.controlDatabasePath()));
        QFile::setPermissions(folders.controlDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString cwd = QDir::currentPath();
    // The folder list opens on the current folder, so the program folder is made current for the
    // picture.
    QDir::setCurrent(program);
    t.modal.expect("workstation", [&](QDialog &dialog) {
        EXPECT_TRUE(showsCurrentFolder(dialog));
        EXPECT_TRUE(dialog.grab().save(dir + "/workstation_opened.png"));
        return int(QDialog::Rejected);
    });
    {
        // The window lives in its own scope, so it is destroyed before the old current folder is
        // restored.
        WorkstationWindow w(t.context());
        t.modal.run(w);
    }
    QDir::setCurrent(cwd);
}

// Pictures of the settings windows for a person to look over, written only when
// TARVONEL_SCREENSHOT_DIR names a folder: each window at design size, and the workstation
// window scaled for two screens.
TEST_F(Workstation, Screenshots)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    // Builds a handler that saves the dialog's picture under name and rejects it. dir and name are
    // copied into the handler.
    auto grab = [&](const QString &name) {
        return [dir, name](QDialog &dialog) {
            dialog.grab().save(dir + "/" + name + ".png");
            return int(QDialog::Rejected);
        };
    };

    addOptions({{{"ID_Number", 1100}, {"Description", "FTP SITE"}, {"Option_Value", "ftp.tarvonel.net"}},
                {{"ID_Number", 1101}, {"Description", "FTP REMOTE USER"}, {"Option_Value", "route07"}},
                {{"ID_Number", 1102}, {"Description", "FTP PASSWORD"}, {"Option_Value", "s3cret"}}});
    // First picture: the window as it opens.
    t.modal.expect("workstation", grab("workstation"));
    {
        WorkstationWindow w(t.context());
        t.modal.run(w);
    }
    t.modal.expect("workstation", [&](QDialog &dialog) {
        // Second picture: customer controls shown and the FTP view filled.
        trigger(dialog, "mnuSet");
        trigger(dialog, "mnuFTP");
        return grab("workstation_options")(dialog);
    });
    {
        WorkstationWindow w(t.context());
        t.modal.run(w);
    }

    for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)}) {
        t.state.portraitFactor = 0.7;
        ModuleResize resize(t.state, t.prompts);
        resize.setScreenSize(screen);
        MainMenu mainMenu(t.context());
        // The main menu is resized first as the reference, so the workstation window below scales
        // against this screen.
        resize.resizeForm(mainMenu, true);
        mainMenu.show();
        mainMenu.grab().save(dir + QStringLiteral("/mainmenu_%1x%2.png").arg(screen.width()).arg(screen.height()));
        mainMenu.hide();
        // Points the context at this iteration's resize. It is reset below before resize goes out
        // of scope at the end of the iteration.
        t.context().resize = &resize;
        const QString name = QStringLiteral("workstation_%1x%2").arg(screen.width()).arg(screen.height());
        // The handler captures name by reference, but it runs during t.modal.run below, within the
        // same iteration.
        t.modal.expect("workstation", [&](QDialog &dialog) {
            trigger(dialog, "mnuFTP");
            return grab(name)(dialog);
        });
        WorkstationWindow w(t.context());
        t.modal.run(w);
        t.context().resize = nullptr;
    }

    t.state.options.settingsPassword = "ABC";
    t.modal.expect("password", [&](QDialog &dialog) {
        // Two characters typed against the password "ABC", shown before any check is made.
        test::child<QLineEdit>(dialog, "Text1")->setText("ab");
        return grab("password")(dialog);
    });
    {
        PasswordWindow p(t.context());
        t.modal.run(p);
    }

    {
        // The scope closes the database before the salesman window opens it.
        db::Database local = db::Database::open(folders.localDatabasePath());
        test::insertRows(
            local, "Salesman",
            {{{"S_Number", 1}, {"S_Desc", "ADAM ROWE"}}, {{"S_Number", 7}, {"S_Desc", "GRETA VANDERSLOOT"}}});
    }
    // Salesman 7 is current, so the window opens with that row available.
    t.state.salesmanNumber = 7;
    t.modal.expect("salesmanselect", grab("salesmanselect"));
    {
        SalesmanSelectWindow s(t.context());
        t.modal.run(s);
    }

    t.state.dataPath = folders.dataPath();
    QDir().mkpath(folders.dataPath() + "Counters");
    // Two counter files, for orders and invoices, with values for the counter window to show.
    CounterFile::create(folders.dataPath() + "Counters/LASTNUMBER_ORDER.INF", 1234567);
    CounterFile::create(folders.dataPath() + "Counters/LASTNUMBER_INVOICE.INF", 42);
    t.modal.expect("frmCountersRemote", grab("frmCountersRemote"));
    {
        CounterIncrementsWindow c(t.context());
        t.modal.run(c);
    }
}
