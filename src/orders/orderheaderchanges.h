#pragma once

#include "orders/openorder.h"

#include <QString>
#include <optional>

namespace tarvonel {

// The fields of the open order's header that the salesperson edits while the order is open: the
// picklist message, the truck and the stop. Edits are kept here until commit() stores them
// through the open order, which announces the changed header.
class OrderHeaderChanges {
public:
    explicit OrderHeaderChanges(OpenOrder &order) : m_order(order) {}

    // As the boxes show them, with the edits kept here: a Null text as one space; a Null stop as 0.
    QString message() const;
    QString truck() const;
    QString stop() const;

    // The message without leading and trailing blanks.
    void setMessage(const QString &text);
    // The truck without leading and trailing blanks; the stop as stopNumber() of its text (an
    // error, with nothing kept, when that is not a stop).
    void setTruckStop(const QString &truck, const QString &stop);
    // Stores the header row with the edits and whatever else is pending in it, and holds it in
    // edit again; after a failure the row is still in edit with the change pending.
    void commit();

    // The whole number at or below the text (4.7 gives 4), an empty text 0; nothing for text
    // that is not a number or a number too large for a stop (it stays as typed, and OK refuses it).
    static std::optional<qint16> stopNumber(const QString &text);
    static const QString InvalidStopText;

private:
    OpenOrder &m_order;
    OpenOrder::HeaderEdit m_edit;
};

} // namespace tarvonel
