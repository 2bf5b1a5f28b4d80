#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace tarvonel {

struct Options;

// How the update's scope prompt opens, from the options and the salesperson: whether "All
// Customers" starts checked, whether the salesperson is held to their own customers, and the
// default since-date; and how its date box is read.
struct UpdateScopeDefaults {
    bool allCustomersChecked = false; // Check2 preset
    bool restricted = false;          // Frame2 shown; Check2 cleared and hidden
    QString sinceText;                // Text1, mm/dd/yyyy

    static UpdateScopeDefaults forSalesperson(const Options &options, qint32 salesmanNumber, const QDate &today);

    // Label3 of the restricted frame: the number in two digits, " : " and the trimmed
    // description, or " : Invalid Salesperson" when the salesperson has no row (null description).
    static QString salespersonCaption(qint32 salesmanNumber, const std::optional<QVariant> &description);
    // The same, with the description read from the local Salesman table.
    static QString salespersonCaption(const QString &localDatabasePath, qint32 salesmanNumber);

    // The date typed in the box: month/day/year with a two- or four-digit year (two digits:
    // 30 to 99 are 19xx, else 20xx), separated by "/", "-" or "."; or year-month-day.
    static std::optional<QDate> parseDate(const QString &text);
};

} // namespace tarvonel
