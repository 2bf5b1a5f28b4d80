// Other-tobacco taxes: options 1 to 9 at the state, county and city levels, the default class.
#include "pricing/otpcalculator.h"
#include "pricing/otpline.h"
#include "pricing/otpratetables.h"
#include "pricing/otpstate.h"
#include "pricingfixture.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using tarvonel::test::PricingFixture;

namespace {

// The codes handed to OtpRateTables::load. A row counts for a level only when its county and city
// codes match that level: state rows carry 0, 0; county rows carry CountyCode, 0; city rows carry
// 0, CityCode.
constexpr qint64 StateCode = 1;
constexpr qint64 CountyCode = 10;
constexpr qint64 CityCode = 20;

// One case: the class, rate and option of the level's row, the item's changes and the line's
// figures. It also gives the amount and cost expected at the level under test and the tax units
// expected afterwards.
struct OtpCase {
    const char *name = "";
    qint64 rowClass = 12; // OTP_Number of the level's row
    double rate = 0;
    qint64 option = 0;
    qint64 itemClass = 12; // myOTP
    QVariantMap item = {}; // changes to the default item
    const char *dChar = "";
    const char *taxunitsIn = "0"; // taxunits as the caller set them
    const char *price = "0";      // wsPrice
    const char *net = "0";        // wsNet
    const char *base = "0";       // wsBase
    const char *amount = "0";
    const char *cost = "0";
    const char *taxunitsOut = "0";
    // False when the row does not apply to the item's class: every amount and cost stays zero,
    // myOtherOption stays 0 and the caller's tax units are kept.
    bool rowUsed = true;
};

// gtest prints a failing parameter through PrintTo; the name alone keeps the message short.
void PrintTo(const OtpCase &c, std::ostream *os)
{
    *os << c.name;
}

// Worked examples. Option1OuncesOfCase: 1.5 ounces × 10 per pack = 15 units, × 0.5 = 7.5; with "U"
// only one unit counts, so 1.5 × 0.5 = 0.75. Option8WholeOunces: 14.2 ounces become 15, × 0.10 =
// 1.5. Option4RoundsHalfAway: 10.1 × 0.15 = 1.515, which becomes 1.52. Option5 taxes the price for
// the amount (30 × 0.5 = 15) and the base for the cost (20 × 0.5 = 10). CigaretteRatePer200: 200
// sticks at 4.35 give 4.35. A class 999 row serves class 12 but not class 6.
const OtpCase Cases[] = {
    {.name = "Option2NetCost", .rate = 0.10, .option = 2, .net = "11", .amount = "1.1", .cost = "1.1"},
    {.name = "Option3BaseCost", .rate = 0.10, .option = 3, .base = "20", .amount = "2", .cost = "2"},
    {.name = "Option4Price", .rate = 0.20, .option = 4, .price = "50", .base = "20", .amount = "10", .cost = "10"},
    {.name = "Option4RoundsHalfAway", .rate = 0.15, .option = 4, .price = "10.1", .amount = "1.52", .cost = "1.52"},
    {.name = "Option5PriceAndCost",
     .rate = 0.50,
     .option = 5,
     .price = "30",
     .base = "20",
     .amount = "15",
     .cost = "10"},
    {.name = "Option7TaxesNothing", .rate = 0.50, .option = 7, .price = "30", .net = "20", .base = "20"},
    {.name = "Option1OuncesOfCase",
     .rate = 0.5,
     .option = 1,
     .item = {{"UnitOunces", 1.5}, {"Pack", 10}},
     .amount = "7.5",
     .cost = "7.5",
     .taxunitsOut = "15"},
    {.name = "Option1OuncesOfUnit",
     .rate = 0.5,
     .option = 1,
     .item = {{"UnitOunces", 1.5}, {"Pack", 10}},
     .dChar = "U",
     .amount = "0.75",
     .cost = "0.75",
     .taxunitsOut = "1.5"},
    {.name = "Option1CigaretteUnitSaleTakesCase",
     .rate = 0.5,
     .option = 1,
     .item = {{"UnitOunces", 1.5}, {"Pack", 10}, {"Sales_Category", 1}},
     .dChar = "U",
     .amount = "7.5",
     .cost = "7.5",
     .taxunitsOut = "15"},
    {.name = "Option8WholeOunces",
     .rate = 0.10,
     .option = 8,
     .item = {{"UnitOunces", 14.2}, {"Pack", 1}},
     .amount = "1.5",
     .cost = "1.5",
     .taxunitsOut = "15"},
    {.name = "Option8AlreadyWhole",
     .rate = 0.10,
     .option = 8,
     .item = {{"UnitOunces", 1.4}, {"Pack", 10}},
     .amount = "1.4",
     .cost = "1.4",
     .taxunitsOut = "14"},
    {.name = "Option6UnitsOfCase",
     .rate = 0.05,
     .option = 6,
     .item = {{"Pack", 20}},
     .amount = "1",
     .cost = "1",
     .taxunitsOut = "20"},
    {.name = "Option6OneUnit",
     .rate = 0.05,
     .option = 6,
     .item = {{"Pack", 20}},
     .dChar = "U",
     .amount = "0.05",
     .cost = "0.05",
     .taxunitsOut = "1"},
    {.name = "Option9SpecialUnitsOfCase",
     .rate = 0.40,
     .option = 9,
     .item = {{"SpecialTaxUnits", 30.0}, {"Pack", 12}},
     .amount = "12",
     .cost = "12",
     .taxunitsOut = "30"},
    {.name = "Option9SpecialUnitsPerUnit",
     .rate = 0.30,
     .option = 9,
     .item = {{"SpecialTaxUnits", 10.0}, {"Pack", 3}},
     .dChar = "U",
     .amount = "1",
     .cost = "1",
     .taxunitsOut = "3.33"},
    {.name = "OtherOptionTaxesCallerUnits",
     .rowClass = 6,
     .rate = 40.0,
     .option = 0,
     .itemClass = 6,
     .taxunitsIn = "200",
     .amount = "40",
     .cost = "40",
     .taxunitsOut = "200"},
    {.name = "CigaretteRatePer200",
     .rowClass = 6,
     .rate = 4.35,
     .option = 6,
     .itemClass = 6,
     .item = {{"Pack", 200}},
     .amount = "4.35",
     .cost = "4.35",
     .taxunitsOut = "200"},
    {.name = "DefaultClassRow",
     .rowClass = 999,
     .rate = 0.20,
     .option = 4,
     .itemClass = 12,
     .price = "50",
     .amount = "10",
     .cost = "10"},
    {.name = "CigaretteWithoutDefault",
     .rowClass = 999,
     .rate = 0.20,
     .option = 4,
     .itemClass = 6,
     .taxunitsIn = "7",
     .price = "50",
     .taxunitsOut = "7",
     .rowUsed = false},
    {.name = "OtherClassNotUsed",
     .rowClass = 11,
     .rate = 0.20,
     .option = 4,
     .itemClass = 12,
     .price = "50",
     .rowUsed = false},
};

class OtpCalculatorTest : public ::testing::TestWithParam<OtpCase> {};

// Parses decimal text from a case.
Currency money(const char *text)
{
    return Currency::fromString(text);
}

ExactNumber units(const char *text)
{
    // Goes through Currency so that expected units such as "3.33" are read the same way as money.
    return ExactNumber(Currency::fromString(text));
}

TEST_P(OtpCalculatorTest, TaxesEachLevelFromItsOwnRow)
{
    const OtpCase &c = GetParam();
    // Each case runs once per level. A fresh fixture each time keeps one level's row out of the
    // next run.
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        PricingFixture f;
        f.addItem(c.item);
        // Only the level under test has a row; the other two levels tax nothing.
        const QVariantMap codes[] = {
            {{"Tax_Code_State", StateCode}, {"Tax_Code_County", 0}, {"Tax_Code_City", 0}},
            {{"Tax_Code_State", StateCode}, {"Tax_Code_County", CountyCode}, {"Tax_Code_City", 0}},
            {{"Tax_Code_State", StateCode}, {"Tax_Code_County", 0}, {"Tax_Code_City", CityCode}},
        };
        // The level's tax codes with the case's class, rate and option laid over them.
        f.add(
            "TaxRates_OTP",
            test::overlaid(codes[level], {{"OTP_Number", c.rowClass}, {"OTP_Rate", c.rate}, {"OTP_Option", c.option}}));
        OtpRateTables rates;
        rates.load(f.db(), StateCode, CountyCode, CityCode);
        const OtpCalculator calculator(rates);
        const PricingItem item = f.item();
        // Fields in order: dChar, price, net, base.
        const OtpLine line{c.dChar, money(c.price), money(c.net), money(c.base)};

        OtpState state;
        // Options that do not derive units keep this value: OtherOptionTaxesCallerUnits taxes the
        // caller's 200.
        state.taxunits = units(c.taxunitsIn);
        // All three selects run every time, so the levels without a row are checked to stay at
        // zero.
        for (int select = 0; select <= 2; ++select)
            calculator.calcOTP(c.itemClass, select, item, line, state);

        const Currency amounts[] = {state.OTP_amountState, state.OTP_amountCounty, state.OTP_amountCity};
        const Currency costs[] = {state.OTP_costState, state.OTP_costCounty, state.OTP_costCity};
        for (int i = 0; i <= 2; ++i) {
            // Currency() is the zero expected at every level other than the one under test.
            EXPECT_EQ(amounts[i], i == level ? money(c.amount) : Currency())
                << i << " " << amounts[i].toString(4).toStdString();
            EXPECT_EQ(costs[i], i == level ? money(c.cost) : Currency())
                << i << " " << costs[i].toString(4).toStdString();
        }
        EXPECT_EQ(state.taxunits, units(c.taxunitsOut)) << state.taxunits.toString().toStdString();
        // myOtherOption holds the option of the row that was used, or 0 when none applied.
        EXPECT_EQ(state.myOtherOption, c.rowUsed ? c.option : 0);
    }
}

