/*
 * Tests the program-update feature at three levels: the pure helpers in ProgramUpdate (destination
 * preset, archive choice, other-update command, backup), UpdateSignature checks against a
 * libsodium key pair made for each test, and the update workflow both without a window
 * (ProgramUpdateRun) and with its windows (ProgramUpdater). FixtureFolders gives each test its own
 * program, data and host folders, and ProgramUpdaterTest points the shared state at them before
 * each test. Prompt answers and modal expectations are queued on TestServices before the call that
 * uses them, so their order must match the order in which the code asks. serveUpdates starts a
 * loopback FTP server over a temporary folder for the download tests.
 */
#include "exchange/programupdate.h"
#include "exchange/programupdaterun.h"
#include "exchange/updatesignature.h"
#include "exchange/windows/programupdater.h"
#include "platform/apperror.h"
#include "support/fixtures.h"
#include "support/ftptestserver.h"
#include "support/testservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sodium.h>
#include <unistd.h>

namespace tarvonel {
namespace {

using namespace test;
namespace PU = ProgramUpdate;

// One row of the preset table: the first three fields are the inputs to presetFor, the last four
// the preset it must return.
struct PresetCase {
    bool routeMode;
    bool vistaPresent;
    const char *folder;
    int chosen;
    bool option2Enabled;
    bool showFolder;
    bool confirmedBeforehand;
};

// The second row shows that a folder differing only in letter case and a trailing slash is
// expected to get the same preset as the first row. Route mode with the Vista archive present
// still disables option 2.
TEST(ProgramUpdateTest, DestinationPresetByModeArchiveAndFolder)
{
    const PresetCase cases[] = {
        {false, false, "/opt/tarvonel", 1, false, false, false},
        {false, false, "/OPT/Tarvonel/", 1, false, false, false},
        {false, false, "/home/rep/tarvonel", 3, false, true, false},
        {false, true, "/opt/tarvonel", 1, true, false, true},
        {false, true, "/usr/local/tarvonel", 2, true, false, true},
        {false, true, "/home/rep/tarvonel", 3, true, true, true},
        {true, true, "/opt/tarvonel", 1, false, false, false},
        {true, false, "/usr/local/tarvonel", 3, false, true, false},
    };
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.routeMode ? " route" : "") + (c.vistaPresent ? " vista" : ""));
        const PU::DestinationPreset p = PU::presetFor(c.routeMode, c.vistaPresent, c.folder);
        EXPECT_EQ(p.chosen, c.chosen);
        EXPECT_EQ(p.option2Enabled, c.option2Enabled);
        EXPECT_EQ(p.showFolder, c.showFolder);
        EXPECT_EQ(p.confirmedBeforehand, c.confirmedBeforehand);
        // The note must be empty exactly when option 3 is not chosen, so each row choosing 3 must
        // also produce a note.
        EXPECT_EQ(p.note.isEmpty(), c.chosen != 3);
    }
    // Program Files chosen: pcType 0 runs latestRemote.exe even with the other archive present.
    EXPECT_EQ(PU::archiveFor(false, true, 0), "latestRemote.exe");
    // The Vista archive is picked only when it is present and pcType is 1; otherwise the plain
    // archive is used.
    EXPECT_EQ(PU::archiveFor(false, true, 1), "latestRemoteVista.exe");
    EXPECT_EQ(PU::archiveFor(false, false, 1), "latestRemote.exe");
    // In route mode the route archive wins over both other archives.
    EXPECT_EQ(PU::archiveFor(true, true, 1), "latestRemote_Route.exe");
}

