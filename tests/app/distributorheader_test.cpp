#include "app/distributorheader.h"

#include <gtest/gtest.h>

using tarvonel::DistributorHeader;

TEST(DistributorHeader, Phone)
{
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
    EXPECT_EQ(DistributorHeader::formatCityLine("Albany", QVariant(), "12203"), "Albany    12203");
}
