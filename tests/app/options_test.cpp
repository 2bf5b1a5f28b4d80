/*
 * Tests OptionsLoader, which fills the options and FTP fields of SharedState from defaults, from
 * remote_options.txt in the data folder and from the Options_Other table of the local database.
 * The fixture makes a temporary data folder with a local database holding Options_Other and an
 * Order_Detail table whose column names the sort-order cases use. startUp runs FTP defaults,
 * defaults, the file and then the table, while reload runs only the file and table loaders. The
 * tests therefore show both what a load sets and what a later load can undo. Parameterised cases
 * each write a file and table rows, run startUp and check the resulting state.
 */
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "shared/localupgrade.h"
#include "shared/optionsloader.h"
#include "shared/sharedstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using db::Database;
using db::FieldDef;
using db::FieldType;

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed temporary directory stops the test before any path is built on it.
        ASSERT_TRUE(m_dir.isValid());
        m_state.dataPath = m_dir.path() + "/";
        m_state.localDatabasePath = m_state.dataPath + "morvex_remote.mdb";
        // The prefix "#" is what the loader puts in front of the FTP user to build a password, as
        // in "#Route7". The installation's alternate site is the default the state keeps when
        // nothing overrides it.
        m_state.installation.ftpPasswordPrefix = "#";
        m_state.installation.altFtpSite = "ftp-emergency.example.net";
        Database db = Database::create(m_state.localDatabasePath);
        db.createTable("Options_Other", LocalUpgrade::optionsOtherFields());
        db.createTable("Order_Detail",
                       {FieldDef{"Order_Number", FieldType::Long, 0, 0}, FieldDef{"Line_Number", FieldType::Long, 0, 0},
                        FieldDef{"Item_Number", FieldType::Text, 20, {}},
                        FieldDef{"Sales_Category", FieldType::Long, 0, 0},
                        FieldDef{"Description", FieldType::Text, 50, {}}});
    }

    void writeFile(const QByteArray &text)
    {
        // Truncate lets a shorter text, including an empty one, fully replace what an earlier call
        // wrote.
        QFile f(m_state.dataPath + "remote_options.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Rows are cleared and inserted in the given order, which matters where one row depends on
    // another, as with 1101 and 1102. Description is only a filler value.
    void setRows(const std::vector<std::pair<int, QVariant>> &rows)
    {
        Database db = Database::open(m_state.localDatabasePath);
        db.execute("DELETE FROM Options_Other");
        for (const auto &[id, value] : rows)
            db.execute("INSERT INTO Options_Other (ID_Number, Description, Option_Value) VALUES (?, 'x', ?)",
                       {id, value});
    }

    // What start-up does: defaults, the file, then the table.
    void startUp()
    {
        // Defaults come before both loaders, so the file and then the table can only overwrite
        // them, and the table is applied last.
        OptionsLoader loader(m_state);
        loader.setFtpDefaults();
        loader.setDefaults();
        loader.loadOptions();
        loader.loadOptionsDB();
    }

    // What the update from the host does: both loaders again, without defaults.
    void reload()
    {
        // Without setDefaults, anything startUp set stays unless a loader changes it.
        OptionsLoader loader(m_state);
        loader.loadOptions();
        loader.loadOptionsDB();
    }

    QTemporaryDir m_dir;
    SharedState m_state;
};

TEST_F(OptionsTest, NoFileAndEmptyTableKeepEveryDefault)
{
    // Values left from an earlier run must be reset by startUp's defaults.
    m_state.options.allowFree = true; // whatever a run held before
    m_state.ftpSite = "old";
    startUp();
    EXPECT_EQ(m_state.options, Options());
    EXPECT_TRUE(m_state.options.hostOverride[1] && m_state.options.hostOverride[12]);
    EXPECT_EQ(m_state.options.historyDays, 60);
    EXPECT_EQ(m_state.options.priceQuoteReport, "priceQuote");
    EXPECT_EQ(m_state.options.salesmanLoadFlags, QString(30, '1'));
    EXPECT_EQ(m_state.ftpSite, "");
    EXPECT_EQ(m_state.ftpUser, "");
    EXPECT_EQ(m_state.ftpPassword, "");
    EXPECT_EQ(m_state.altFtpSite, "ftp-emergency.example.net");
    EXPECT_FALSE(m_state.ftpDefaultSend);
    // loadOptions reports false when there is no options file.
    EXPECT_FALSE(OptionsLoader(m_state).loadOptions());
}

// One parameterised case: the file text, the table rows and a check run on the state after
// startUp.
struct Case {
    const char *name;
    QByteArray file;                            // remote_options.txt ("" = none)
    std::vector<std::pair<int, QVariant>> rows; // Options_Other in stored order
    // Receives the whole state, so cases can check FTP fields as well as options.
    std::function<void(const SharedState &)> check;
};

class OptionsCases : public OptionsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OptionsCases, Apply)
{
    const Case &c = GetParam();
    // An empty file field means no file is written, so these cases never cover an empty but
    // present file.
    if (!c.file.isEmpty())
        writeFile(c.file);
    setRows(c.rows);
    startUp();
    c.check(m_state);
}