TEST(ProgramUpdateTest, OtherUpdateNamesAreBareFileNamesInTheHostFolder)
{
    // A bare name gets ".exe" appended, while "tool.EXE" keeps its suffix unchanged, so the suffix
    // check must ignore letter case.
    EXPECT_EQ(PU::otherUpdateCommand("/host/", "SETUP2"), "/host/SETUP2.exe");
    EXPECT_EQ(PU::otherUpdateCommand("/host/", "tool.EXE"), "/host/tool.EXE");
    // Each of these names has a separator, is a parent reference or is empty, and each must throw
    // AppError rather than produce a path.
    for (const char *bad : {"../bin/sh", "/bin/sh", "a/b", "..", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PU::otherUpdateCommand("/host/", bad), AppError);
    }
}

TEST(ProgramUpdateTest, BackupCopiesOncePerDayAndSaysWhyNot)
{
    FixtureFolders f;
    QDir().mkpath(f.dataPath());
    // The Probe table gives the backup copy something recognisable to check for.
    createLocalDatabase(f.localDatabasePath()).execute("CREATE TABLE Probe (x LONG)");

    // The first call copies the local database into the data folder as morvex_remote_copy.mdb.
    PU::BackupOutcome first = PU::createBackup(f.dataPath(), f.localDatabasePath());
    EXPECT_TRUE(first.copied);
    db::Database copy = db::Database::open(f.dataPath() + "morvex_remote_copy.mdb");
    EXPECT_TRUE(copy.hasTable("Probe"));
    copy.close();

    // A second call on the same day finds a copy with a matching date and refuses to overwrite it,
    // returning both a message and a title.
    PU::BackupOutcome second = PU::createBackup(f.dataPath(), f.localDatabasePath());
    EXPECT_FALSE(second.copied);
    EXPECT_EQ(second.message, "File date matches existing copy ... overwrite not allowed.");
    EXPECT_EQ(second.title, "File Not Copied");

    // A destination folder that does not exist yields the error-76 title and no copy.
    PU::BackupOutcome noFolder = PU::createBackup(f.root() + "/missing/", f.localDatabasePath());
    EXPECT_FALSE(noFolder.copied);
    EXPECT_EQ(noFolder.message, "Copy process failed: Destination path not found.");
    EXPECT_EQ(noFolder.title, "Error: 76");
}

// Signs files with a key pair made for the test; the public key goes into the program folder.
class Signer {
public:
    // sodium_init returns 0, or 1 when it was already called, so any value of at least 0 is
    // accepted. The raw public key bytes are written into the program folder under KeyFileName.
    explicit Signer(const QString &programPath)
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(m_public, m_secret);
        QDir().mkpath(programPath);
        QFile key(programPath + UpdateSignature::KeyFileName);
        EXPECT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(reinterpret_cast<const char *>(m_public), sizeof m_public);
    }
    // The detached signature covers the whole file as it is at this moment and is written next to
    // it with SignatureSuffix appended. Rewriting the file afterwards therefore leaves a signature
    // that no longer matches.
    void sign(const QString &path) const
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char *>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()), m_secret);
        QFile out(path + UpdateSignature::SignatureSuffix);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char *>(sig), sizeof sig);
    }

private:
    // Both keys stay in memory. Only the public key is written to disk, by the constructor.
    unsigned char m_public[crypto_sign_PUBLICKEYBYTES];
    unsigned char m_secret[crypto_sign_SECRETKEYBYTES];
};

