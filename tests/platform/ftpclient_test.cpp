/*
 * Runs the FTP client against a local test server over temporary folders: base addresses, listing
 * lines, login, uploads with progress, listings, downloads, and the error numbers and messages
 * given on failure. FtpSetup starts a server on one remote folder for one user and points a client
 * at it; each test calls connect before upload, download or list, and reads errorNumber and
 * errorInfo after a failure. Failures are checked for what they leave behind: no partial file on
 * the server, the old local file kept, the password absent from messages. One test reruns a helper
 * test in its own process under a file size limit and reads back its printed lines.
 */
#include "platform/net/ftpclient.h"
#include "support/filesizelimit.h"
#include "support/ftptestserver.h"
#include "support/helperprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// One user for every server here; the failure tests check that this password never shows in
// errorInfo.
const QString kUser = "rep07";
const QString kPassword = "!rep07-Secret";

// Set only when the full-folder test reruns the helper test, whose full test name follows, in a
// process of its own; it carries the file size limit in bytes.
const char *const FullFolderLimit = "TARVONEL_DOWNLOAD_FILE_SIZE_LIMIT";
const char *const FullFolderHelper = "FtpClientFullFolderHelper.DownloadsUnderAFileSizeLimit";

// A file that cannot be opened reads as "<missing>", so it can never pass for an expected empty
// file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE here returns only from this helper; the calling test goes on after a failed open.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A server folder, a local folder and a running server with one user.
struct FtpSetup {
    // Members are built in this order and destroyed in reverse: both folders exist before the
    // server starts on remote, and the server is gone before its folder is removed.
    QTemporaryDir remote;
    QTemporaryDir local;
    std::unique_ptr<FtpTestServer> server;
    FtpClient client;

    // A user with every right, or with only `rights` (FtpTestServer's letters).
    explicit FtpSetup(const QString &rights = {})
    {
        server = rights.isEmpty() ? std::make_unique<FtpTestServer>(remote.path(), kUser, kPassword)
                                  : std::make_unique<FtpTestServer>(remote.path(), kUser, kPassword, rights);
        client.serverName = server->site();
        client.userName = kUser;
        client.password = kPassword;
    }
};

} // namespace

TEST(FtpClient, ServerNamesGiveTheHostPart)
{
    const std::pair<QString, QString> cases[] = {
        {"ftp.example.net", "ftp://ftp.example.net"},
        {"  ftp://ftp.example.net/orders/ ", "ftp://ftp.example.net"},
        {"FTP://127.0.0.1:2121", "ftp://127.0.0.1:2121"},
        {"user:secret@ftp.example.net", "ftp://ftp.example.net"},
        {"", ""},
    };
    for (const auto &[name, url] : cases)
        EXPECT_EQ(FtpClient::baseUrl(name), url) << name.toStdString();
}

TEST(FtpClient, ParsesMachineAndUnixListings)
{
    // true reads the machine format of fact=value; pairs followed by the name; the modify fact is
    // compared in UTC.
    auto file = FtpClient::parseListLine("type=file;size=2048;modify=20240305140709;perm=r; MORVEX_UPDATE07.MDB", true);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName, "MORVEX_UPDATE07.MDB");
    EXPECT_FALSE(file->isDirectory);
    EXPECT_EQ(file->size, 2048);
    EXPECT_EQ(file->lastWriteTime.toUTC().toString("yyyyMMddHHmmss"), "20240305140709");
    // A cdir line, the listed folder itself, gives no entry.
    EXPECT_FALSE(FtpClient::parseListLine("type=cdir;modify=20240305140709; .", true));
    // false reads a Unix ls line; the name keeps its inner blank.
    auto dir = FtpClient::parseListLine("drwxr-xr-x   2 owner group     4096 Mar  5  2024 old files", false);
    ASSERT_TRUE(dir);
    EXPECT_TRUE(dir->isDirectory);
    EXPECT_EQ(dir->fileName, "old files");
    // The total line of an ls listing is no entry.
    EXPECT_FALSE(FtpClient::parseListLine("total 12", false));
}

