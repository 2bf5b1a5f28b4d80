#pragma once

#include "platform/files/wholefilelock.h"

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvonel::test {

// Another program holding a counter file: its own open file description with the exclusive
// lock, as a second copy of the program taking a number would have.
class CounterHolder {
public:
    explicit CounterHolder(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(WholeFileLock::tryExclusive(m_fd), WholeFileLock::Result::Locked);
    }
    ~CounterHolder() { release(); }
    CounterHolder(const CounterHolder &) = delete;
    CounterHolder &operator=(const CounterHolder &) = delete;
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

} // namespace tarvonel::test
