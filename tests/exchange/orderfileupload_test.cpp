#include "exchange/orderfilename.h"
#include "exchange/orderfileupload.h"
#include "exchange/orderfixture.h"
#include "support/ftptestserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

const QString kUser = "rep07";
const QString kPassword = "!rep07";
const QString kFile = "000007.0.20240305.140709.rmt";
const QString kNext = "000007.0.20240305.140710.rmt";
const QByteArray kOrders = "H4711~815~A.B\r\nD1234~2~U~12.5~T~0000\r\nEOF\r\n";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList randomPartShown(QStringList texts)
{
    for (QString &text : texts)
        text = tarvonel::test::randomPartShown(text);
    return texts;
}

QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

void connectTo(FtpClient &ftp, const FtpTestServer &server)
{
    ftp.serverName = server.site();
    ftp.userName = kUser;
    ftp.password = kPassword;
    ASSERT_TRUE(ftp.connect()) << ftp.errorInfo().toStdString();
}

// Runs `run` and gives back what it wrote on the process's standard output.
template <class Run> QByteArray standardOutputOf(Run run)
{
    std::fflush(stdout);
    QTemporaryFile capture;
    if (!capture.open())
        return "<no capture>";
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    run();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

} // namespace

TEST(OrderFileName, NextSecondFollowsTheClockAndTheCalendar)
{
    const std::pair<QString, QString> cases[] = {
        {"000007.0.20240305.140709.rmt", "000007.0.20240305.140710.rmt"},
        {"123456.1.20240305.140759.rmt", "123456.1.20240305.140800.rmt"},
        {"1234567.0.20241231.235959.rmt", "1234567.0.20250101.000000.rmt"},
        {"000007.0.20240228.235959.rmt", "000007.0.20240229.000000.rmt"},
        {"orders.rmt", ""},
        {"000007.0.2024030.140709.rmt", ""},
        {"000007.0.20241305.140709.rmt", ""},
    };
    for (const auto &[name, next] : cases)
        EXPECT_EQ(OrderFileName::nextSecond(name), next) << name.toStdString();
}

