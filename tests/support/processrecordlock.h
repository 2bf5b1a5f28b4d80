#pragma once

#include <QFile>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvonel::test {

// Another program, in a process of its own, holding a POSIX record lock over a whole file: what
// a copy of the program on another computer holds through a shared folder. The lock ends when
// release() ends that process.
class ProcessRecordLock {
public:
    explicit ProcessRecordLock(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            const int fd = ::open(native.constData(), O_RDWR | O_CREAT, 0666);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
            if (::write(ready[1], &ok, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = 0;
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(ok, '1') << "the other program could not lock " << native.constData();
    }
    ~ProcessRecordLock() { release(); }
    ProcessRecordLock(const ProcessRecordLock &) = delete;
    ProcessRecordLock &operator=(const ProcessRecordLock &) = delete;

    void release()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
        m_child = -1;
    }

private:
    pid_t m_child = -1;
};

} // namespace tarvonel::test
