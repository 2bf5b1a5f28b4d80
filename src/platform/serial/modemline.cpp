/*
 * Drives a serial modem through a raw POSIX descriptor. It lists and probes candidate devices with
 * "AT", dials with AT commands, reads replies into a buffer, and hands the open line to an
 * external send program for file transfers. Shared state: m_fd (-1 when closed), m_input (bytes
 * read but not yet consumed), m_connected and m_transferPid. A 100 ms timer runs while a call or
 * transfer is active. It reaps the sender and detects carrier loss, emitting carrierChanged,
 * finishFileTransfer or abortFile. Expected order: setDevice, dial (which opens the line), then
 * waitFor/sendText/sendFile, and finally hangUp.
 */
#include "platform/serial/modemline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace tarvonel {

namespace {

constexpr int WatchIntervalMs = 100;
constexpr int CommandTimeoutMs = 3000;

// The texts a modem ends a dial command with, and what the call status then says.
struct DialResult {
    const char *reply;
    const char *status;
};
// A reply is matched to its status by exact text. Both spellings of the dial-tone reply map to the
// same status.
constexpr DialResult DialResults[] = {
    {"CONNECT", "Connected"},
    {"BUSY", "Line busy"},
    {"NO CARRIER", "No carrier"},
    {"NO DIALTONE", "No dial tone"},
    {"NO DIAL TONE", "No dial tone"},
    {"NO ANSWER", "No answer"},
    {"ERROR", "The modem refused the number"},
};

bool isCharDevice(const QString &path)
{
    struct stat st {};
    // stat follows symbolic links, so a by-id link counts as the device it points to.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

void setBlocking(int fd, bool blocking)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

int openRaw(const QString &device)
{
    // O_NONBLOCK keeps reads from hanging, and O_NOCTTY keeps the device from becoming the
    // controlling terminal.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios tio{};
    // If the descriptor is not a terminal, it is returned without this raw 115200 setup.
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        // CLOCAL makes I/O ignore the modem control lines, and CREAD enables the receiver.
        tio.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    int dtr = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &dtr); // a pseudo-terminal has no modem lines: ignored
    return fd;
}

} // namespace

ModemLine::ModemLine(QObject *parent) : QObject(parent), m_watch(new QTimer(this))
{
    m_watch->setInterval(WatchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, &ModemLine::watch);
}

ModemLine::~ModemLine()
{
    hangUp();
}

QStringList ModemLine::deviceList() const
{
    if (m_hasOverride)
        return m_deviceOverride;
    QStringList devices;
    const QDir byId("/dev/serial/by-id");
    for (const QFileInfo &link : byId.entryInfoList(QDir::System | QDir::Files, QDir::Name))
        devices << link.absoluteFilePath();
    const QDir dev("/dev");
    for (const char *pattern : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        for (const QString &name : dev.entryList({pattern}, QDir::System, QDir::Name))
            devices << dev.filePath(name);
    }
    return devices;
}

int ModemLine::deviceType(const QString &device) const
{
    // Returns 0 when the path is not a character device or cannot be opened. Returns 1 when it
    // opened but no "OK" arrived within one second. Returns ModemType when "OK" arrived.
    if (!isCharDevice(device))
        return 0;
    const int fd = openRaw(device);
    if (fd < 0)
        return 0;
    ::tcflush(fd, TCIOFLUSH);
    const char probe[] = "AT\r";
    bool modem = false;
    if (::write(fd, probe, sizeof probe - 1) == sizeof probe - 1) {
        QByteArray reply;
        QDeadlineTimer deadline(1000);
        while (!deadline.hasExpired() && !reply.contains("OK")) {
            pollfd p{fd, POLLIN, 0};
            // Waits for the remaining time, at least 1 ms. A timeout, error or non-readable result
            // ends the probe.
            if (::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0 || !(p.revents & POLLIN))
                break;
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            reply.append(buffer, n);
        }
        modem = reply.contains("OK");
    }
    ::close(fd);
    return modem ? ModemType : 1;
}

bool ModemLine::setDevice(const QString &name)
{
    // On refusal the previously chosen device stays.
    if (name.isEmpty() || !isCharDevice(name))
        return false;
    m_device = name;
    return true;
}

QString ModemLine::locationText() const
{
    if (m_device.isEmpty())
        return {};
    // Resolves a by-id link to its real node. If the path no longer resolves, the stored name is
    // returned.
    const QString target = QFileInfo(m_device).canonicalFilePath();
    return target.isEmpty() ? m_device : target;
}

