#pragma once

#include <QDate>
#include <QDateTime>

namespace tarvonel {

// Today and now; tests replace it to fix the date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
};

} // namespace tarvonel