TEST(FtpClient, UploadsTheWholeFileAndReportsProgress)
{
    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    const QByteArray bytes = QByteArray("H4711~815~A.B\r\n").repeated(2000);
    writeFile(s.local.filePath("000007.0.20240305.140709.rmt"), bytes);
    // Progress hands the bytes done as its third value; the last call must equal the file size.
    qint64 lastReported = 0;
    s.client.setProgress([&](int, qint64, qint64 done) { lastReported = done; });
    s.client.serverName = "ftp://" + s.server->site(); // the ftp:// form is taken too
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    EXPECT_TRUE(s.client.isConnected());
    ASSERT_TRUE(s.client.upload(s.local.filePath("000007.0.20240305.140709.rmt"), "/000007.0.20240305.140709.rmt"))
        << s.client.errorInfo().toStdString();
    EXPECT_EQ(s.client.errorNumber(), 0);
    EXPECT_EQ(lastReported, bytes.size());
    EXPECT_TRUE(s.client.closeConnection());
    EXPECT_EQ(readAll(s.remote.filePath("000007.0.20240305.140709.rmt")), bytes);
    // Only the file itself, under its own name.
    EXPECT_EQ(QDir(s.remote.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"000007.0.20240305.140709.rmt"}));

    // Into a folder, replacing a file of the same name.
    ASSERT_TRUE(QDir(s.remote.path()).mkdir("orders"));
    // An older file already under the target name must be replaced, not kept beside the new one.
    writeFile(s.remote.filePath("orders/same.rmt"), "an earlier file");
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    ASSERT_TRUE(s.client.upload(s.local.filePath("000007.0.20240305.140709.rmt"), "/orders/same.rmt"))
        << s.client.errorInfo().toStdString();
    EXPECT_EQ(readAll(s.remote.filePath("orders/same.rmt")), bytes);
    EXPECT_EQ(QDir(s.remote.filePath("orders")).entryList(QDir::Files | QDir::Hidden), QStringList({"same.rmt"}));
}

TEST(FtpClient, AnUploadBrokenOffLeavesNoFileOnTheServer)
{
    // Both faults break off the transfer, the second also the control connection; either way
    // nothing may remain on the server and the message must not hold the password.
    for (const FtpTestServer::Fault fault :
         {FtpTestServer::Fault::DropsUploads, FtpTestServer::Fault::DropsUploadsAndControl}) {
        QTemporaryDir remote, local;
        FtpTestServer server(remote.path(), kUser, kPassword, fault);
        ASSERT_TRUE(server.isRunning());
        FtpClient client;
        client.serverName = server.site();
        client.userName = kUser;
        client.password = kPassword;
        writeFile(local.filePath("000007.0.20240305.140709.rmt"),
                  QByteArray("D1234~2~U~12.5~T~0000\r\n").repeated(100000));
        ASSERT_TRUE(client.connect()) << client.errorInfo().toStdString();
        EXPECT_FALSE(client.upload(local.filePath("000007.0.20240305.140709.rmt"), "/000007.0.20240305.140709.rmt"));
        EXPECT_NE(client.errorNumber(), 0);
        EXPECT_FALSE(client.errorInfo().contains(kPassword));
        // The server still answers: the partial file went with the failure.
        EXPECT_EQ(QDir(remote.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << int(fault);
    }
}

TEST(FtpClient, RefusedLoginGivesItsNumberWithoutThePassword)
{
    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    s.client.password = "wrong-Pa55";
    EXPECT_FALSE(s.client.connect());
    EXPECT_EQ(s.client.errorNumber(), FtpClient::LoginRefused);
    EXPECT_FALSE(s.client.errorInfo().isEmpty());
    EXPECT_FALSE(s.client.errorInfo().contains("wrong-Pa55"));
    EXPECT_FALSE(s.client.isConnected());
    // After the refused login no connection is open, so upload gives NotConnected; the local file
    // x is never created.
    EXPECT_FALSE(s.client.upload(s.local.filePath("x"), "/x"));
    EXPECT_EQ(s.client.errorNumber(), FtpClient::NotConnected);
    EXPECT_TRUE(s.client.closeConnection()); // also when none is open
}

TEST(FtpClient, NoServerListeningCannotConnect)
{
    // A port held bound but not listening refuses every connection, and no other test's server
    // can take it meanwhile (a killed server's port could be reused by one running beside us).
    const int held = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(held, 0);
    // Port 0 lets the system choose a free port; getsockname reads the chosen one back in network
    // byte order, hence ntohs.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr *>(&address), &length), 0);
    FtpClient client;
    client.serverName = QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port));
    client.userName = kUser;
    client.password = kPassword;
    EXPECT_FALSE(client.connect());
    // Bound but never listening, the socket refuses the connection, which must be reported as
    // CannotConnect.
    EXPECT_EQ(client.errorNumber(), FtpClient::CannotConnect);
    ::close(held);
}

