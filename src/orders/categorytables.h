#pragma once

#include <QString>
#include <array>

namespace tarvonel {

namespace db {
class Database;
}

// The category items, category tax rates and default tax rate of the program: loaded each time
// the order screen opens and kept for the rest of the run (a category whose rate is 0 keeps the
// rate an earlier load stored).
struct CategoryTables {
    static constexpr int Size = 13; // indexes 0 to 12; 1 to 12 are the sales categories

    // Per sales category, the item whose size, description and price are typed in at entry; 0 none.
    std::array<qint32, Size> categoryItems{};
    // Per sales category, the sales-tax rate used for its taxable lines instead of the order's.
    std::array<double, Size> categoryTaxRates{};
    // The rate of tax code 1: the rate of a taxable line when neither category nor order has one.
    double defaultTaxRate = 0.0;

    // Sets every category item to 0 and, when the data folder holds "tmpitems.txt", reads it:
    // each entry of 3 to 8 characters whose first two characters are a category from 1 to 12 and
    // whose rest is a number names that category's item; other entries are skipped.
    void loadItemList(const QString &dataPath);
    // The category item an entry of the item list names: true with category and item filled in.
    static bool parseItemEntry(const QString &entry, int &category, qint32 &item);
    // Stores the non-zero rates of Sales_Categories at their category; other entries stay.
    // A category outside 0 to 12 has no place in the table and is skipped.
    void loadTaxRates(db::Database &db);
    // True when the item is one of the category items of categories 1 to 12.
    bool isCategoryItem(qint64 item) const;
};

} // namespace tarvonel
