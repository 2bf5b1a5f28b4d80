// "Add to Existing Line Item" finds the item's first line without a delivery code wherever it stands
// on the order: after lines of the item that carry a code and among lines of other items.
#include "lineentryfixture.h"

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

struct Entry {
    const char *item;
    const char *quantity;
};

struct MergeAmongCase {
    const char *name;
    std::vector<Entry> entries;        // typed one after the other with the switch on
    std::vector<const char *> ordered; // Quantity_Ordered of lines 1, 2, ... afterwards
};

class MergeAmongLines : public LineEntryFixture, public ::testing::WithParamInterface<MergeAmongCase> {};

TEST_P(MergeAmongLines, GoesIntoTheFirstLineOfTheItemWithoutACode)
{
    const MergeAmongCase &c = GetParam();
    t.state.options.addToExistingLine = true;
    auto screen = screenWithOrder();
    for (const Entry &entry : c.entries)
        enter(*screen, entry.item, entry.quantity);
    ASSERT_EQ(lineCount(), qint64(c.ordered.size()));
    for (size_t i = 0; i < c.ordered.size(); ++i)
        EXPECT_EQ(lineRow(1001, qint32(i + 1)).value("Quantity_Ordered"), c.ordered[i]) << "line " << i + 1;
    EXPECT_TRUE(t.prompts.shown.empty()) << t.prompts.titles().join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MergeAmongLines,
    ::testing::Values(
        // The coded line is passed over; the plain line after it takes the quantity.
        MergeAmongCase{"AfterACodedLine",
                       {{"1001", "2m"}, {"1001", "3m"}, {"1001", "3u"}, {"1001", "4"}, {"1001", "5"}},
                       {"2", "3", "3", "9"}},
        // Lines of other items stand before and between.
        MergeAmongCase{"AmongOtherItems",
                       {{"1002", "1"}, {"1001", "2"}, {"13", "1"}, {"1001", "3"}, {"1002", "4"}},
                       {"5", "5", "1"}},
        // Only coded lines of the item: nothing to merge into, a line of its own.
        MergeAmongCase{"NoPlainLineYet", {{"1001", "2m"}, {"1001", "1u"}, {"13", "1"}}, {"2", "1", "1"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