TEST(FtpClient, MissingRemoteFileIs20007AndLeavesNoLocalFile)
{
    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    ASSERT_TRUE(QDir(s.remote.path()).mkdir("updates"));
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    // A missing file and a missing folder both give 20007, and neither leaves any file, temporary
    // or not, in the local folder.
    const QString target = s.local.filePath("morvex_update07.mdb");
    EXPECT_FALSE(s.client.download("/updates/MORVEX_UPDATE07.MDB", target));
    EXPECT_EQ(s.client.errorNumber(), 20007);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(s.client.download("/nofolder/MORVEX_UPDATE07.MDB", target));
    EXPECT_EQ(s.client.errorNumber(), 20007);
    EXPECT_EQ(QDir(s.local.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(FtpClient, ListsAFolderAndTellsEmptyFromMissing)
{
    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    QDir remote(s.remote.path());
    ASSERT_TRUE(remote.mkpath("updates/old"));
    ASSERT_TRUE(remote.mkpath("empty"));
    writeFile(remote.filePath("updates/morvex_update05.mdb"), "db");
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    auto entries = s.client.list("/updates");
    ASSERT_TRUE(entries) << s.client.errorInfo().toStdString();
    // Two entries: the file and the folder old.
    ASSERT_EQ(entries->size(), 2);
    int files = 0;
    for (const FtpEntry &e : *entries) {
        if (!e.isDirectory) {
            ++files;
            EXPECT_EQ(e.fileName, "morvex_update05.mdb");
            EXPECT_TRUE(e.lastWriteTime.isValid());
        }
    }
    EXPECT_EQ(files, 1);
    // An empty folder gives no list with errorNumber 0, a missing one no list with 20007: the
    // number is what tells them apart.
    EXPECT_FALSE(s.client.list("/empty"));
    EXPECT_EQ(s.client.errorNumber(), 0);
    EXPECT_FALSE(s.client.list("/nothere"));
    EXPECT_EQ(s.client.errorNumber(), 20007);
}

TEST(FtpClient, DownloadReplacesTheLocalFileOnlyWhenComplete)
{
    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    QDir remote(s.remote.path());
    ASSERT_TRUE(remote.mkdir("updates"));
    const QString target = s.local.filePath("MORVEX_UPDATE07.MDB");
    writeFile(target, "the old update database");

    // A whole file replaces the old one.
    writeFile(remote.filePath("updates/small.mdb"), QByteArray(5000, 'n'));
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    ASSERT_TRUE(s.client.download("/updates/small.mdb", s.local.filePath("small.mdb")));
    EXPECT_EQ(readAll(s.local.filePath("small.mdb")), QByteArray(5000, 'n'));

    // A transfer cut off mid-way (the server dies) leaves the old file as it was.
    {
        // Resized to 256 MiB, the remote file is large enough that the transfer is still running
        // when progress first reports bytes.
        QFile big(remote.filePath("updates/MORVEX_UPDATE07.MDB"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(256LL * 1024 * 1024));
    }
    bool killed = false;
    // The first report of bytes kills the server, cutting the download off mid-way; killed keeps
    // it to one kill.
    s.client.setProgress([&](int, qint64, qint64 done) {
        if (done > 0 && !killed) {
            killed = true;
            s.server->kill();
        }
    });
    EXPECT_FALSE(s.client.download("/updates/MORVEX_UPDATE07.MDB", target));
    EXPECT_TRUE(killed);
    EXPECT_EQ(s.client.errorNumber(), FtpClient::TransferIncomplete) << s.client.errorInfo().toStdString();
    // The old content and only the two expected names remain: no partial download is left beside
    // them.
    EXPECT_EQ(readAll(target), "the old update database");
    QStringList left = QDir(s.local.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({"MORVEX_UPDATE07.MDB", "small.mdb"}));
}

// The helper process of the full-folder test: the server is started first, so the file size
// limit set afterwards holds for this process only; the update file on the server is larger
// than the limit and an older copy is in the local folder. Prints the result, the error, what
// the old file holds afterwards and what stays in the folder.
TEST(FtpClientFullFolderHelper, DownloadsUnderAFileSizeLimit)
{
    // Without the variable this helper test skips, so a normal run does nothing here.
    const QString limit = qEnvironmentVariable(FullFolderLimit);
    if (limit.isEmpty())
        GTEST_SKIP() << "the full-folder test's helper process";
    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    ASSERT_TRUE(QDir(s.remote.path()).mkdir("updates"));
    writeFile(s.remote.filePath("updates/MORVEX_UPDATE07.MDB"), QByteArray(200000, 'n'));
    const QString target = s.local.filePath("MORVEX_UPDATE07.MDB");
    writeFile(target, "the old update database");
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    // The limit comes after the server and the files are set up, so only the download's writes
    // meet it; the 200000-byte file exceeds the 100000 the caller passes.
    ASSERT_TRUE(limitFileSize(limit.toLongLong()));
    // One line per result, each led by a key word that saidLines in the calling test reads back.
    std::cout << "DOWNLOADED " << s.client.download("/updates/MORVEX_UPDATE07.MDB", target) << '\n'
              << "NUMBER " << s.client.errorNumber() << '\n'
              << "INFO " << s.client.errorInfo().toStdString() << '\n'
              << "TARGET " << QDir::toNativeSeparators(target).toStdString() << '\n'
              << "KEPT " << readAll(target).toStdString() << '\n'
              << "FILES " << QDir(s.local.path()).entryList(QDir::Files | QDir::Hidden).size() << std::endl;
}

TEST(FtpClient, DownloadIntoAFullFolderNamesTheFileAndTheSystemsReasonAndKeepsTheOldFile)
{
    // Reruns the helper test in its own process with the limit at 100000 bytes, so the limit never
    // binds this test process.
    HelperProcess helper(FullFolderHelper, FullFolderLimit, "100000");
    ASSERT_TRUE(helper.waitForFinished());
    const QMap<QByteArray, QByteArray> said = saidLines(helper.output());
    ASSERT_TRUE(said.contains("TARGET")) << helper.output().toStdString();
    EXPECT_EQ(said.value("DOWNLOADED"), "0") << helper.output().toStdString();
    EXPECT_EQ(said.value("NUMBER"), QByteArray::number(FtpClient::LocalFileError));
    // The message gives the native target path and the system's text for EFBIG, file too large.
    EXPECT_EQ(said.value("INFO"),
              "The local file " + said.value("TARGET") + " could not be written: " + qt_error_string(EFBIG).toUtf8());
    EXPECT_EQ(said.value("KEPT"), "the old update database");
    // Only the old file remains; no partial download is left.
    EXPECT_EQ(said.value("FILES"), "1");
}

// The password goes out of a message wherever it stands as a word of its own; a short password
// that is also a piece of other words leaves those words whole.
TEST(FtpClient, MasksThePasswordWithoutGarblingWords)
{
    struct Case {
        QString text, password, masked;
    };
    // e never stands alone, so nothing is masked; a does, once, as its own word; the password
    // inside user:...@host is masked while the longer word beside it is kept; an empty password
    // masks nothing.
    const QList<Case> cases = {
        {"Access denied: 530", "e", "Access denied: 530"},
        {"Failed to log in as a user", "a", "Failed to log in as **** user"},
        {"PASS !rep07-Secret refused", "!rep07-Secret", "PASS **** refused"},
        {"user:hunter2@host and hunter22", "hunter2", "user:****@host and hunter22"},
        {"530 bad password a-b-c", "a-b-c", "530 bad password ****"},
        {"no password at all", "", "no password at all"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FtpClient::masked(c.text, c.password), c.masked) << c.text.toStdString();

    FtpSetup s;
    ASSERT_TRUE(s.server->isRunning());
    // With password e the refusal text must come through with no word masked and begin with the
    // client's own wording.
    s.client.password = "e";
    EXPECT_FALSE(s.client.connect());
    EXPECT_EQ(s.client.errorNumber(), FtpClient::LoginRefused);
    EXPECT_FALSE(s.client.errorInfo().contains("*")) << s.client.errorInfo().toStdString();
    EXPECT_TRUE(s.client.errorInfo().startsWith("The FTP server refused the login"))
        << s.client.errorInfo().toStdString();
}

// An account that may not store files at all: the message names the file, gives the server's
// own reply and says what to do, instead of the library's words; nothing stays on the server.
TEST(FtpClient, RefusedStoreSaysWhatToDo)
{
    FtpSetup s("elr");
    ASSERT_TRUE(s.server->isRunning());
    writeFile(s.local.filePath("a.rmt"), "EOF\r\n");
    ASSERT_TRUE(s.client.connect()) << s.client.errorInfo().toStdString();
    EXPECT_FALSE(s.client.upload(s.local.filePath("a.rmt"), "/a.rmt"));
    EXPECT_EQ(s.client.errorNumber(), FtpClient::RemoteRefused);
    // randomPartShown puts <random> in place of the random part so the message compares whole; it
    // shows the upload goes first to the target name plus .<random>.part.
    EXPECT_EQ(randomPartShown(s.client.errorInfo()),
              "The FTP server refused to store the file /a.rmt.<random>.part (550 Not enough privileges.). "
              "The FTP account may not upload files there: ask the office to check its rights, then try again.");
    // The refused store leaves neither the temporary nor the target.
    EXPECT_EQ(QDir(s.remote.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Once an account has refused a rename, the files after it on the same connection go under
// their own names at once: no copy under a temporary name is left beside them. A new connection
// tries the rename again.
TEST(FtpClient, AfterARefusedRenameLaterFilesGoUnderTheirOwnNames)
{
    // With these rights, in FtpTestServer's letters, stores succeed but the rename is refused.
    FtpSetup s("elrmwMT");
    ASSERT_TRUE(s.server->isRunning());
    FtpClient &client = s.client;
    const QTemporaryDir &remote = s.remote, &local = s.local;
    writeFile(local.filePath("a.rmt"), "H4711~815~A.B\r\nEOF\r\n");
    ASSERT_TRUE(client.connect()) << client.errorInfo().toStdString();
    ASSERT_TRUE(client.upload(local.filePath("a.rmt"), "/a.rmt")) << client.errorInfo().toStdString();
    // The first upload's rename is refused: the file still ends up under its own name, and the
    // temporary is left behind, reported by name and emptied.
    EXPECT_FALSE(client.lastUpload().renamed);
    EXPECT_EQ(randomPartShown(client.lastUpload().temporaryLeft), "/a.rmt.<random>.part");
    EXPECT_TRUE(client.lastUpload().temporaryEmptied);
    // Same connection: straight to the target, so no temporary is reported.
    ASSERT_TRUE(client.upload(local.filePath("a.rmt"), "/b.rmt")) << client.errorInfo().toStdString();
    EXPECT_FALSE(client.lastUpload().renamed);
    EXPECT_EQ(client.lastUpload().temporaryLeft, "");
    // A new connection forgets the refusal and tries the rename again, leaving a second temporary.
    ASSERT_TRUE(client.connect()) << client.errorInfo().toStdString();
    ASSERT_TRUE(client.upload(local.filePath("a.rmt"), "/c.rmt")) << client.errorInfo().toStdString();
    EXPECT_EQ(randomPartShown(client.lastUpload().temporaryLeft), "/c.rmt.<random>.part");
    QStringList files = QDir(remote.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    // Three complete files and two temporaries, one for each upload that tried a rename.
    EXPECT_EQ(randomPartShown(files.join(' ')), "a.rmt a.rmt.<random>.part b.rmt c.rmt c.rmt.<random>.part");
    for (const char *file : {"a.rmt", "b.rmt", "c.rmt"})
        EXPECT_EQ(readAll(remote.filePath(file)), "H4711~815~A.B\r\nEOF\r\n") << file;
    // Each leftover temporary must be empty, as temporaryEmptied reported.
    for (const QString &file : files.filter(".part"))
        EXPECT_EQ(readAll(remote.filePath(file)).toStdString(), "") << file.toStdString();
}
