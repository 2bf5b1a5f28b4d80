// Reading a prepared query by field name: names found once without regard to case, a missing
// one an error on the first row only, and the one-table form selecting only the named fields.
#include "platform/db/namedcolumns.h"
#include "support/errorof.h"
#include "support/scratchdatabase.h"

namespace tarvonel::test {
namespace {

class NamedColumnsTest : public ScratchDatabaseTest {
protected:
    void SetUp() override
    {
        createDatabase("CREATE TABLE Lines (Order_Number LONG, Item_Number LONG, Price CURRENCY, Memo TEXT);"
                       "INSERT INTO Lines VALUES (1, 1001, 2.5, 'a'), (1, 1002, 3.25, 'b'), (2, 1003, 1, 'c');");
    }

    // The rows of order 1 as "item price" pairs, read by names given in another letter case.
    static QStringList read(db::NamedColumns &lines)
    {
        QStringList rows;
        lines.bind({1});
        while (lines.step())
            rows << lines.value(0).toString() + " " + lines.value(1).toString();
        return rows;
    }
};

TEST_F(NamedColumnsTest, ReadsTheNamedFieldsOfEachRowWhicheverWayTheQueryIsGiven)
{
    const QStringList names = {"ITEM_NUMBER", "price"};
    db::NamedColumns query(m_db, "SELECT * FROM main.Lines WHERE Order_Number = ? ORDER BY rowid", names);
    db::NamedColumns table(m_db, "main", "lines", names, "WHERE Order_Number = ? ORDER BY rowid");
    for (db::NamedColumns *lines : {&query, &table}) {
        EXPECT_EQ(read(*lines), QStringList({"1001 2.5", "1002 3.25"}));
        EXPECT_EQ(lines->declaredType(1), "CURRENCY");
        EXPECT_EQ(read(*lines), QStringList({"1001 2.5", "1002 3.25"})); // bound again, read again
    }
}

TEST_F(NamedColumnsTest, AMissingFieldIsItemNotFoundOnTheFirstRowOnly)
{
    const QStringList names = {"Item_Number", "OffInvoice_Amount"};
    db::NamedColumns query(m_db, "SELECT * FROM main.Lines WHERE Order_Number = ?", names);
    db::NamedColumns table(m_db, "main", "Lines", names, "WHERE Order_Number = ?");
    for (db::NamedColumns *lines : {&query, &table}) {
        lines->bind({3});
        EXPECT_EQ(errorOf([&] { EXPECT_FALSE(lines->step()); }), 0);
        lines->bind({1});
        EXPECT_EQ(errorOf([&] { lines->step(); }), AppError::ItemNotFound);
    }
}

} // namespace
} // namespace tarvonel::test