bool ModemLine::openLine(QString &failure)
{
    if (m_device.isEmpty()) {
        failure = "No modem chosen";
        return false;
    }
    m_fd = openRaw(m_device);
    if (m_fd < 0) {
        failure = "Cannot open " + m_device + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::tcflush(m_fd, TCIOFLUSH);
    m_input.clear();
    m_hungUpByPeer = false;
    return true;
}

void ModemLine::closeLine()
{
    m_watch->stop();
    if (m_fd >= 0) {
        int dtr = TIOCM_DTR;
        ::ioctl(m_fd, TIOCMBIC, &dtr); // a modem drops the call when DTR goes
        ::close(m_fd);
    }
    m_fd = -1;
    m_connected = false;
    m_lastCarrier = false;
}

// Returns true when the line is still usable, including when nothing arrived in waitMs. It drains
// everything readable until EAGAIN. It returns false on end of file, a read error, or
// POLLHUP/POLLERR.
bool ModemLine::readAvailable(int waitMs)
{
    if (m_fd < 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    if (ready <= 0)
        return true;
    if (p.revents & POLLIN) {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                m_input.append(buffer, n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return true;
            return false; // end of file or EIO: the far end has gone
        }
    }
    return !(p.revents & (POLLHUP | POLLERR));
}

// Returns whichever of finals appears earliest in the input, not the first in list order. Example:
// input "\r\nBUSY\r\n" returns "BUSY" and keeps what follows its line. Returns empty on a failed
// write, a timeout or a dropped line.
QByteArray ModemLine::commandReply(const QByteArray &command, const QList<QByteArray> &finals, int timeoutMs)
{
    m_input.clear();
    const QByteArray line = command + '\r';
    if (::write(m_fd, line.constData(), size_t(line.size())) != line.size())
        return {};
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        qsizetype best = -1;
        QByteArray found;
        for (const QByteArray &f : finals) {
            const qsizetype at = m_input.indexOf(f);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                found = f;
            }
        }
        if (best >= 0) {
            // Keep only what follows the reply's own line.
            const qsizetype end = m_input.indexOf('\n', best);
            m_input = end >= 0 ? m_input.mid(end + 1) : QByteArray();
            return found;
        }
        // Reads in slices of at most 50 ms so processEvents runs between them. A handler run there
        // may close the line, which is checked next.
        if (deadline.hasExpired() || !readAvailable(int(qMin<qint64>(50, qMax<qint64>(1, deadline.remainingTime())))))
            return {};
        QCoreApplication::processEvents();
        if (m_fd < 0)
            return {};
    }
}

bool ModemLine::dial(const QString &number)
{
    m_callStatus.clear();
    // Only these characters pass. The check runs before any device is opened, so after it the
    // number is ASCII and toLatin1 keeps it unchanged.
    static const QRegularExpression dialChars(R"(^[0-9*#,WwPpTt !@()\-]+$)");
    if (!dialChars.match(number).hasMatch()) {
        m_callStatus = "Invalid phone number";
        return false;
    }
    // No new call is placed while busy; the result reports whether a call is already connected.
    if (busy())
        return m_connected;
    QString failure;
    if (!openLine(failure)) {
        m_callStatus = failure;
        return false;
    }
    // Confirms the modem answers before dialing.
    if (commandReply("AT", {"OK", "ERROR"}, CommandTimeoutMs) != "OK") {
        m_callStatus = "No response from modem";
        closeLine();
        return false;
    }
    QList<QByteArray> finals;
    for (const DialResult &r : DialResults)
        finals << r.reply;
    const QByteArray reply = commandReply("ATDT" + number.toLatin1(), finals, m_dialTimeoutMs);
    // Covers an empty reply (timeout or dropped line), since no table entry matches it.
    m_callStatus = "No answer";
    for (const DialResult &r : DialResults) {
        if (reply == r.reply)
            m_callStatus = r.status;
    }
    if (reply != "CONNECT") {
        closeLine();
        return false;
    }
    m_connected = true;
    m_lastCarrier = true;
    m_watch->start();
    emit carrierChanged(true);
    return true;
}

void ModemLine::hangUp()
{
    // Kills and reaps a running sender before closeLine drops DTR and closes the descriptor.
    stopTransfer();
    closeLine();
}