// Creates the parent folders first. The ASSERT returns only from this helper, not from the calling
// test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Walks through every result in turn: no key file gives NoKey; a key in PEM text form gives
// KeyNotUsable; the raw key written by Signer, which replaces the PEM file, without a signature
// gives NoSignature; signing gives Valid; changing the bytes gives Invalid.
TEST(UpdateSignatureTest, OnlyAnArchiveSignedWithTheInstalledKeyIsValid)
{
    FixtureFolders f;
    const QString archive = f.dataPath() + "latestRemote.exe";
    writeFile(archive, "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(UpdateSignature::verify(archive, f.programPath()), UpdateSignature::Result::NoKey);
    // A key that is there in another form is named as such, not as missing.
    writeFile(f.programPath() + UpdateSignature::KeyFileName,
              "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=\n"
              "-----END PUBLIC KEY-----\n");
    EXPECT_EQ(UpdateSignature::verify(archive, f.programPath()), UpdateSignature::Result::KeyNotUsable);
    EXPECT_TRUE(UpdateSignature::refusalText(UpdateSignature::Result::KeyNotUsable, archive)
                    .contains("not in the expected form"));

    Signer signer(f.programPath());
    EXPECT_EQ(UpdateSignature::verify(archive, f.programPath()), UpdateSignature::Result::NoSignature);
    signer.sign(archive);
    EXPECT_EQ(UpdateSignature::verify(archive, f.programPath()), UpdateSignature::Result::Valid);
    writeFile(archive, "#!/bin/sh\nrm -rf ~\n");
    EXPECT_EQ(UpdateSignature::verify(archive, f.programPath()), UpdateSignature::Result::Invalid);

    // The second pair stores its public key in another folder. Its signature replaces the .sig
    // file, and verification against the program folder's key still fails.
    Signer otherKey(f.root() + "/other/");
    otherKey.sign(archive);
    EXPECT_EQ(UpdateSignature::verify(archive, f.programPath()), UpdateSignature::Result::Invalid);
}

// Members are built in declaration order, so f and t exist before updater, which takes t's context
// and the main menu widget.
class ProgramUpdaterTest : public ::testing::Test {
protected:
    FixtureFolders f;
    TestServices t;
    QWidget mainMenu;
    bool ended = false;
    // The callback the updater calls to end the program. Tests read ended to see whether an update
    // was started.
    ProgramUpdater updater{t.context(), &mainMenu, [this] { ended = true; }};

    void SetUp() override
    {
        // Creates the three fixture folders and points the shared state at them. The local
        // database is created fresh because the backup and the pending-order checks read it.
        for (const QString &p : {f.programPath(), f.dataPath(), f.hostPath()})
            QDir().mkpath(p);
        t.state.programPath = f.programPath();
        t.state.dataPath = f.dataPath();
        t.state.remotePath = f.hostPath();
        t.state.localDatabasePath = f.localDatabasePath();
        createLocalDatabase(f.localDatabasePath());
    }

    // Private copies sit outside the fixture folders, as expectPrivateCopy requires, so removing
    // the fixture folders would leave them behind.
    void TearDown() override { removePrivateCopies(); }

    // Removes the private copies the updater started from.
    void removePrivateCopies()
    {
        // Only started programs whose folder path contains "/tarvonel-update-" are removed, so
        // anything started from elsewhere is left alone.
        for (const RecordingLauncher::Started &s : t.launcher.started)
            if (QFileInfo(s.program).absolutePath().contains("/tarvonel-update-"))
                QDir(QFileInfo(s.program).absolutePath()).removeRecursively();
    }

    // When the archive really runs it writes a marker file, which lets the test see that the
    // launched copy executed.
    QString archiveScript(const QString &marker) const { return "#!/bin/sh\necho ran > '" + marker + "'\n"; }

    // Checks that a started program is a private copy of the given bytes under the given name:
    // outside the test's folders, executable, in a folder closed to everybody but this user.
    void expectPrivateCopy(const QString &program, const QString &name, const QByteArray &bytes) const
    {
        const QFileInfo info(program);
        EXPECT_EQ(info.fileName(), name);
        EXPECT_FALSE(program.startsWith(f.root())) << program.toStdString();
        EXPECT_TRUE(info.permissions() & QFileDevice::ExeOwner);
        const QFileInfo folder(info.absolutePath());
        EXPECT_EQ(folder.ownerId(), ::getuid());
        // None of the group or other read, write or execute bits may be set on the folder.
        EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        QFile copy(program);
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes);
    }

    // Points the update account at a loopback server of the folder, and scripts the two
    // questions and the download window: onWindow clicks what the test needs.
    std::unique_ptr<FtpTestServer> serveUpdates(const QString &folder, std::function<void(QDialog &)> onWindow)
    {
        // The user name and password given here must match the installation fields set below, or
        // the download would fail to log in.
        auto ftp = std::make_unique<FtpTestServer>(folder, "updates", "secret7");
        EXPECT_TRUE(ftp->isRunning());
        t.state.installation.latestServer = ftp->site();
        // The tests publish archives under tarvonel/UPDATES inside the server folder, which
        // matches this base folder.
        t.state.installation.latestBaseFolder = "/tarvonel/";
        t.state.installation.latestUser = "updates";
        t.state.installation.latestPassword = "secret7";
        // Two Yes answers are queued in the order the two questions are asked.
        t.prompts.answer(Prompts::Answer::Yes); // "Use this feature ..."
        t.prompts.answer(Prompts::Answer::Yes); // "You are about to download ..."
        // The scripted window runs pending events, clicks the download button, lets the test
        // inspect the window through onWindow, then clicks Command1 to close it.
        t.modal.expect("ftpFormGetLatest", [onWindow](QDialog &w) {
            QCoreApplication::processEvents(); // the activation connects
            click(w, "Command3");
            onWindow(w);
            click(w, "Command1");
            return ScriptedModalRunner::Closed;
        });
        // The caller must keep the returned server alive until the download finishes. Each test
        // holds it in a local.
        return ftp;
    }
};

