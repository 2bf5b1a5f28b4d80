/*
 * Tests DistributorHeader's phone and city-line formatting and its read of the first distributor
 * row from a fixture local database.
 */
#include "app/distributorheader.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "support/errorof.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace tarvonel;
using namespace tarvonel::test;

TEST(DistributorHeader, Phone)
{
    // Ten characters give (abc) def-ghij whatever they are; fewer than ten, or Null, give a single
    // space; twelve keep the first six and the last four, so 555123456789 gives (555) 123-6789.
    const std::vector<std::pair<QVariant, QString>> cases = {
        {"abcdefghij", "(abc) def-ghij"},
        {"5551234567", "(555) 123-4567"},
        {"55512345", " "},
        {"555123456789", "(555) 123-6789"},
        {QVariant(), " "},
    };
    for (const auto &[phone, expected] : cases)
        EXPECT_EQ(DistributorHeader::formatPhone(phone), expected) << phone.toString().toStdString();
}

TEST(DistributorHeader, CityLineJoinsWithTwoSpaces)
{
    EXPECT_EQ(DistributorHeader::formatCityLine("Albany", "NY", "12203"), "Albany  NY  12203");
    // A Null state keeps both two-space separators, leaving four spaces between city and zip.
    EXPECT_EQ(DistributorHeader::formatCityLine("Albany", QVariant(), "12203"), "Albany    12203");
}

TEST(DistributorHeader, ReadTakesTheFirstRowOfTheLocalDatabase)
{
    FixtureFolders folders;
    db::Database local = createLocalDatabase(folders.localDatabasePath());
    // An empty table gives NoCurrentRecord; once the required rows exist, the expected address2 is
    // a single space and the phone has the parenthesised form.
    EXPECT_EQ(errorOf([&] { DistributorHeader::read(local); }), AppError::NoCurrentRecord);
    insertRequiredRows(local);
    const DistributorHeader header = DistributorHeader::read(local);
    EXPECT_EQ((QStringList{header.name, header.address1, header.address2, header.cityLine, header.phone}),
              (QStringList{"Test Distributing", "1 Main St", " ", "Albany  NY  12203", "(518) 555-0100"}));
}