// Each test is named after its case, so case names must be unique and valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(Options, OtpCalculatorTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// One item of pack 10 and 1 ounce per unit. The state has rows for classes 1, 2 and 4; the county
// and city have rows for class 4 only.
class OtpLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addItem({{"Pack", 10}, {"UnitOunces", 1.0}});
        auto row = [&](qint64 county, qint64 city, qint64 otpClass, double rate, qint64 option) {
            f.add("TaxRates_OTP", {{"Tax_Code_State", StateCode},
                                   {"Tax_Code_County", county},
                                   {"Tax_Code_City", city},
                                   {"OTP_Number", otpClass},
                                   {"OTP_Rate", rate},
                                   {"OTP_Option", option}});
        };
        row(0, 0, 2, 0.10, 2);          // state: class 2 on net cost
        row(0, 0, 4, 0.20, 4);          // state: class 4 on the price
        row(0, 0, 1, 0.05, 1);          // state: class 1 per ounce
        row(CountyCode, 0, 4, 0.05, 4); // county: class 4 on the price
        row(0, CityCode, 4, 0.01, 4);   // city: class 4 on the price
        rates.load(f.db(), StateCode, CountyCode, CityCode);
    }

    PricingFixture f;
    OtpRateTables rates;
};

// myOtherOptionCalc gathers across lines. A per-ounce line leaves it at 0. A net-cost line sets it
// to 1, and a price line after that sets it to 3. A later per-ounce line, or class 9, which has no
// row, leaves it at 3.
TEST_F(OtpLinesTest, PercentageBasesAccumulateOverLines)
{
    const OtpCalculator calculator(rates);
    const PricingItem item = f.item();
    // Price 50.00, net 30.00, base 35.00.
    const OtpLine line{"", Currency::fromCents(5000), Currency::fromCents(3000), Currency::fromCents(3500)};
    OtpState state;
    struct Step {
        qint64 otpClass;
        qint64 calcAfter;
    };
    // A cost base, then a price base: both met, and it stays so for every later line.
    const Step steps[] = {{1, 0}, {2, 1}, {2, 1}, {4, 3}, {1, 3}, {9, 3}};
    for (const Step &s : steps) {
        calculator.calcOTP(s.otpClass, 0, item, line, state);
        EXPECT_EQ(state.myOtherOptionCalc, s.calcAfter) << s.otpClass;
    }
}

