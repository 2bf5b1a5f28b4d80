#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tarvonel::test {

// Sets this process's soft limit on open files for the scope; the limits before come back after.
class SoftOpenFileLimit {
public:
    explicit SoftOpenFileLimit(rlim_t soft)
    {
        EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &m_before), 0);
        rlimit lowered = m_before;
        lowered.rlim_cur = soft;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~SoftOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_before); }
    SoftOpenFileLimit(const SoftOpenFileLimit &) = delete;
    SoftOpenFileLimit &operator=(const SoftOpenFileLimit &) = delete;

private:
    rlimit m_before{};
};

} // namespace tarvonel::test