// Accounts of different rights, in pyftpdlib's letters: with the rename ("f") the file travels
// under a temporary name; without it the file is stored under its own name, and the temporary
// copy goes where the account may delete ("d"), else an empty file is stored over it so that no
// one reading the folder finds the orders twice. A file already on the server under the name is
// never replaced: this one takes the next second's name. A server that does not answer the size
// request (no such command, or "502") says in a listing of the folder whether the name is
// taken; an account that may not list gets "no such file" for any name it asks the size of, and
// the log says that the server would not tell. Each time the file arrives whole, the log says
// where it went otherwise than the usual way, and nothing of the server's answers shows on
// standard output. The temporary copy's name is the file's own with a random part and ".part".
TEST(OrderFileUpload, EveryAccountGetsTheWholeFileWithoutReplacingOne)
{
    using Size = FtpTestServer::SizeCommand;
    struct Case {
        const char *account;
        QString rights;
        Size size;
        bool nameTaken;
        QStringList files;
        QStringList log;
    };
    const QString stored = "Stored as " + kFile + " (the FTP account may not rename files)";
    const QString emptied =
        "An empty file " + kFile + ".<random>.part stays on the FTP server (the FTP account may not delete files)";
    const QString taken = "A file named " + kFile + " was on the FTP server already: this one is " + kNext;
    const QString unchecked = "The FTP server would not say whether it held a file named " + kFile +
                              " already (the FTP account may not list files): such a file is replaced";
    const QList<Case> cases = {
        {"every right", "elradfmwMT", Size::Answered, false, {kFile}, {}},
        {"no rename", "elradmwMT", Size::Answered, false, {kFile}, {stored}},
        {"no rename, no delete",
         "elrmwMT",
         Size::Answered,
         false,
         {kFile, kFile + ".<random>.part"},
         {stored, emptied}},
        {"store only", "ew", Size::Answered, false, {kFile, kFile + ".<random>.part"}, {unchecked, stored, emptied}},
        {"no listing", "eradfmwMT", Size::Answered, false, {kFile}, {unchecked}},
        {"name taken", "elradfmwMT", Size::Answered, true, {kFile, kNext}, {taken}},
        {"name taken, no rename",
         "elrmwMT",
         Size::Answered,
         true,
         {kFile, kNext, kNext + ".<random>.part"},
         {taken, "Stored as " + kNext + " (the FTP account may not rename files)",
          "An empty file " + kNext + ".<random>.part stays on the FTP server (the FTP account may not delete files)"}},
        {"name taken, no size command", "elradfmwMT", Size::Unknown, true, {kFile, kNext}, {taken}},
        {"name taken, size command not implemented, no rename",
         "elradmwMT",
         Size::NotImplemented,
         true,
         {kFile, kNext},
         {taken, "Stored as " + kNext + " (the FTP account may not rename files)"}},
        {"no size command", "elradfmwMT", Size::Unknown, false, {kFile}, {}},
        {"size command not implemented", "elradfmwMT", Size::NotImplemented, false, {kFile}, {}},
        {"no size command, no rename", "elradmwMT", Size::Unknown, false, {kFile}, {stored}},
        {"size command not implemented, no rename, no delete",
         "elrmwMT",
         Size::NotImplemented,
         false,
         {kFile, kFile + ".<random>.part"},
         {stored, emptied}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        QTemporaryDir remote, data;
        FtpTestServer server(remote.path(), kUser, kPassword, c.rights, c.size);
        ASSERT_TRUE(server.isRunning());
        writeFile(data.filePath(kFile), kOrders);
        if (c.nameTaken)
            writeFile(remote.filePath(kFile), "another copy's orders");
        FtpClient ftp;
        ftp.serverName = server.site();
        ftp.userName = kUser;
        ftp.password = kPassword;
        ASSERT_TRUE(ftp.connect()) << ftp.errorInfo().toStdString();
        bool sent = false;
        const QByteArray printed =
            standardOutputOf([&] { sent = OrderFileUpload::run(ftp, data.path() + '/', kFile); });
        ASSERT_TRUE(sent) << ftp.errorInfo().toStdString();
        EXPECT_EQ(printed.toStdString(), "");
        EXPECT_EQ(ftp.errorNumber(), 0);
        EXPECT_EQ(randomPartShown(filesIn(remote.path())), c.files);
        const QString arrived = c.nameTaken ? kNext : kFile;
        EXPECT_EQ(ftp.lastUpload().remotePath, "/" + arrived);
        EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(arrived)), kOrders);
        if (c.nameTaken) {
            EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(kFile)), "another copy's orders");
        }
        for (const QString &file : filesIn(remote.path())) {
            if (file.endsWith(".part")) {
                EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(file)).toStdString(), "") << file.toStdString();
            }
        }
        EXPECT_EQ(randomPartShown(OrderFileUpload::logLines(kFile, ftp.lastUpload())), c.log);
    }
}

