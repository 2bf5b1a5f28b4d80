#pragma once

#include "platform/db/database.h"
#include "pricing/pricingcustomer.h"
#include "pricing/pricingitem.h"
#include "support/fixtures.h"

#include <QVariantMap>
#include <ostream>

namespace tarvonel {
// Money in failure messages as decimal text.
inline void PrintTo(const Currency &value, std::ostream *os)
{
    *os << value.toString(4).toStdString();
}
inline void PrintTo(const ExactNumber &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}
} // namespace tarvonel

namespace tarvonel::test {

// A local data database brought up to date by the start-up upgrade, with the required rows, one
// item (100, "Snuff Tin") and one customer (500) whose fields a test can change.
class PricingFixture {
public:
    static constexpr qint64 Item = 100;
    static constexpr qint64 Customer = 500;

    PricingFixture();

    db::Database &db() { return m_db; }
    void addItem(const QVariantMap &changes = {});
    void addCustomer(const QVariantMap &changes = {});
    void add(const QString &table, const QVariantMap &values) { insertRow(m_db, table, values); }

    PricingItem item(qint64 number = Item);
    PricingCustomer customer(qint64 number = Customer);

private:
    FixtureFolders m_folders;
    db::Database m_db;
};

// The default row with the changes laid over it.
QVariantMap overlaid(QVariantMap row, const QVariantMap &changes);

} // namespace tarvonel::test
