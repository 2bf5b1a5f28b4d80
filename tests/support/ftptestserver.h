#pragma once

#include <QProcess>
#include <QString>

namespace tarvonel::test {

// A real FTP server on 127.0.0.1 (Debian's python3-pyftpdlib) on a port the system chose for it,
// serving a folder to one user with write rights; started by the constructor, which returns once
// the server has greeted on that port; stopped when destroyed.
//   FtpTestServer server(dir.path(), "rep07", "!rep07");  ASSERT_TRUE(server.isRunning());
class FtpTestServer {
public:
    // A server that breaks off every upload after its first bytes have arrived (the partial
    // file stays in its folder): the data connection with "426", or the control connection too.
    // Or a server on which the file to be renamed is gone when the rename comes to it, as when
    // another sender took it away: "550 No such file or directory". Or one on which another
    // sender's file takes the first new name of a rename just before the rename comes, and which
    // renames over no file: "550 File exists".
    enum class Fault { None, DropsUploads, DropsUploadsAndControl, RenameFindsNoFile, RenameMeetsANewFile };
    // How the server answers a request for a file's size: with the size (213) or "no such
    // file" (550), as a server without the command ("500 Command not understood"), or "502 Command
    // not implemented".
    enum class SizeCommand { Answered, Unknown, NotImplemented };

    FtpTestServer(const QString &folder, const QString &user, const QString &password, Fault fault = Fault::None);
    // A server whose user has only the given rights, in pyftpdlib's letters: "elw" may list and
    // store but neither rename ("f") nor delete ("d"); all of them are "elradfmwMT".
    FtpTestServer(const QString &folder, const QString &user, const QString &password, const QString &rights,
                  SizeCommand size = SizeCommand::Answered);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    bool isRunning() const { return m_running; }
    int port() const { return m_port; }
    // The server as the FTP settings name it: "127.0.0.1:port".
    QString site() const;
    // Kills the server at once (a connection in use breaks off).
    void kill();

private:
    FtpTestServer(const QString &folder, const QString &user, const QString &password, Fault fault,
                  const QString &rights, SizeCommand size);

    QProcess m_process;
    int m_port = 0;
    bool m_running = false;
};

// The text with the random part of each name an upload gives its temporary copy
// ("a.rmt.0f3a9c41.part") shown as "<random>" ("a.rmt.<random>.part"), for comparing.
QString randomPartShown(QString text);

} // namespace tarvonel::test
