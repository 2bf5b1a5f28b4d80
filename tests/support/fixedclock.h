#pragma once

#include "platform/clock.h"

namespace tarvonel::test {

// A clock that tells the time the test set: 2024-03-15 10:30:00 until told otherwise.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }
    void setToday(const QDate &date) { m_now.setDate(date); }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now{QDate(2024, 3, 15), QTime(10, 30, 0)};
};

} // namespace tarvonel::test