TEST_F(OtpLinesTest, LevelsOfTheOrdersTaxCodes)
{
    const OtpCalculator calculator(rates);
    const PricingItem item = f.item();
    const OtpLine line{"", Currency::fromCents(5000), Currency::fromCents(3000), Currency::fromCents(3500)};
    struct CodesCase {
        qint64 taxCode, countyCode, cityCode;
        qint64 state, county, city; // cents
    };
    // Expected cents at the rate for each level: state 5000 × 0.20 = 1000, county 5000 × 0.05 =
    // 250, city 5000 × 0.01 = 50. A zero code leaves its level at 0.
    const CodesCase cases[] = {
        {1, 10, 20, 1000, 250, 50},
        {1, 0, 20, 1000, 0, 50},
        {0, 10, 0, 0, 250, 0},
        {0, 0, 0, 0, 0, 0},
    };
    for (const CodesCase &c : cases) {
        OtpState state;
        // The case with a zero county code expects 0 here, so taxLevels resets the leftover 99
        // cents.
        state.OTP_amountCounty = Currency::fromCents(99); // left from an earlier line
        calculator.taxLevels(4, c.taxCode, c.countyCode, c.cityCode, item, line, state);
        EXPECT_EQ(state.OTP_amountState, Currency::fromCents(c.state));
        EXPECT_EQ(state.OTP_amountCounty, Currency::fromCents(c.county));
        EXPECT_EQ(state.OTP_amountCity, Currency::fromCents(c.city));
        EXPECT_EQ(state.amountTotal(), Currency::fromCents(c.state + c.county + c.city));
        // For an option 4 row the cost matches the amount, as in the Option4Price case.
        EXPECT_EQ(state.costTotal(), state.amountTotal());
    }
}