// The program update's workflow without a window: the destination window is a function that
// records what it was asked and gives the answer the test sets.
class ProgramUpdateRunTest : public ProgramUpdaterTest {
protected:
    // Every request the destination function received. The tests check its fields after each run.
    std::vector<ProgramUpdateRun::DestinationRequest> asked;
    // The choice the destination function returns. An empty optional acts as Cancel in the
    // destination window.
    std::optional<ProgramUpdateRun::DestinationChoice> answer;
    ProgramUpdateRun run{t.state, t.prompts, t.launcher, [this](const ProgramUpdateRun::DestinationRequest &request) {
                             asked.push_back(request);
                             return answer;
                         }};

    void writeSigned(const Signer &signer, const QString &path) const
    {
        writeFile(path, "#!/bin/sh\nexit 0\n");
        signer.sign(path);
    }
    QString startedName() const
    {
        // Returns an empty string when nothing was started; otherwise the file name of the last
        // started program.
        return t.launcher.started.empty() ? QString() : QFileInfo(t.launcher.started.back().program).fileName();
    }
};

TEST_F(ProgramUpdateRunTest, TheArchiveStartedFollowsTheModeTheArchivesAndTheChosenFolder)
{
    const struct {
        const char *name;
        bool routeMode;
        bool vistaPresent;
        int pcType; // as the destination window answers
        const char *started;
        bool option2Enabled;
        bool confirmedBeforehand;
    } cases[] = {
        {"one archive", false, false, 1, "latestRemote.exe", false, false},
        {"two archives, program files folder", false, true, 0, "latestRemote.exe", true, true},
        {"two archives, root folder", false, true, 1, "latestRemoteVista.exe", true, true},
        {"route sales", true, true, 1, "latestRemote_Route.exe", false, false},
    };
    Signer signer(f.programPath());
    // The program and route archives stay in the host folder for every case; only the Vista
    // archive is added or removed per case.
    for (const QString &name : {PU::ProgramArchive, PU::RouteArchive})
        writeSigned(signer, f.hostPath() + name);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(f.hostPath() + PU::VistaArchive);
        if (c.vistaPresent)
            writeSigned(signer, f.hostPath() + PU::VistaArchive);
        t.state.options.routeMode = c.routeMode;
        // State starts at the opposite pcType (0 becomes 1, 1 becomes 0), so the later check
        // proves that the answer was stored.
        t.state.pcType = 1 - c.pcType;
        removePrivateCopies();
        t.launcher.started.clear();
        asked.clear();
        // One Yes for the confirmation question asked before the destination window.
        t.prompts.answer(Prompts::Answer::Yes);
        answer = ProgramUpdateRun::DestinationChoice{c.pcType, QString()};

        // versionUpdate returns true once an archive was started.
        EXPECT_TRUE(run.versionUpdate(1));
        ASSERT_EQ(asked.size(), 1u);
        // The folder shown to the user is the program path with a trailing separator removed by
        // cleanPath.
        EXPECT_EQ(asked[0].currentFolder, QDir::cleanPath(f.programPath()));
        EXPECT_EQ(asked[0].preset.option2Enabled, c.option2Enabled);
        EXPECT_EQ(asked[0].preset.confirmedBeforehand, c.confirmedBeforehand);
        EXPECT_FALSE(asked[0].askFileName);
        EXPECT_EQ(t.state.pcType, c.pcType);
        ASSERT_EQ(t.launcher.started.size(), 1u);
        EXPECT_EQ(startedName(), c.started);
    }
}

