#pragma once

#include <QStringList>

namespace tarvonel {

namespace db {
class Database;
}

// Every price class of the local data database as the price adjustments window lists them beside
// a customer's rules: "NNN: description", in class order.
class PriceClassList {
public:
    static QStringList read(db::Database &db);
};

} // namespace tarvonel
