// A report's selection as the rows its query reads: conditions bound as values, flags stored
// either way, and names outside the report's tables refused.
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/reports/reportselection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

// Each test gets a new database with four orders for two customers, their flag stored as 0, -1, 1
// and 0; the doubled quote in the SQL stores a name with an apostrophe.
class ReportSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_db = db::Database::create(m_temp.filePath("selection.mdb"));
        m_db.executeScript(R"sql(
            CREATE TABLE Order_Header (Order_Number LONG, C_Number LONG, Wand_Order BIT);
            CREATE TABLE Customer (C_Number LONG, C_Name TEXT(30));
            INSERT INTO Customer VALUES (7, 'O''Brien'), (8, 'Acme');
            INSERT INTO Order_Header VALUES (1, 7, 0), (2, 8, -1), (3, 7, 1), (4, 8, 0);
        )sql");
    }

    // Runs a fixed join through the selection: %1 marks where its condition goes, and the two
    // table names are the only ones it may use; returns the order numbers in order.
    QList<int> orders(const ReportSelection &selection)
    {
        db::Recordset rows = selection.open(m_db,
                                            "SELECT Order_Header.Order_Number FROM Order_Header INNER JOIN Customer "
                                            "ON Order_Header.C_Number = Customer.C_Number%1 "
                                            "ORDER BY Order_Header.Order_Number",
                                            {"Order_Header", "Customer"});
        QList<int> numbers;
        for (; !rows.eof(); rows.moveNext())
            numbers << rows.value(0).toInt();
        return numbers;
    }

    QTemporaryDir m_temp;
    db::Database m_db;
};

TEST_F(ReportSelectionTest, ReadsTheSelectedRows)
{
    struct Case {
        ReportSelection selection;
        QList<int> expected;
    };
    // An empty selection reads every order; and_ adds a second condition, so of the unflagged
    // orders 1 and 4 only 4, of customer 8, remains.
    const Case cases[] = {
        {ReportSelection(), {1, 2, 3, 4}},
        {ReportSelection("Order_Header", "Order_Number", 3), {3}},
        {ReportSelection("Customer", "C_Name", "O'Brien"), {1, 3}},
        // A flag stored as -1 or 1 is True alike.
        {ReportSelection("Order_Header", "Wand_Order", true), {2, 3}},
        {ReportSelection("Order_Header", "Wand_Order", false).and_("Customer", "C_Number", 8), {4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orders(c.selection), c.expected) << c.selection.text().toStdString();
}

// Each pair names a table outside the report or a field that is not a plain name, and opening must
// throw AppError; the table must still exist afterwards.
TEST_F(ReportSelectionTest, RefusesNamesOutsideTheReport)
{
    for (const auto &[table, field] : {std::pair{"Invoices", "Invoice_Total"}, std::pair{"Order_Header", "x; DROP"},
                                       std::pair{"Customer", "C_Name = C_Name OR 1"}}) {
        EXPECT_THROW(orders(ReportSelection(table, field, 1)), AppError) << table << " " << field;
    }
    EXPECT_TRUE(m_db.hasTable("Order_Header"));
}

} // namespace