TEST_F(ProgramUpdateRunTest, NoOrCancelStartsNothingAndAnotherUpdateAsksForTheArchiveName)
{
    Signer signer(f.programPath());
    writeSigned(signer, f.hostPath() + PU::ProgramArchive);
    writeSigned(signer, f.hostPath() + "SETUP2.exe");
    const QString backup = f.dataPath() + PU::BackupFile;

    // No to the question: no backup, no destination asked.
    t.prompts.answer(Prompts::Answer::No);
    EXPECT_FALSE(run.versionUpdate(1));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(QFile::exists(backup));

    // Cancel in the destination window: the backup stays made, nothing starts, nothing is said.
    t.prompts.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    answer.reset();
    EXPECT_FALSE(run.versionUpdate(1));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(QFile::exists(backup));
    // Only the confirmation question was shown, so a cancel in the destination window produces no
    // message.
    EXPECT_EQ(t.prompts.shown.size(), 1u) << t.prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(t.launcher.started.empty());

    // Another update: the window asks for the archive's name; that archive starts.
    asked.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    // The name is given without ".exe", and the started file gets the suffix, as
    // otherUpdateCommand does.
    answer = ProgramUpdateRun::DestinationChoice{0, "SETUP2"};
    EXPECT_TRUE(run.otherUpdate());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].askFileName);
    EXPECT_EQ(asked[0].preset.note, PU::PasteNote);
    // When a file name is asked for, the preset hides the folder and shows the paste note.
    EXPECT_FALSE(asked[0].preset.showFolder);
    EXPECT_EQ(startedName(), "SETUP2.exe");
}