TEST_F(OtpLinesTest, TaxUnitsAndClassTheCallerSets)
{
    // A fresh fixture, so that item 100 can be added with its own fields.
    PricingFixture g;
    g.addItem({{"Pack", 12}, {"Cig_Sticks", 24.0}, {"I_Field02", 4}});
    g.add("Inventory",
          {{"Item_Number", 200}, {"Pack", 10}, {"Cig_Sticks", 200.0}, {"Sales_Category", 1}, {"I_Field02", 0}});
    const PricingItem tin = g.item();
    const PricingItem cigarettes = g.item(200);
    // The tin has 24 sticks per case and a pack of 12: a case sale counts 24 units and a unit sale
    // counts 24 / 12 = 2.
    EXPECT_EQ(OtpCalculator::lineTaxUnits(tin, ""), ExactNumber(24));
    EXPECT_EQ(OtpCalculator::lineTaxUnits(tin, "U"), ExactNumber(2));
    // The cigarette item has Sales_Category 1: a unit sale still counts the whole case's 200
    // sticks.
    EXPECT_EQ(OtpCalculator::lineTaxUnits(cigarettes, "U"), ExactNumber(200));
    // The tin's class comes from I_Field02. The cigarettes have 0 there and Sales_Category 1, and
    // come out as class 6.
    EXPECT_EQ(OtpCalculator::otpClass(tin), 4);
    EXPECT_EQ(OtpCalculator::otpClass(cigarettes), 6);
}

} // namespace
