#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace tarvonel {

namespace db {
class Database;
}

// Which of the product list's twelve columns show: the distributor's column mask (from
// Settings.Text06), point-of-sale mode and whether the salesperson may see costs.
class ProductListColumns {
public:
    enum Column {
        ItemNumber,
        Description,
        Size,
        Pack,
        Price1,
        Price2,
        Price3,
        Price4,
        BaseCost,
        NetCost,
        Retail1,
        CalcPrice,
        Count
    };
    using Visible = std::array<bool, Count>;

    // The mask in a Text06 value: its characters from the 22nd on when it is longer than 21
    // characters, else "00" (Null counts as "").
    static QString maskOf(const QVariant &text06);
    // The mask of the first Settings row ("00" when there is none).
    static QString readMask(db::Database &db);

    // Point-of-sale mode shows only item number, description, size and pack. Otherwise a mask of
    // more than 11 characters hides column i where its character i + 1 is "0" (its first 12
    // characters count; a shorter mask changes nothing). Without viewCost both cost columns are
    // hidden. Nothing ever shows a column another rule hid.
    static Visible visible(const QString &mask, bool posMode, bool viewCost);
};

} // namespace tarvonel