TEST_F(ProgramUpdaterTest, DownloadsTheSignedArchiveRunsItAndEndsTheProgram)
{
    const QString marker = f.root() + "/archive-ran";
    QTemporaryDir server;
    const QString published = server.filePath("tarvonel/UPDATES/latestRemote.exe");
    writeFile(published, archiveScript(marker).toUtf8());
    Signer signer(f.programPath());
    // The signature is published next to the archive as .sig, so the download must fetch both
    // files.
    signer.sign(published);
    const auto ftp = serveUpdates(server.path(), [](QDialog &w) {
        const QString log = child<QPlainTextEdit>(w, "Text2")->toPlainText();
        EXPECT_TRUE(log.contains("FTP Connection Established")) << log.toStdString();
        EXPECT_TRUE(log.contains("Download Complete")) << log.toStdString();
        // The FTP password must never appear in the connection log.
        EXPECT_FALSE(log.contains("secret7"));
        // The caption keeps room at both ends of its button.
        auto *download = child<QPushButton>(w, "Command3");
        // The download caption plus two average character widths must fit inside the button's
        // width.
        EXPECT_LE(download->fontMetrics().horizontalAdvance(download->text()) +
                      2 * download->fontMetrics().averageCharWidth(),
                  download->width());
    });
    // The download lands in the data folder, and the test checks that the archive arrived there.
    updater.downloadLatestVersion();
    EXPECT_TRUE(t.prompts.titles().contains("Update My Remote PC"));
    ASSERT_TRUE(QFile::exists(f.dataPath() + "latestRemote.exe"));

    t.prompts.answer(Prompts::Answer::Yes); // "This will copy the latest version ..."
    // Here the archive is the one just downloaded into the data folder, with no Vista archive
    // beside it, and the window must show option 3 checked and option 2 disabled. The paste note
    // must fit the label's width.
    t.modal.expect("vistaSelect", [&](QDialog &w) {
        EXPECT_TRUE(child<QRadioButton>(w, "Option3")->isChecked());
        EXPECT_FALSE(child<QRadioButton>(w, "Option2")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), QDir::cleanPath(f.programPath()));
        auto *note = child<QLabel>(w, "Label2");
        EXPECT_EQ(note->text(), ProgramUpdate::PasteNote);
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->contentsRect().width());
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    // With reallyStart the recording launcher also executes the program, so the marker script
    // runs.
    t.launcher.reallyStart = true;
    updater.versionUpdate(0);
    EXPECT_TRUE(ended);
    ASSERT_EQ(t.launcher.started.size(), 1u);
    expectPrivateCopy(t.launcher.started[0].program, "latestRemote.exe", archiveScript(marker).toUtf8());
    // Polls up to 200 times at 10 ms intervals, about 2 seconds, for the started script to write
    // its marker.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    // The backup is made before the archive is started.
    EXPECT_TRUE(QFile::exists(f.dataPath() + "morvex_remote_copy.mdb"));
}

TEST_F(ProgramUpdaterTest, AMissingArchiveOnTheServerIsSaidAndLeavesNoFile)
{
    QTemporaryDir server;
    QDir(server.path()).mkpath("tarvonel/UPDATES");
    const auto ftp = serveUpdates(server.path(), [](QDialog &w) {
        // After one download attempt the download button is disabled.
        EXPECT_FALSE(child<QWidget>(w, "Command3")->isEnabled()); // one download per opening
    });
    updater.downloadLatestVersion();
    EXPECT_TRUE(t.prompts.texts().contains("Application Update File Not Found (latestRemote.exe)."));
    // A failed download leaves no partial archive in the data folder.
    EXPECT_FALSE(QFile::exists(f.dataPath() + "latestRemote.exe"));
}

// Half a pair on the server: the message names the half that is missing, and the archive and
// signature already downloaded stay as they were, still a pair.
TEST_F(ProgramUpdaterTest, AHalfPublishedUpdateNamesWhatIsMissingAndKeepsTheOldPair)
{
    const struct {
        const char *published;
        const char *said;
    } cases[] = {
        {"latestRemote.exe", "Application Update Signature Not Found (latestRemote.exe.sig)."},
        {"latestRemote.exe.sig", "Application Update File Not Found (latestRemote.exe)."},
    };
    Signer signer(f.programPath());
    const QString local = f.dataPath() + "latestRemote.exe";
    // A valid signed pair already sits in the data folder before each case.
    writeFile(local, "#!/bin/sh\nexit 0\n");
    signer.sign(local);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.published);
        QTemporaryDir server;
        // The published half is 64 bytes of 'n' and does not form a valid pair with anything.
        writeFile(server.filePath(QStringLiteral("tarvonel/UPDATES/") + c.published), QByteArray(64, 'n'));
        t.prompts.clear();
        const auto ftp = serveUpdates(server.path(), [&c](QDialog &w) {
            // When TARVONEL_SCREENSHOT_DIR is set, the download window is saved for each case.
            const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
            if (!dir.isEmpty())
                w.grab().save(dir + "/ftpFormGetLatest_" + c.published + ".png");
        });
        updater.downloadLatestVersion();
        EXPECT_TRUE(t.prompts.texts().contains(c.said)) << t.prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(UpdateSignature::verify(local, f.programPath()), UpdateSignature::Result::Valid);
        // Only the old archive and its signature remain, with no extra or temporary latestRemote
        // file.
        EXPECT_EQ(QDir(f.dataPath()).entryList({"latestRemote*"}, QDir::Files),
                  QStringList({"latestRemote.exe", "latestRemote.exe.sig"}));
        // Clearing the modal expectations keeps an unmet one from carrying into the next case.
        t.modal.clear();
    }
}

