#pragma once

#include <QString>
#include <QtGlobal>

namespace tarvonel {

namespace db {
class Database;
}
class ItemSource;
struct SharedState;

// Finds the item typed or scanned on the input line: by item number, by UPC, by case and retail
// UPC, or as an alternate code. A find leaves the item source on the item; every typed value is
// bound, never pasted into a statement.
class ItemFinder {
public:
    enum class Result { Found, NonNumeric, ZeroEntry, NotFound };

    // What the alternate-code lookup decided for a text.
    struct Alternate {
        enum class Kind {
            Found,       // an active item has the code (or the number): itemNumber
            Description, // go to the description lookup
            Upc,         // a long number: look it up as a UPC
        };
        Kind kind = Kind::Description;
        qint64 itemNumber = 0;
    };

    ItemFinder(db::Database &db, ItemSource &items, const SharedState &state);

    // The lookup of the item box's text: up to 6 characters an item number (a fraction rounds half
    // to even) and then a UPC; 7 or more a UPC cut by the scanner rule; then, with their options,
    // the case UPC and the retail UPC.
    Result getItem(const QString &typed);
    // The alternate-code lookup of a trimmed text: an active item whose AltDesc is the text (and
    // whose vendor_itemnumber is not 99), else a number of at most 6 characters as an item number.
    Alternate altItem(const QString &text);

    // A scanned code of more than 10 characters by the check-digit mode: 0 keeps the last 10, 1
    // drops the check digit and keeps the last 10 of the rest, any other mode keeps the whole code.
    static QString scannerCut(const QString &code, int checkDigitMode);

    // The messages of the lookup and their titles.
    static const QString NotValidText;
    static const QString NonNumericTitle;
    static const QString ZeroEntryTitle;
    static const QString NotFoundText;
    static const QString NotFoundTitle;

private:
    bool findCode(const QString &field, const QString &code);

    db::Database &m_db;
    ItemSource &m_items;
    const SharedState &m_state;
};

} // namespace tarvonel