// A null QVariant, used to store NULL in Option_Value.
const QVariant Null;

INSTANTIATE_TEST_SUITE_P(
    File, OptionsCases,
    ::testing::Values(
        Case{"FlagFirstCharacterAnyCase",
             "ALLOWFREE=yes\r\n",
             {},
             [](const SharedState &s) { EXPECT_TRUE(s.options.allowFree); }},
        Case{"FlagWholeWordYesCounts",
             "ALLOWFREE=YES\r\n",
             {},
             [](const SharedState &s) { EXPECT_TRUE(s.options.allowFree); }},
        Case{"KeyWithNothingAfterIt",
             "ALLOWFREE=\r\nVIEWCOST=\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options, Options()); }},
        Case{"LeadingBlanksAndLowerCaseKey",
             "   viewcost=no\r\n",
             {},
             [](const SharedState &s) { EXPECT_FALSE(s.options.viewCost); }},
        Case{"QuotedItem",
             "\"ALLOWCREDITS=Y, really\"\r\n",
             {},
             [](const SharedState &s) { EXPECT_TRUE(s.options.allowCredits); }},
        Case{"SeveralItemsOnOneLine",
             "VIEWPROFIT=Y,ALLOW<BASECOST=N,HOSTOVERRIDE05=N\n\nROUNDUP=Y",
             {},
             [](const SharedState &s) {
                 // Blank lines are skipped and several comma-separated items share a line.
                 // HOSTOVERRIDE05 changes only index 5, so index 4 keeps its default of true.
                 EXPECT_TRUE(s.options.viewProfit);
                 EXPECT_FALSE(s.options.allowBelowCost);
                 EXPECT_FALSE(s.options.hostOverride[5]);
                 EXPECT_TRUE(s.options.hostOverride[4]);
                 EXPECT_TRUE(s.options.roundUp);
             }},
        Case{"SortOrderCutAtTheComma",
             "ORDERCREATIONSORTBY=Sales_Category, Description\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options.orderCreationSortBy, "Sales_Category"); }},
        Case{"SortOrderWithDirection",
             "ORDERCREATIONSORTBY=line_number DESC\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options.orderCreationSortBy, "line_number DESC"); }},
        Case{"SortOrderThatIsNoColumnListIsRefused",
             "ORDERCREATIONSORTBY=Item_Number; DROP TABLE Order_Detail\r\nORDERCREATIONSORTBY=(SELECT 1)\r\n"
             "ORDERCREATIONSORTBY=Unknown_Field\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options.orderCreationSortBy, ""); }},
        Case{"HostOverride01BothWays",
             "HOSTOVERRIDE01*=N\r\n",
             {},
             [](const SharedState &s) { EXPECT_FALSE(s.options.hostOverride[1]); }},
        Case{"QuickSort",
             "QUICKSORTDEFAULT=sort\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options.quickSortDefault, "S"); }},
        Case{"CustomerStartNumber",
             "CUSTOMERSTARTNUMBER= 9000001 \r\nALLOWCREDITS=Y\r\n",
             {},
             [](const SharedState &s) {
                 // Blanks around the number are accepted; the ALLOWCREDITS on the next line still
                 // applies.
                 EXPECT_EQ(s.options.customerStartNumber, 9000001);
                 EXPECT_TRUE(s.options.allowCredits);
             }},
        Case{"CustomerStartNumberNotNumericOrTooLarge",
             "CUSTOMERSTARTNUMBER=abc\r\nCUSTOMERSTARTNUMBER=99999999999\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options.customerStartNumber, 0); }},
        Case{"FtpUserBuildsThePassword",
             "FTPSITE=Ftp.Example.com\r\nFTPUSER=Route7\r\n",
             {},
             [](const SharedState &s) {
                 // The site and user keep their case, and the password is the installation prefix
                 // plus the user: "#" + "Route7" gives "#Route7".
                 EXPECT_EQ(s.ftpSite, "Ftp.Example.com");
                 EXPECT_EQ(s.ftpUser, "Route7");
                 EXPECT_EQ(s.ftpPassword, "#Route7");
             }},
        Case{"RouteDelivery",
             "ROUTEDELIVERY=Y\r\nSALESMANINVENTORY=Y\r\n",
             {},
             [](const SharedState &s) {
                 // Route delivery and salesman inventory are separate flags, set here from
                 // separate keys.
                 EXPECT_TRUE(s.options.routeMode);
                 EXPECT_TRUE(s.options.salesmanInventory);
             }},
        Case{"KeysWithoutEffect",
             "INVOICENAME=inv2.rpt\r\nOTPDISPLAY=Y\r\nNOSUCHKEY=1\r\n",
             {},
             [](const SharedState &s) { EXPECT_EQ(s.options, Options()); }}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsCases,
    ::testing::Values(
        Case{"Row1001OnlyStarNClears",
             "",
             {{1001, "N"}, {1002, "N"}},
             [](const SharedState &s) {
                 // On row 1001 a plain "N" leaves hostOverride[1] set; only "*N", in any case,
                 // clears it. Row 1002 clears hostOverride[2] with a plain "N".
                 EXPECT_TRUE(s.options.hostOverride[1]);
                 EXPECT_FALSE(s.options.hostOverride[2]);
             }},
        Case{"Row1001StarN", "", {{1001, "*n"}}, [](const SharedState &s) { EXPECT_FALSE(s.options.hostOverride[1]); }},
        Case{"WholeValueOnly",
             "",
             {{1013, "YES"}, {1000, "y"}},
             [](const SharedState &s) {
                 // Table values must match as a whole, so "YES" on row 1013 leaves allowFree off,
                 // while "y" on row 1000 sets allowCredits; in the file, "YES" counts.
                 EXPECT_FALSE(s.options.allowFree);
                 EXPECT_TRUE(s.options.allowCredits);
             }},
        Case{"SortOrderUpperCasedCommaKept",
             "",
             {{1024, "  sales_category, description "}},
             [](const SharedState &s) { EXPECT_EQ(s.options.orderCreationSortBy, "SALES_CATEGORY, DESCRIPTION"); }},
        Case{"SortOrderRefused",
             "",
             {{1024, "Item_Number; DELETE FROM Order_Detail"}},
             [](const SharedState &s) { EXPECT_EQ(s.options.orderCreationSortBy, ""); }},
        Case{"PriceQuoteReport",
             "",
             {{1041, "Quote2.rpt"}},
             [](const SharedState &s) { EXPECT_EQ(s.options.priceQuoteReport, "QUOTE2"); }},
        Case{"BlankPriceQuoteReport",
             "",
             {{1041, "   "}},
             [](const SharedState &s) { EXPECT_EQ(s.options.priceQuoteReport, "priceQuote"); }},
        Case{"LoadFlags29Ignored",
             "",
             {{1048, QString(29, '0')}},
             [](const SharedState &s) { EXPECT_EQ(s.options.salesmanLoadFlags, QString(30, '1')); }},
        Case{"LoadFlags35Cut",
             "",
             {{1048, QString(30, '0') + "11111"}},
             [](const SharedState &s) { EXPECT_EQ(s.options.salesmanLoadFlags, QString(30, '0')); }},
        Case{"SettingsPassword",
             "",
             {{1049, " secret99 "}},
             [](const SharedState &s) { EXPECT_EQ(s.options.settingsPassword, "SECRE"); }},
        Case{"PasswordFrom1102After1101",
             "",
             {{1101, "Route7"}, {1102, "Pw-Stored"}},
             [](const SharedState &s) {
                 // Row 1102 after row 1101 keeps the stored password. When 1101 comes later, as in
                 // the next case, the password is rebuilt as "#Route7".
                 EXPECT_EQ(s.ftpUser, "Route7");
                 EXPECT_EQ(s.ftpPassword, "Pw-Stored");
             }},
        Case{"PasswordBuiltWhen1101Later",
             "",
             {{1102, "Pw-Stored"}, {1101, "Route7"}},
             [](const SharedState &s) { EXPECT_EQ(s.ftpPassword, "#Route7"); }},
        Case{"FtpDefaultSendLowerCase",
             "",
             {{1103, "y"}},
             [](const SharedState &s) {
                 // Row 1103 turns on both the default FTP send and the send override.
                 EXPECT_TRUE(s.ftpDefaultSend);
                 EXPECT_TRUE(s.options.sendOverride);
             }},
        Case{"TextRowsKeepTheirCase",
             "",
             {{1100, "Ftp.Example.com"}, {1130, "Alt.Example.com"}},
             [](const SharedState &s) {
                 // These text rows keep their case, unlike the sort order, which row 1024
                 // uppercases.
                 EXPECT_EQ(s.ftpSite, "Ftp.Example.com");
                 EXPECT_EQ(s.altFtpSite, "Alt.Example.com");
             }},
        Case{"Numbers",
             "",
             {{1040, "90"}, {1033, "12.5"}, {213, "2"}},
             [](const SharedState &s) {
                 // "12.5" on row 1033 becomes 12; "90" on 1040 and "2" on 213 are taken as they
                 // stand.
                 EXPECT_EQ(s.options.historyDays, 90);
                 EXPECT_EQ(s.options.customerStartNumber, 12);
                 EXPECT_EQ(s.options.otpTaxMode, 2);
             }},
        Case{"NullAndMalformedRowsSkipped",
             "",
             {{1049, Null},
              {1100, Null},
              {1040, "abc"},
              {213, "70000"},
              {1033, "99999999999"},
              {1023, "S"},
              {5093, "Y"},
              {1021, "Y"}},
             [](const SharedState &s) {
                 // NULL values and numbers that do not parse or are out of range are skipped, so
                 // those fields keep their defaults. The valid rows mixed among them, 1023, 5093
                 // and 1021, still apply.
                 EXPECT_EQ(s.options.settingsPassword, "");
                 EXPECT_EQ(s.ftpSite, "");
                 EXPECT_EQ(s.options.historyDays, 60);
                 EXPECT_EQ(s.options.otpTaxMode, 0);
                 EXPECT_EQ(s.options.customerStartNumber, 0);
                 EXPECT_EQ(s.options.quickSortDefault, "S");
                 EXPECT_TRUE(s.options.useSalesTaxSelect);
                 EXPECT_TRUE(s.options.sendOverride);
             }},
        Case{"TableWinsOverFile",
             "FTPSITE=file.example.com\r\nORDERCREATIONSORTBY=Item_Number\r\nFTPUSER=fileuser\r\n",
             {{1100, "table.example.com"}, {1024, "line_number"}, {1101, "TableUser"}},
             [](const SharedState &s) {
                 // The table is read after the file, so its site, sort order and user replace the
                 // file's; the password is rebuilt from the table's user, giving "#TableUser".
                 EXPECT_EQ(s.ftpSite, "table.example.com");
                 EXPECT_EQ(s.options.orderCreationSortBy, "LINE_NUMBER");
                 EXPECT_EQ(s.ftpUser, "TableUser");
                 EXPECT_EQ(s.ftpPassword, "#TableUser");
             }},
        Case{"TableCannotClearWhatTheFileSet",
             "ALLOWFREE=Y\r\n",
             {{1013, "N"}},
             [](const SharedState &s) { EXPECT_TRUE(s.options.allowFree); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OptionsTest, AReloadMovesFlagsOnlyOneWayExceptHostOverride01)
{
    // The first load sets viewProfit from the file, clears viewCost and clears hostOverride[1].
    writeFile("VIEWPROFIT=Y\r\nVIEWCOST=N\r\nHOSTOVERRIDE01*=N\r\nROUTEDELIVERY=Y\r\n");
    setRows({{1016, "Y"}});
    startUp();
    EXPECT_TRUE(m_state.options.viewProfit);
    EXPECT_FALSE(m_state.options.viewCost);
    EXPECT_FALSE(m_state.options.hostOverride[1]);

    // The host now sends the opposite values; the table no longer has the row.
    writeFile("VIEWPROFIT=N\r\nVIEWCOST=Y\r\nHOSTOVERRIDE01*=Y\r\n");
    // Row 1016 now holds "N" and a new row 1017 is added, while the file sends the opposite
    // values.
    setRows({{1017, "Y"}, {1016, "N"}});
    reload();
    EXPECT_TRUE(m_state.options.viewProfit);      // default off: only set
    EXPECT_FALSE(m_state.options.viewCost);       // default on: only cleared
    EXPECT_TRUE(m_state.options.hostOverride[1]); // the one two-way key
    EXPECT_TRUE(m_state.options.routeMode);

    // The next start begins from the defaults again.
    writeFile("");
    setRows({});
    startUp();
    EXPECT_EQ(m_state.options, Options());
}

TEST_F(OptionsTest, MissingTableIsAnErrorOfTheLoad)
{
    // With Options_Other dropped, loadOptionsDB must throw AppError rather than skip the table.
    Database::open(m_state.localDatabasePath).dropTable("Options_Other");
    OptionsLoader loader(m_state);
    EXPECT_THROW(loader.loadOptionsDB(), AppError);
}

TEST(SortOrder, OnlyColumnListsWithDirections)
{
    // The column list is passed directly, so these cases test only the parsing rules.
    const QStringList columns{"Order_Number", "Line_Number", "Sales_Category", "Description"};
    struct {
        const char *value;
        bool valid;
    } cases[] = {
        {"Sales_Category", true},
        {"sales_category asc, Description DESC", true},
        {" Line_Number ,Order_Number ", true},
        {"", false},
        {"Sales_Category,", false},
        {"Sales_Category DESCENDING", false},
        {"[Sales_Category]", false},
        {"Sales_Category; DROP TABLE Order_Detail", false},
        {"Sales_Category -- x", false},
        {"Price", false},
    };
    // Accepted: comma-separated known columns, each optionally followed by ASC or DESC in any
    // case, with blanks around items. Refused: empty text, a trailing comma, brackets, other
    // words, semicolons, comment marks and unknown columns.
    for (const auto &c : cases)
        EXPECT_EQ(OptionsLoader::isValidSortOrder(c.value, columns), c.valid) << c.value;
}

} // namespace