TEST_F(ProgramUpdaterTest, AnUnsignedOrTamperedArchiveIsRefusedAndNothingRuns)
{
    Signer signer(f.programPath());
    const QString archive = f.hostPath() + "latestRemote.exe";
    // The first pass removes the signature; the second signs and then rewrites the archive, so the
    // signature no longer matches.
    for (bool signThenTamper : {false, true}) {
        SCOPED_TRACE(signThenTamper ? "tampered" : "unsigned");
        writeFile(archive, "#!/bin/sh\nexit 0\n");
        QFile::remove(archive + ".sig");
        if (signThenTamper) {
            signer.sign(archive);
            writeFile(archive, "#!/bin/sh\nexit 1\n");
        }
        t.prompts.clear();
        t.prompts.answer(Prompts::Answer::Yes);
        t.modal.expect("vistaSelect", [](QDialog &w) {
            click(w, "Command1");
            return ScriptedModalRunner::Closed;
        });
        updater.versionUpdate(1);
        EXPECT_FALSE(ended);
        EXPECT_TRUE(t.launcher.started.empty());
        ASSERT_FALSE(t.prompts.shown.empty());
        EXPECT_TRUE(t.prompts.shown.back().text.startsWith("Update could not be run.\r\n\r\n"));
        // The title is the archive path, two spaces, a dash, two spaces and the error-70 text.
        EXPECT_EQ(t.prompts.shown.back().title, f.hostPath() + "latestRemote.exe  -  Error: 70");
        t.modal.clear();
    }
}

