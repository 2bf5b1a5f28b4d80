/*
 * Plays a modem and the host behind it on the master side of a pseudo-terminal, from a thread
 * started in the constructor. The constructor opens the master and records the slave path that the
 * program under test opens. `run` reads CR-ended lines through `readLine` and answers AT commands
 * until a dial; then it follows the chosen script: it sends the prompt and counts answers, spawns
 * rz on the master to take the file, or drops the line. The outcome is left in atomic fields that
 * the test reads after `join`. The destructor sets `m_stop` and joins before it closes the master,
 * because the thread uses that descriptor until it ends.
 */
#include "exchange/ptyhost.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to `posix_spawnp` so rz runs with the test's environment.
extern char **environ;

namespace tarvonel::test {

PtyHost::PtyHost(Script script, QString hostPrompt, QString expectedAnswer, QString receiveFolder)
    : m_script(script)
    , m_prompt(hostPrompt.toLatin1())
    , m_answer(expectedAnswer.toLatin1())
    , m_receiveFolder(std::move(receiveFolder))
{
    // O_NOCTTY keeps the master from becoming the test's controlling terminal. O_CLOEXEC keeps it
    // out of child processes, except rz, which gets copies through dup2 in `receiveFile`.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // `m_slavePath` is set only when all three calls succeed; otherwise `devicePath()` stays
    // empty.
    if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
        m_slavePath = QString::fromLocal8Bit(::ptsname(m_master));
    // Started last, because `run` reads the members set above.
    m_thread = std::thread([this] { run(); });
}

PtyHost::~PtyHost()
{
    // `readLine` sees this at its next check, within one 20 ms poll. A running rz is still waited
    // for.
    m_stop = true;
    join();
    // Closed only after the join, because the thread reads and writes this descriptor.
    if (m_master >= 0)
        ::close(m_master);
}

void PtyHost::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void PtyHost::send(const QByteArray &text)
{
    if (m_master >= 0) [[maybe_unused]]
        auto n = ::write(m_master, text.constData(), size_t(text.size()));
}

// One line from the program, ended by CR. While nobody has the terminal open a read fails at
// once; that counts as "nothing yet".
bool PtyHost::readLine(QByteArray &line, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Buffered data is searched first, so several lines from one read come out one per call.
        // "AT\rATDT5\r" yields "AT", then "ATDT5".
        const qsizetype cr = m_pending.indexOf('\r');
        if (cr >= 0) {
            line = m_pending.left(cr);
            m_pending.remove(0, cr + 1);
            return true;
        }
        // Comes after the buffer check, so a complete line is still returned after a stop or a
        // timeout.
        if (m_stop || deadline.hasExpired() || m_master < 0)
            return false;
        pollfd p{m_master, POLLIN, 0};
        // The short poll lets the stop flag and the deadline be checked about every 20 ms.
        if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                m_pending.append(buffer, n);
                m_heard = true;
                continue;
            }
        }
        if (p.revents & (POLLHUP | POLLERR)) {
            // `m_heard` tells a slave closed by the program after it has talked apart from one not
            // yet opened.
            if (m_heard)
                return false; // the program has closed the line
            ::usleep(20000);  // no one has opened it yet
        }
    }
}

bool PtyHost::receiveFile()
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, m_master, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, m_master, STDOUT_FILENO);
    // rz's stdin and stdout are the master, so it speaks to the program over the line; its stderr
    // is discarded.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray folder = QFile::encodeName(m_receiveFolder);
    // rz starts in the receive folder, so the file it writes lands there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    char rz[] = "rz", binary[] = "-b", overwrite[] = "-y";
    char *argv[] = {rz, binary, overwrite, nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "rz", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // If rz cannot be spawned, the transfer counts as failed.
    if (rc != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // True only when rz exits normally with status 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PtyHost::hangUpWhenTheFileStarts()
{
    // The first bytes of the transfer arrive, then the host drops the line.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
            char buffer[64];
            // Any byte of the transfer ends the wait; otherwise the line is dropped after 5 s
            // anyway.
            if (::read(m_master, buffer, sizeof buffer) > 0)
                break;
        }
    }
    ::close(m_master);
    // At -1, `send`, `readLine` and the destructor leave the closed descriptor alone.
    m_master = -1;
}

void PtyHost::run()
{
    QByteArray line;
    bool dialled = false;
    while (!dialled) {
        // No line within 20 s, or a stop, ends the script; this is how NoModem ends, since it
        // never answers.
        if (!readLine(line, 20000))
            return;
        if (m_script == Script::NoModem)
            continue;
        // Lines that do not start with AT get no reply.
        if (line.startsWith("ATDT")) {
            dialled = true;
            if (m_script == Script::NoCarrier) {
                send("\r\nNO CARRIER\r\n");
                // The script ends here, with the dial refused.
                return;
            }
            send("\r\nCONNECT 33600\r\n");
        } else if (line.startsWith("AT")) {
            send("\r\nOK\r\n");
        }
    }
    auto takeAnswer = [this, &line] {
        // An answer counts only when a line arrives within 20 s and ends with the expected text.
        if (readLine(line, 20000) && line.endsWith(m_answer))
            ++m_answers;
    };
    switch (m_script) {
    case Script::Good:
    case Script::DropInTransfer:
        send(m_prompt);
        takeAnswer();
        send("Connected\r\n");
        if (m_script == Script::DropInTransfer)
            hangUpWhenTheFileStarts();
        else
            m_rzOk = receiveFile();
        break;
    case Script::ConnectedAtOnce:
        send("Connected\r\n");
        m_rzOk = receiveFile();
        break;
    case Script::PromptTwice:
        send(m_prompt);
        takeAnswer();
        send(m_prompt);
        takeAnswer();
        break;
    // The thread ends right after this; the line stays open until the destructor.
    case Script::WrongPrompt:
        send("PASSWORD?");
        break;
    default:
        break;
    }
}

} // namespace tarvonel::test
