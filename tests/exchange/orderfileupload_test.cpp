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

QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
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
// request (no such command, or "502") cannot say whether the name is taken: the file goes as it
// would without the question. Each time the file arrives whole, the log says where it went
// otherwise than the usual way, and nothing of the server's answers shows on standard output.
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
        "An empty file " + kFile + ".part stays on the FTP server (the FTP account may not delete files)";
    const QString taken = "A file named " + kFile + " was on the FTP server already: this one is " + kNext;
    const QList<Case> cases = {
        {"every right", "elradfmwMT", Size::Answered, false, {kFile}, {}},
        {"no rename", "elradmwMT", Size::Answered, false, {kFile}, {stored}},
        {"no rename, no delete", "elrmwMT", Size::Answered, false, {kFile, kFile + ".part"}, {stored, emptied}},
        {"store only", "ew", Size::Answered, false, {kFile, kFile + ".part"}, {stored, emptied}},
        {"name taken", "elradfmwMT", Size::Answered, true, {kFile, kNext}, {taken}},
        {"name taken, no rename",
         "elrmwMT",
         Size::Answered,
         true,
         {kFile, kNext, kNext + ".part"},
         {taken, "Stored as " + kNext + " (the FTP account may not rename files)",
          "An empty file " + kNext + ".part stays on the FTP server (the FTP account may not delete files)"}},
        {"no size command", "elradfmwMT", Size::Unknown, false, {kFile}, {}},
        {"size command not implemented", "elradfmwMT", Size::NotImplemented, false, {kFile}, {}},
        {"no size command, no rename", "elradmwMT", Size::Unknown, false, {kFile}, {stored}},
        {"size command not implemented, no rename, no delete",
         "elrmwMT",
         Size::NotImplemented,
         false,
         {kFile, kFile + ".part"},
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
        EXPECT_EQ(filesIn(remote.path()), c.files);
        const QString arrived = c.nameTaken ? kNext : kFile;
        EXPECT_EQ(ftp.lastUpload().remotePath, "/" + arrived);
        EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(arrived)), kOrders);
        if (c.nameTaken) {
            EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(kFile)), "another copy's orders");
        }
        for (const QString &file : c.files) {
            if (file.endsWith(".part")) {
                EXPECT_EQ(OrderFileFixture::readFile(remote.filePath(file)).toStdString(), "") << file.toStdString();
            }
        }
        EXPECT_EQ(OrderFileUpload::logLines(kFile, ftp.lastUpload()), c.log);
    }
}