TEST_F(ProgramUpdaterTest, TheBytesVerifiedStartEvenWhenTheArchiveIsReplacedMeanwhile)
{
    Signer signer(f.programPath());
    const QString archive = f.hostPath() + "latestRemote.exe";
    const QByteArray signedBytes = "#!/bin/sh\nexit 0\n";
    writeFile(archive, signedBytes);
    signer.sign(archive);
    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("vistaSelect", [](QDialog &w) {
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    // Another laptop writes a new file over the archive in the host folder after the check.
    t.launcher.onStart = [&](const QString &) { writeFile(archive, "#!/bin/sh\nexit 1\n"); };
    updater.versionUpdate(1);
    EXPECT_TRUE(ended);
    ASSERT_EQ(t.launcher.started.size(), 1u);
    expectPrivateCopy(t.launcher.started[0].program, "latestRemote.exe", signedBytes);
}

// Refused by the local data before the backup: in route-sales mode while any order waits; in any
// mode while route work waits (here an order another copy on the same data folder has invoiced
// since this one started: that copy's route day).
TEST_F(ProgramUpdaterTest, PendingOrdersOrRouteWorkRefuseBeforeTheBackup)
{
    const struct {
        const char *name;
        bool routeMode;
        // Stored in Invoice_Number: 0 for the route-sales case, 42 for the invoiced order.
        qint64 status;
        const char *text;
    } cases[] = {
        {"route-sales mode, an order", true, 0, "Orders, invoices or payments are pending. Update not allowed."},
        {"outside it, an invoiced order", false, 42,
         "The route day was begun in another copy of the program.\r\n\r\nExit and start the program "
         "again."}};
    db::Database local = db::Database::open(f.localDatabasePath());
    // The order row is inserted once; each case only changes its Invoice_Number.
    insertRow(local, "Order_Header", {{"Order_Number", 5}, {"C_Number", 1}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        t.state.options.routeMode = c.routeMode;
        local.execute("UPDATE Order_Header SET Invoice_Number = ?", {c.status});
        t.prompts.clear();
        t.prompts.answer(Prompts::Answer::Yes);
        updater.versionUpdate(1);
        EXPECT_EQ(t.prompts.shown.back().text, c.text);
        EXPECT_EQ(t.prompts.shown.back().title, "Update Data");
        // Neither case makes a backup copy, so the refusal comes before the backup.
        EXPECT_FALSE(QFile::exists(f.dataPath() + "morvex_remote_copy.mdb"));
        EXPECT_TRUE(t.launcher.started.empty());
    }
}

TEST_F(ProgramUpdaterTest, OtherUpdatesRunTheNamedSignedArchiveFromTheHostFolder)
{
    Signer signer(f.programPath());
    writeFile(f.hostPath() + "SETUP2.exe", "#!/bin/sh\nexit 0\n");
    signer.sign(f.hostPath() + "SETUP2.exe");
    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("vistaSelect", [](QDialog &w) {
        // In this mode the name frame is shown and the folder field hidden, which matches a preset
        // with showFolder false.
        EXPECT_TRUE(child<QWidget>(w, "Frame2")->isVisible());
        EXPECT_FALSE(child<QWidget>(w, "Text2")->isVisible());
        child<QLineEdit>(w, "Text1")->setText("SETUP2");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    updater.retrieveOtherUpdates();
    EXPECT_TRUE(ended);
    ASSERT_EQ(t.launcher.started.size(), 1u);
    expectPrivateCopy(t.launcher.started[0].program, "SETUP2.exe", "#!/bin/sh\nexit 0\n");

    // Cancel starts nothing; a name with folder parts is refused.
    ended = false;
    removePrivateCopies();
    t.launcher.started.clear();
    t.prompts.answer(Prompts::Answer::Yes);
    // Rejecting the window acts as Cancel and must start nothing.
    t.modal.reject("vistaSelect");
    updater.retrieveOtherUpdates();
    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("vistaSelect", [](QDialog &w) {
        // A name with folder parts is refused with the error-52 title, and nothing starts.
        child<QLineEdit>(w, "Text1")->setText("../../bin/sh");
        click(w, "Command1");
        return ScriptedModalRunner::Closed;
    });
    updater.retrieveOtherUpdates();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(t.launcher.started.empty());
    EXPECT_EQ(t.prompts.shown.back().title, "Error Number: 52");
}

} // namespace
} // namespace tarvonel

namespace tarvonel {
namespace {

// Saves the two windows as images only when TARVONEL_SCREENSHOT_DIR is set; otherwise the test is
// skipped.
TEST_F(ProgramUpdaterTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TARVONEL_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    QTemporaryDir server;
    writeFile(server.filePath("tarvonel/UPDATES/latestRemote.exe"), QByteArray(300000, 'x'));
    // The 300000-byte archive and the 64-byte signature only fill the window for the image; the
    // signature is not a valid one.
    writeFile(server.filePath("tarvonel/UPDATES/latestRemote.exe.sig"), QByteArray(64, 's'));
    const auto ftp = serveUpdates(server.path(), [dir](QDialog &w) { w.grab().save(dir + "/ftpFormGetLatest.png"); });
    updater.downloadLatestVersion();

    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("vistaSelect", [&](QDialog &w) {
        w.grab().save(dir + "/vistaSelect.png");
        // Returning Rejected after the grab closes the window as Cancel, so neither update starts
        // anything.
        return int(QDialog::Rejected);
    });
    updater.versionUpdate(0);
    t.prompts.answer(Prompts::Answer::Yes);
    t.modal.expect("vistaSelect", [&](QDialog &w) {
        w.grab().save(dir + "/vistaSelect_other.png");
        return int(QDialog::Rejected);
    });
    updater.retrieveOtherUpdates();
}

} // namespace
} // namespace tarvonel
