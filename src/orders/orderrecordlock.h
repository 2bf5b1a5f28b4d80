#pragma once

#include <QString>

namespace tarvonel {

// Holds an order's header for this copy of the program while the order is open on its screen, so
// that another copy opening the same order is refused (error 3260) instead of both writing it.
// The hold is a record lock (WholeFileLock) on a file of the order in the data folder's "Locks"
// folder, seen by copies on other computers sharing the folder; it ends with release(), with this
// object, or with the process however the process ends.
class OrderRecordLock {
public:
    OrderRecordLock() = default;
    ~OrderRecordLock();
    OrderRecordLock(OrderRecordLock &&other) noexcept;
    OrderRecordLock &operator=(OrderRecordLock &&other) noexcept;
    OrderRecordLock(const OrderRecordLock &) = delete;
    OrderRecordLock &operator=(const OrderRecordLock &) = delete;

    // Takes the order's hold (kept without a gap when this object holds that order already),
    // releasing any other hold of this object first. Error 3260 when
    // another copy holds the order; a lock file that cannot be made is a file error.
    void acquire(const QString &dataPath, qint64 orderNumber);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    qint64 orderNumber() const { return m_order; }

    static QString lockPath(const QString &dataPath, qint64 orderNumber);
    static QString lockedText(qint64 orderNumber);

private:
    int m_fd = -1;
    qint64 m_order = 0;
    QString m_path;
};

} // namespace tarvonel
