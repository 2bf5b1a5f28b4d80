/*
 * Builds the databases that pricing tests run against. A template database is created once per
 * run: it gets the required rows and is then brought up to date by the start-up upgrade. Each
 * PricingFixture then copies that template into its own folder and opens the copy. addItem and
 * addCustomer insert a default row with a test's changes laid over it, and item and customer load
 * those rows back. A test therefore adds a row before loading it.
 */
#include "pricingfixture.h"

#include "shared/localupgrade.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tarvonel::test {

// row is taken by value, so the caller's map is untouched. A key in changes replaces the same key
// or is added: {Pack 10, Price1 20} overlaid with {Pack 20} gives {Pack 20, Price1 20}.
QVariantMap overlaid(QVariantMap row, const QVariantMap &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

namespace {

// The upgraded database with the required rows, built once per test run and copied for each test.
QString templateDatabase()
{
    // Static, so the folder and the template file in it stay for the whole run and every fixture
    // copies the same file.
    static FixtureFolders folders;
    static const QString path = [] {
        {
            db::Database created = createLocalDatabase(folders.localDatabasePath());
            insertRequiredRows(created);
        }
        ScriptedPrompts prompts; // the upgrade's success boxes are acknowledged
        LocalUpgrade(folders.localDatabasePath(), prompts).run();
        return folders.localDatabasePath();
    }();
    return path;
}

} // namespace

PricingFixture::PricingFixture()
{
    const QString path = m_folders.localDatabasePath();
    // QFile::copy fails if the target already exists; EXPECT_TRUE records the failure and still
    // opens whatever is at path.
    EXPECT_TRUE(QFile::copy(templateDatabase(), path));
    // Makes the copy readable and writable by its owner so that tests can insert rows into it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_db = db::Database::open(path);
}

void PricingFixture::addItem(const QVariantMap &changes)
{
    // Price4 is a null QVariant, so that column is stored as NULL rather than zero.
    const QVariantMap row{
        {"Item_Number", Item},  {"Description", "Snuff Tin"},
        {"Pack", 10},           {"Price1", 20.0},
        {"Price2", 18.0},       {"Price3", 16.0},
        {"Price4", QVariant()}, {"Price5", 0.0},
        {"Price6", 0.0},        {"Price7", 0.0},
        {"BaseCost", 12.0},     {"NetCost", 11.0},
        {"Price_Class", 5},     {"Sales_Category", 2},
        {"Price_Subclass", ""}, {"Retail1", 2.99},
        {"Retail2", 2.79},      {"Retail3", 2.59},
        {"CaseCount", 5},       {"CaseDiscount_Pct", 0.0},
        {"Unit_Price", 0.0},    {"Unit_Upcharge", 0.0},
        {"I_Field02", 0},       {"UnitOunces", 0.0},
        {"Cig_Sticks", 0.0},    {"SpecialTaxUnits", 0.0},
    };
    insertRow(m_db, "Inventory", overlaid(row, changes));
}

void PricingFixture::addCustomer(const QVariantMap &changes)
{
    const QVariantMap row{
        {"C_Number", Customer},  {"C_Name", "Corner Store"},  {"C_Class", 0},           {"C_Status", ""},
        {"C_PricingAccount", 0}, {"C_AuthorizedOnly", false}, {"C_CaseDiscount", true}, {"C_SalesTaxCode", 1},
        {"C_Field01", 10},       {"C_Field02", 20},
    };
    insertRow(m_db, "Customer", overlaid(row, changes));
}

PricingItem PricingFixture::item(qint64 number)
{
    const std::optional<PricingItem> item = PricingItem::load(m_db, number);
    EXPECT_TRUE(item.has_value()) << "item " << number;
    // On a missing row the failure is already recorded, and an empty item is returned so the test
    // can go on.
    return item.value_or(PricingItem{});
}

PricingCustomer PricingFixture::customer(qint64 number)
{
    const std::optional<PricingCustomer> customer = PricingCustomer::load(m_db, number);
    EXPECT_TRUE(customer.has_value()) << "customer " << number;
    return customer.value_or(PricingCustomer{});
}

} // namespace tarvonel::test