// Two installations of one salesperson send in the same second, so both files take one name:
// the second upload runs whole while the first one's file is on its way to the server. Each
// travels under a temporary name of its own, and the name is looked up again right before the
// rename (or the store, where the account may not rename), by the size or by a listing: both
// files arrive whole, the first under the next second's name, and no temporary copy stays.
TEST(OrderFileUpload, TwoSendersOfOneNameInTheSameSecondBothArriveWhole)
{
    using Size = FtpTestServer::SizeCommand;
    struct Case {
        const char *server;
        QString rights;
        Size size;
        QStringList firstLog;
    };
    const QString taken = "A file named " + kFile + " was on the FTP server already: this one is " + kNext;
    const QString stored = "Stored as " + kNext + " (the FTP account may not rename files)";
    const QList<Case> cases = {
        {"size command", "elradfmwMT", Size::Answered, {taken}},
        {"no size command", "elradfmwMT", Size::Unknown, {taken}},
        {"size command not implemented", "elradfmwMT", Size::NotImplemented, {taken}},
        {"no rename", "elradmwMT", Size::Answered, {taken, stored}},
        {"no size command, no rename", "elradmwMT", Size::Unknown, {taken, stored}},
    };
    const QByteArray firstOrders = QByteArray("D1234~2~U~12.5~T~0000\r\n").repeated(40000) + "EOF\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        QTemporaryDir remote, firstData, secondData;
        FtpTestServer server(remote.path(), kUser, kPassword, c.rights, c.size);
        ASSERT_TRUE(server.isRunning());
        writeFile(firstData.filePath(kFile), firstOrders);
        writeFile(secondData.filePath(kFile), kOrders);
        FtpClient first, second;
        connectTo(first, server);
        connectTo(second, server);
        bool secondRan = false, secondSent = false;
        first.setProgress([&](int, qint64 size, qint64 sent) {
            if (!secondRan && sent > 0 && sent < size) {
                secondRan = true;
                secondSent = OrderFileUpload::run(second, secondData.path() + '/', kFile);
            }
        });
        const bool firstSent = OrderFileUpload::run(first, firstData.path() + '/', kFile);
        ASSERT_TRUE(secondRan);
        ASSERT_TRUE(secondSent) << second.errorInfo().toStdString();
        ASSERT_TRUE(firstSent) << first.errorInfo().toStdString();
        EXPECT_EQ(filesIn(remote.path()).join(' ').toStdString(), (kFile + ' ' + kNext).toStdString());
        EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(kFile)).toStdString(), kOrders.toStdString());
        EXPECT_TRUE(OrderFileFixture::readFile(remote.filePath(kNext)) == firstOrders);
        EXPECT_EQ(second.lastUpload().remotePath, "/" + kFile);
        EXPECT_EQ(first.lastUpload().remotePath, "/" + kNext);
        EXPECT_EQ(OrderFileUpload::logLines(kFile, first.lastUpload()), c.firstLog);
    }
}

// The copy just stored is gone when its rename comes (as when another sender took it away): the
// upload fails and says why, and the file is not stored again under its name.
TEST(OrderFileUpload, ACopyGoneBeforeItsRenameFailsTheUpload)
{
    QTemporaryDir remote, data;
    FtpTestServer server(remote.path(), kUser, kPassword, FtpTestServer::Fault::RenameFindsNoFile);
    ASSERT_TRUE(server.isRunning());
    writeFile(data.filePath(kFile), kOrders);
    FtpClient ftp;
    connectTo(ftp, server);
    EXPECT_FALSE(OrderFileUpload::run(ftp, data.path() + '/', kFile));
    EXPECT_EQ(ftp.errorNumber(), FtpClient::RemoteFileMissing);
    EXPECT_EQ(randomPartShown(ftp.errorInfo()), "The FTP server no longer holds the file just stored as /" + kFile +
                                                    ".<random>.part, so it could not be renamed to " + kFile +
                                                    ". Nothing went under that name: send the file again.");
    EXPECT_EQ(filesIn(remote.path()), QStringList());
}

// Another sender's file takes the name between the look-up and the rename, on a server that
// renames over no file: the rename is refused, and the file takes the next second's name
// instead of being stored over the other one.
TEST(OrderFileUpload, ARenameRefusedOverAFileThatTookTheNameTakesTheNextName)
{
    QTemporaryDir remote, data;
    FtpTestServer server(remote.path(), kUser, kPassword, FtpTestServer::Fault::RenameMeetsANewFile);
    ASSERT_TRUE(server.isRunning());
    writeFile(data.filePath(kFile), kOrders);
    FtpClient ftp;
    connectTo(ftp, server);
    ASSERT_TRUE(OrderFileUpload::run(ftp, data.path() + '/', kFile)) << ftp.errorInfo().toStdString();
    EXPECT_EQ(filesIn(remote.path()).join(' ').toStdString(), (kFile + ' ' + kNext).toStdString());
    EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(kFile)), "another sender's orders\r\nEOF\r\n");
    EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(kNext)).toStdString(), kOrders.toStdString());
    EXPECT_TRUE(ftp.lastUpload().renamed);
    EXPECT_EQ(OrderFileUpload::logLines(kFile, ftp.lastUpload()),
              QStringList({"A file named " + kFile + " was on the FTP server already: this one is " + kNext}));
}
