#include "support/ftptestserver.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvonel::test {

namespace {

// Bounds the waits only so that a hung server fails the test instead of the run.
constexpr int WaitLimitMs = 60000;

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Whether an FTP server listens on the port: it accepts a connection and greets with "220".
bool greets(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    QByteArray reply;
    while (ok && !reply.contains('\n')) {
        pollfd readable{fd, POLLIN, 0};
        char buffer[256];
        const ssize_t got = ::poll(&readable, 1, WaitLimitMs) == 1 ? ::read(fd, buffer, sizeof buffer) : -1;
        ok = got > 0;
        if (ok)
            reply.append(buffer, got);
    }
    ::close(fd);
    return ok && reply.startsWith("220");
}

// pyftpdlib's own server, for one user with the given rights, whose data channel may close the
// upload after the first bytes it has written to the file, whose rename may find its file gone
// or its new name taken, and which may not know the size command. It binds a port of the system's choosing itself and
// says which on its first line of output: a port chosen here and bound there later could be
// taken meanwhile by another server running beside this one. Arguments: folder, user, password,
// "none", "data", "control", "vanish" or "race", rights (pyftpdlib's letters), "size", "nosize" or
// "size502".
const char *const ScriptedServer = R"(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

folder, user, password, fault, rights, size = sys.argv[1:7]

class DroppingDTP(DTPHandler):
    def handle_read(self):
        DTPHandler.handle_read(self)
        if self.receive and self.tot_bytes_received > 0 and not self._closed:
            control = self.cmd_channel
            self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
            self.close()
            if fault == "control":
                control.close()

    # The base class names its reader twice; the event loop calls it by the second name.
    handle_read_event = handle_read

class Handler(FTPHandler):
    if size == "nosize":
        proto_cmds = {name: value for name, value in FTPHandler.proto_cmds.items() if name != "SIZE"}
    elif size == "size502":
        def ftp_SIZE(self, path):
            self.respond("502 Command not implemented.")
    if fault == "vanish":
        # The file is taken away just before the rename comes to it.
        def ftp_RNFR(self, path):
            if os.path.isfile(path):
                os.remove(path)
            FTPHandler.ftp_RNFR(self, path)
    if fault == "race":
        # Another sender's file takes the first name renamed to just before the rename comes,
        # and no rename goes over a file.
        def ftp_RNTO(self, path):
            if not raced:
                raced.append(path)
                with open(path, "wb") as other:
                    other.write(b"another sender's orders\r\nEOF\r\n")
            if os.path.exists(path):
                self._rnfr = None
                self.respond("550 File exists.")
            else:
                FTPHandler.ftp_RNTO(self, path)

raced = []

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm=rights)
handler = Handler
handler.authorizer = authorizer
if fault in ("data", "control"):
    handler.dtp_handler = DroppingDTP
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
server.serve_forever()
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
    const char *faultName = fault == Fault::None                     ? "none"
                            : fault == Fault::DropsUploads           ? "data"
                            : fault == Fault::DropsUploadsAndControl ? "control"
                            : fault == Fault::RenameFindsNoFile      ? "vanish"
                                                                     : "race";
    const char *sizeCommand = size == SizeCommand::Answered  ? "size"
                              : size == SizeCommand::Unknown ? "nosize"
                                                             : "size502";
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments({"-c", ScriptedServer, folder, user, password, faultName,
                            rights.isEmpty() ? QStringLiteral("elradfmwMT") : rights, sizeCommand});
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start();
    // The port the server bound, then its greeting on it.
    QByteArray said;
    if (m_process.waitForStarted(WaitLimitMs)) {
        while (!said.contains('\n') && m_process.waitForReadyRead(WaitLimitMs))
            said += m_process.readAllStandardOutput();
    }
    bool parsed = false;
    m_port = said.trimmed().toInt(&parsed);
    m_running = parsed && m_port > 0 && greets(m_port);
    if (!m_running)
        kill();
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

QString randomPartShown(QString text)
{
    static const QRegularExpression randomPart(QStringLiteral("\\.[0-9a-f]{8}\\.part"));
    return text.replace(randomPart, QStringLiteral(".<random>.part"));
}

} // namespace tarvonel::test
