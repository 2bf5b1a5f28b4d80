// Temporary customers becoming host customers.
#include "exchange/routecustomerphase.h"
#include "exchange/routeuploadsession.h"
#include "routeuploadfixture.h"

namespace tarvonel::test {
namespace {

class RouteCustomerPhaseTest : public RouteUploadFixture {
protected:
    // Runs the phase on the fixture's files; returns the host numbers of the customers created.
    QList<int> runPhase()
    {
        // The host is opened exclusively with the local file attached as "local", so the phase
        // reaches both through one connection.
        db::Database db = db::Database::open(folders.hostDatabasePath(), db::Database::Mode::Exclusive);
        db.attach(folders.localDatabasePath(), "local");
        RouteUploadSession session(db, state, prompts, clock, progress);
        RouteCustomerPhase::run(session);
        QList<int> created;
        // Customers beyond the host's first three rowids, in insertion order, are the ones the
        // phase created.
        for (const QVariantMap &row : rows(db, "SELECT C_Number FROM main.Customer WHERE rowid > 3 ORDER BY rowid"))
            created << row.value("c_number").toInt();
        return created;
    }
    // A `c_retailcode` of 0 marks a temporary customer with no host number yet.
    void addTemporary(int number, const QVariant &memo, int retailCode = 0)
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        insertRow(local, "Customer",
                  {{"C_Number", number}, {"C_Name", "TEMP"}, {"C_Memo", memo}, {"c_retailcode", retailCode}});
    }
    void setHostHighest(int number)
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // Renumbers the host's customer 4200, so the highest number becomes `number`.
        host.execute("UPDATE Customer SET C_Number = ? WHERE C_Number = 4200", {number});
    }
    QString hostMemo(int number)
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        return host.scalar("SELECT C_Memo FROM Customer WHERE C_Number = ?", {number}).toString();
    }
};

TEST_F(RouteCustomerPhaseTest, BelowTheStartNumberTheFirstGetsTheStartNumber)
{
    // A memo of only spaces is added as well. The fixture's temporary 9000001 takes 5000 and this
    // one 5001.
    addTemporary(9000002, "   ");
    EXPECT_EQ(runPhase(), QList<int>({5000, 5001}));
    EXPECT_EQ(hostMemo(5001), "REMOTE CUSTOMER ADD: 03/15/2024\r\nSaleman/Route: 7\r\nTemp Number Was: 9000002");
    db::Database local = db::Database::open(folders.localDatabasePath());
    // The new host number is written back to the temporary customer's `c_retailcode`.
    EXPECT_EQ(local.scalar("SELECT c_retailcode FROM Customer WHERE C_Number = 9000002").toInt(), 5001);
}

TEST_F(RouteCustomerPhaseTest, AboveTheStartNumberTheNumbersFollowTheHighest)
{
    setHostHighest(6000);
    addTemporary(9000002, QVariant());
    // The highest host number is 6000, so the two temporary customers get 6001 and 6002.
    EXPECT_EQ(runPhase(), QList<int>({6001, 6002}));
}

TEST_F(RouteCustomerPhaseTest, AnEmptyHostStartsAtTheStartNumberEvenWhenItIsZero)
{
    {
        db::Database host = db::Database::open(folders.hostDatabasePath());
        host.execute("DELETE FROM Customer");
    }
    state.options.customerStartNumber = 0;
    db::Database db = db::Database::open(folders.hostDatabasePath(), db::Database::Mode::Exclusive);
    db.attach(folders.localDatabasePath(), "local");
    RouteUploadSession session(db, state, prompts, clock, progress);
    RouteCustomerPhase::run(session);
    // The only host customer left is the new one, numbered 0.
    EXPECT_EQ(db.scalar("SELECT group_concat(C_Number) FROM main.Customer").toString(), "0");
}

TEST_F(RouteCustomerPhaseTest, AnOutOfRangeSalespersonIsOneOnTheHostButNamedInTheMemo)
{
    for (int salesman : {0, 31}) {
        state.salesmanNumber = salesman;
        {
            db::Database local = db::Database::open(folders.localDatabasePath());
            // Each round clears the earlier round's number and deletes the host customers it
            // created, so 5000 is issued again.
            local.execute("UPDATE Customer SET c_retailcode = 0 WHERE C_Number = 9000001");
            db::Database host = db::Database::open(folders.hostDatabasePath());
            host.execute("DELETE FROM Customer WHERE C_Number >= 5000");
        }
        EXPECT_EQ(runPhase(), QList<int>({5000}));
        db::Database host = db::Database::open(folders.hostDatabasePath());
        // Both salesperson 0 and 31 are stored as 1, while the memo keeps the number given.
        EXPECT_EQ(host.scalar("SELECT C_Salesman FROM Customer WHERE C_Number = 5000").toInt(), 1);
        EXPECT_TRUE(hostMemo(5000).contains("\r\nSaleman/Route: " + QString::number(salesman) + "\r\n"));
    }
}

TEST_F(RouteCustomerPhaseTest, ACustomerAlreadyCreatedIsNotCreatedAgainAndItsNumbersTranslate)
{
    addTemporary(1500000, QVariant(), 0); // not created (not above 9000000), yet translated
    {
        db::Database local = db::Database::open(folders.localDatabasePath());
        // 9000001 already has host number 41200, so nothing is created.
        local.execute("UPDATE Customer SET c_retailcode = 41200 WHERE C_Number = 9000001");
    }
    EXPECT_EQ(runPhase(), QList<int>());
    db::Database db = db::Database::open(folders.hostDatabasePath());
    db.attach(folders.localDatabasePath(), "local");
    RouteUploadSession session(db, state, prompts, clock, progress);
    // A session over a shared, non-exclusive connection is enough to look up numbers.
    EXPECT_EQ(session.hostCustomerNumber(9000001), 41200);
    EXPECT_EQ(session.hostCustomerNumber(999999), 999999);
    // 1500000 has no host number: the lookup returns 0 without a prompt.
    EXPECT_EQ(session.hostCustomerNumber(1500000), 0);
    EXPECT_TRUE(prompts.shown.empty());
    // A temporary number with no local row gives 0 and an error prompt.
    EXPECT_EQ(session.hostCustomerNumber(9000099), 0);
    EXPECT_EQ(prompts.titles(), QStringList({"New Customer Error"}));
    EXPECT_EQ(prompts.texts(), QStringList({"Error: New Customer Assignment.  New number set to zero."}));
    EXPECT_EQ(session.getStatementAccount(101), 1500);
    EXPECT_EQ(session.getStatementAccount(102), 0);
    // Invoice 77 gives 0 and its own error prompt.
    EXPECT_EQ(session.getNewInvoiceNumber(77), 0);
    EXPECT_EQ(prompts.titles().last(), "New Invoice Error");
    EXPECT_EQ(prompts.texts().last(), "Error: New Invoice Number Assignment.  New number set to zero.");
}

} // namespace
} // namespace tarvonel::test