// Returns the index of whichever wanted text appears earliest, removing the input up to and
// including it; empty texts are skipped. Example: texts {"login:", "password:"} with input
// "...password:" returns 1. Returns -1 on a timeout, a closed line or "NO CARRIER".
int ModemLine::waitFor(const QStringList &texts, int timeoutMs)
{
    QList<QByteArray> wanted;
    for (const QString &t : texts)
        wanted << t.toLatin1();
    QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0) {
        qsizetype best = -1;
        int index = -1;
        for (int i = 0; i < wanted.size(); ++i) {
            if (wanted[i].isEmpty())
                continue;
            const qsizetype at = m_input.indexOf(wanted[i]);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                index = i;
            }
        }
        if (index >= 0) {
            m_input.remove(0, best + wanted[index].size());
            return index;
        }
        // Tested only after no wanted text matched, so a caller that lists "NO CARRIER" itself
        // gets its index instead.
        if (m_input.contains("NO CARRIER")) {
            lineDropped();
            return -1;
        }
        if (deadline.hasExpired())
            return -1;
        if (!readAvailable(int(qMin<qint64>(50, qMax<qint64>(1, deadline.remainingTime()))))) {
            lineDropped();
            return -1;
        }
        QCoreApplication::processEvents();
    }
    return -1;
}

void ModemLine::sendText(const QString &text)
{
    if (m_fd < 0)
        return;
    // Retries partial writes, EAGAIN and EINTR until the whole line with its CR is written, and
    // stops at any other error.
    const QByteArray line = text.toLatin1() + '\r';
    qsizetype sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::write(m_fd, line.constData() + sent, size_t(line.size() - sent));
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        if (n > 0)
            sent += n;
    }
}

void ModemLine::sendFile(const QString &path)
{
    // Failure is reported through abortFile on the next turn of the event loop, so it arrives
    // after sendFile returns.
    if (m_fd < 0 || m_transferPid > 0) {
        QTimer::singleShot(0, this, &ModemLine::abortFile);
        return;
    }
    // sz reads and writes the line itself, blocking; it is started directly, never through a shell.
    setBlocking(m_fd, true);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The line becomes the child's stdin and stdout, and stderr goes to /dev/null. The duplicated
    // descriptors do not carry O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, m_fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, m_fd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray program = QFile::encodeName(m_sendProgram);
    const QByteArray file = QFile::encodeName(path);
    char binary[] = "-b";
    char *argv[] = {const_cast<char *>(program.constData()), binary, const_cast<char *>(file.constData()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH when m_sendProgram has no slash.
    const int rc = ::posix_spawnp(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        setBlocking(m_fd, false);
        QTimer::singleShot(0, this, &ModemLine::abortFile);
        return;
    }
    m_transferPid = pid;
    m_watch->start();
}

bool ModemLine::carrier() const
{
    if (m_fd < 0 || !m_connected)
        return false;
    int bits = 0;
    if (::ioctl(m_fd, TIOCMGET, &bits) == 0)
        return (bits & TIOCM_CD) != 0;
    return !m_hungUpByPeer; // no modem lines (a pseudo-terminal): the far end closing is the hang-up
}

void ModemLine::stopTransfer()
{
    if (m_transferPid <= 0)
        return;
    ::kill(pid_t(m_transferPid), SIGTERM);
    ::waitpid(pid_t(m_transferPid), nullptr, 0);
    m_transferPid = 0;
    if (m_fd >= 0)
        setBlocking(m_fd, false);
}

void ModemLine::lineDropped()
{
    // carrierChanged(false) is emitted only while m_connected is set, so a repeated drop emits it
    // once.
    m_hungUpByPeer = true;
    stopTransfer(); // the file cannot arrive any more; the carrier change says so
    if (m_connected) {
        m_connected = false;
        m_lastCarrier = false;
        emit carrierChanged(false);
    }
}

void ModemLine::watch()
{
    if (m_fd < 0)
        return;
    // A hang-up of the far end, seen without reading what sz or a wait would read.
    pollfd p{m_fd, 0, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)))
        m_hungUpByPeer = true;
    if (m_transferPid > 0) {
        int status = 0;
        const pid_t done = ::waitpid(pid_t(m_transferPid), &status, WNOHANG);
        if (done == pid_t(m_transferPid)) {
            m_transferPid = 0;
            setBlocking(m_fd, false);
            // Only a normal exit with status 0 counts as success; a signal or a nonzero status
            // aborts.
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (ok)
                emit finishFileTransfer();
            else
                emit abortFile();
            // A slot connected to the signal just emitted may have hung up, which closes the line.
            if (m_fd < 0)
                return;
        }
    }
    if (m_connected && !carrier())
        lineDropped();
}

} // namespace tarvonel
