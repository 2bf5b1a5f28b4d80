#pragma once

#include <QString>
#include <optional>

namespace tarvonel {

namespace db {
class Recordset;
}

// The fields of the open order's header that the salesperson edits while the order is open: the
// picklist message, the truck and the stop. They go into the header row's pending edit, which
// commit() stores and opens again, so the row stays held in edit.
class OrderHeaderChanges {
public:
    explicit OrderHeaderChanges(db::Recordset &header) : m_header(header) {}

    // As the boxes show them: a Null text as one space; a Null stop as 0.
    QString message() const;
    QString truck() const;
    QString stop() const;

    // The message without leading and trailing blanks.
    void setMessage(const QString &text);
    // The truck without leading and trailing blanks; the stop as stopNumber() of its text (an
    // error when that is not a stop).
    void setTruckStop(const QString &truck, const QString &stop);
    // Stores the pending edit and puts the row back into edit; after a failure the row is still
    // in edit with the change pending.
    void commit();

    // The whole number at or below the text (4.7 gives 4), an empty text 0; nothing for text
    // that is not a number or a number too large for a stop (it stays as typed, and OK refuses it).
    static std::optional<qint16> stopNumber(const QString &text);
    static const QString InvalidStopText;

private:
    void ensureEditing();

    db::Recordset &m_header;
};

} // namespace tarvonel
