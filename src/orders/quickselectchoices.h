#pragma once

#include "orders/quickselection.h"

#include <QList>
#include <QString>

namespace tarvonel {

namespace db {
class Database;
}

// The three lists of the record selection, each with the number every entry stands for: the
// sales categories ("All Sales Categories", then "NN : description"), the price classes ("All
// Price Classes", then "NNN : description") and the vendors ("All Vendors", then
// "description : NNNNN"), and the selection a choice of entries makes.
class QuickSelectChoices {
public:
    struct Entry {
        QString text;
        qint32 number = 0; // the category, class or vendor; unused for the "All" entries
    };

    // Reads the lists from the local data database.
    void load(db::Database &db);

    const QList<Entry> &categories() const { return m_categories; }
    const QList<Entry> &classes() const { return m_classes; }
    const QList<Entry> &vendors() const { return m_vendors; }

    // The selection for the entries at these positions. Position 0 is "All": categories 1 to
    // 12, classes 1 to 999, every vendor (-1). Any other entry selects the number it shows,
    // whatever its position in the list. onlyWithHistory counts only with showHistory.
    QuickSelection selection(int category, int priceClass, int vendor, bool showHistory, bool onlyWithHistory) const;

private:
    QList<Entry> m_categories;
    QList<Entry> m_classes;
    QList<Entry> m_vendors;
};

} // namespace tarvonel
