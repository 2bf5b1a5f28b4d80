#include "support/ftptestserver.h"

#include <QElapsedTimer>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvonel::test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// pyftpdlib's own server, for one user with the given rights, whose data channel may close the
// upload after the first bytes it has written to the file, and which may not know the size
// command. Arguments: port, folder, user, password, "none", "data" or "control", rights
// (pyftpdlib's letters), "size", "nosize" or "size502".
const char *const ScriptedServer = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

port, folder, user, password, drops, rights, size = sys.argv[1:8]

class DroppingDTP(DTPHandler):
    def handle_read(self):
        DTPHandler.handle_read(self)
        if self.receive and self.tot_bytes_received > 0 and not self._closed:
            control = self.cmd_channel
            self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
            self.close()
            if drops == "control":
                control.close()

    # The base class names its reader twice; the event loop calls it by the second name.
    handle_read_event = handle_read

class Handler(FTPHandler):
    if size == "nosize":
        proto_cmds = {name: value for name, value in FTPHandler.proto_cmds.items() if name != "SIZE"}
    elif size == "size502":
        def ftp_SIZE(self, path):
            self.respond("502 Command not implemented.")

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm=rights)
handler = Handler
handler.authorizer = authorizer
if drops != "none":
    handler.dtp_handler = DroppingDTP
FTPServer(("127.0.0.1", int(port)), handler).serve_forever()
)";

} // namespace

FtpTestServer::FtpTestServer(const QString &folder, const QString &user, const QString &password, Fault fault)
    : FtpTestServer(folder, user, password, fault, {}, SizeCommand::Answered)
{
}

FtpTestServer::FtpTestServer(const QString &folder, const QString &user, const QString &password, const QString &rights,
                             SizeCommand size)
    : FtpTestServer(folder, user, password, Fault::None, rights, size)
{
}

FtpTestServer::FtpTestServer(const QString &folder, const QString &user, const QString &password, Fault fault,
                             const QString &rights, SizeCommand size)
{
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt) {
        m_port = freePort();
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        if (fault == Fault::None && rights.isEmpty() && size == SizeCommand::Answered) {
            m_process.setArguments({"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(m_port), "-w", "-d",
                                    folder, "-u", user, "-P", password});
        } else {
            const char *drops = fault == Fault::None ? "none" : fault == Fault::DropsUploads ? "data" : "control";
            const char *sizeCommand = size == SizeCommand::Answered  ? "size"
                                      : size == SizeCommand::Unknown ? "nosize"
                                                                     : "size502";
            m_process.setArguments({"-c", ScriptedServer, QString::number(m_port), folder, user, password, drops,
                                    rights.isEmpty() ? QStringLiteral("elradfmwMT") : rights, sizeCommand});
        }
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(5000))
            continue;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 && m_process.state() == QProcess::Running) {
            if (accepts(m_port)) {
                m_running = true;
                break;
            }
            QThread::msleep(20);
        }
        if (!m_running)
            kill();
    }
}

FtpTestServer::~FtpTestServer()
{
    kill();
}

QString FtpTestServer::site() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

void FtpTestServer::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_running = false;
}

} // namespace tarvonel::test
