// The customer's price lists: own rows and the pricing account's, with and without pricingPlus.
#include "pricing/customerpricelists.h"
#include "pricingfixture.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using tarvonel::test::PricingFixture;

namespace {

constexpr qint64 Own = 500;
constexpr qint64 Account = 1234;

struct ListCase {
    const char *name;
    qint64 pricingAccount;
    bool pricingPlus;
    qint64 levelOfClass5;     // the level found for class 5 (0: none)
    qint64 levelOfClass6;     // the level found for class 6 (0: none)
    qint64 contractOfItem100; // the contract price found for item 100, in cents (0: none)
    qint64 contractOfItem200; // the contract price found for item 200, in cents (0: none)
};

// The customer has class 5 at level 2 and item 100 at 15.00; the account has class 5 at level 3,
// class 6 at level 4, item 100 at 14.00 and item 200 at 9.00.
const ListCase Cases[] = {
    {"PlusOwnFirstThenAccount", Account, true, 2, 4, 1500, 900},
    {"WithoutPlusAccountLevelsOnlyOwnContracts", Account, false, 3, 4, 1500, 0},
    {"WithoutPlusNoAccountOwnRows", 0, false, 2, 0, 1500, 0},
    {"PlusWithoutAccountOwnRows", 0, true, 2, 0, 1500, 0},
};

class CustomerPriceListsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(CustomerPriceListsTest, FindsRulesAndContracts)
{
    const ListCase &c = GetParam();
    PricingFixture f;
    auto pricing = [&](qint64 customer, int priceClass, int level) {
        f.add("Cust_Pricing", {{"C_Number", customer}, {"Price_Class", priceClass}, {"Price_Level", level}});
    };
    auto authorized = [&](qint64 customer, qint64 item, double price) {
        f.add("Cust_Authorized", {{"C_Number", customer}, {"Item_Number", item}, {"Item_Price", price}});
    };
    pricing(Own, 5, 2);
    pricing(Account, 5, 3);
    pricing(Account, 6, 4);
    authorized(Own, 100, 15.0);
    authorized(Account, 100, 14.0);
    authorized(Account, 200, 9.0);

    CustomerPriceLists lists;
    lists.getCustPricing(f.db(), Own, c.pricingAccount, c.pricingPlus);
    lists.getCustAuthorized(f.db(), Own, c.pricingAccount, c.pricingPlus);

    auto level = [&](int priceClass) {
        const auto rule = lists.findPriceRule(priceClass, c.pricingAccount, c.pricingPlus);
        return rule ? rule->level : 0;
    };
    auto contract = [&](qint64 item) {
        const auto found = lists.findContract(item, c.pricingPlus);
        return found ? found->itemPrice.ticks() / 100 : 0;
    };
    EXPECT_EQ(level(5), c.levelOfClass5);
    EXPECT_EQ(level(6), c.levelOfClass6);
    EXPECT_EQ(contract(100), c.contractOfItem100);
    EXPECT_EQ(contract(200), c.contractOfItem200);
}

INSTANTIATE_TEST_SUITE_P(Accounts, CustomerPriceListsTest, ::testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CustomerPriceListsEmptyTest, CustomerWithoutRowsHasEmptyLists)
{
    PricingFixture f;
    CustomerPriceLists lists;
    lists.load(f.db(), Own, Account, true);
    EXPECT_TRUE(lists.custPricing().empty());
    EXPECT_TRUE(lists.custPricingPlus().empty());
    EXPECT_TRUE(lists.custAuthorized().empty());
    EXPECT_TRUE(lists.custAuthorizedPlus().empty());
    EXPECT_FALSE(lists.findPriceRule(5, Account, true).has_value());
    EXPECT_FALSE(lists.findContract(100, true).has_value());
}

} // namespace
