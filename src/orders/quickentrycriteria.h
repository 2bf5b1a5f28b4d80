#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace tarvonel {

// The selection of items a quick-entry grid lists: a sales-category range, an optional
// price-class range, an optional vendor and, for the history-only lists, the customer whose
// purchases the items must be among.
struct QuickEntryCriteria {
    qint32 catLow = 1;
    qint32 catHigh = 12;
    std::optional<qint32> classLow; // no class range when not set
    std::optional<qint32> classHigh;
    qint32 vendor = -1; // -1: every vendor
    std::optional<qint32> historyCustomer;

    // Quick Item Entry: the chosen classes, categories and vendor.
    static QuickEntryCriteria selection(qint32 classLow, qint32 classHigh, qint32 catLow, qint32 catHigh,
                                        qint32 vendor);
    // History only: categories 1 to 12 of every class and vendor.
    static QuickEntryCriteria historyOnly();

    // " WHERE ..." on Inventory's fields (qualified with "Inventory."), every number a "?" whose
    // value is appended to params in order.
    QString whereClause(QVariantList &params) const;
};

} // namespace tarvonel
