// The open order as a document: every line stored through the line adder is announced once by
// the open order (lineStored with its number, totalsChanged with the new totals), a refused or
// missing item announces nothing, and opening or clearing the order announces its header.
#include "lineentryfixture.h"
#include "orders/lineadder.h"
#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "orders/orderpricing.h"

#include <QSignalSpy>

namespace tarvonel::test {
namespace {

class OpenOrderDocumentTest : public LineEntryFixture {
protected:
    void SetUp() override
    {
        LineEntryFixture::SetUp();
        context.load();
        context.startupBuilds();
        order.counterPause = std::chrono::milliseconds(0);
    }

    OrderContext context{t.state, tables, t.clock};
    OpenOrder order{context, t.prompts, t.clock};
    OrderPricing pricing{context, order, t.prompts};
    LineAdder adder{context, order, pricing, t.prompts};
};

TEST_F(OpenOrderDocumentTest, EachStoredLineIsAnnouncedOnce)
{
    QSignalSpy header(&order, &OpenOrder::headerChanged);
    ASSERT_TRUE(context.getCust(101));
    ASSERT_TRUE(order.createOrderHeader(context.rstCustomer, false));
    pricing.loadCustomer();
    EXPECT_EQ(header.count(), 1);

    t.state.options.allowCredits = false;
    const struct {
        const char *name;
        qint64 item;
        QString typed;
        bool merge;
        QList<qint32> announced;   // the line numbers lineStored carries, in order
        double count;              // runningTotal afterwards
    } cases[] = {
        {"a new line", 1001, "2", true, {1}, 2},
        {"merged into its line", 1001, "3", true, {1}, 5},
        {"a new line beside it", 1001, "1", false, {2}, 6},
        {"a code letter makes its own line", 13, "4M", true, {3}, 10},
        {"a credit refused: nothing", 1002, "-1", true, {}, 10},
        {"an item not there: nothing", 4242, "1", true, {}, 10},
    };
    for (const auto &c : cases) {
        QSignalSpy stored(&order, &OpenOrder::lineStored);
        QSignalSpy totals(&order, &OpenOrder::totalsChanged);
        order.invoiceChanges = false;
        const std::optional<LineAdder::Result> result = adder.addTypedItem(c.item, "ITEM", c.typed, c.merge);
        QList<qint32> announced;
        for (const QList<QVariant> &arguments : stored)
            announced << arguments.at(0).toInt();
        EXPECT_EQ(announced, c.announced) << c.name;
        EXPECT_EQ(totals.count(), c.announced.size()) << c.name;
        EXPECT_EQ(result.has_value(), c.item != 4242) << c.name;
        EXPECT_EQ(order.invoiceChanges, result.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(order.runningTotal, c.count) << c.name;
    }

    QSignalSpy totals(&order, &OpenOrder::totalsChanged);
    order.clear();
    EXPECT_EQ(header.count(), 2);
    EXPECT_EQ(totals.count(), 1);
    EXPECT_DOUBLE_EQ(order.runningTotal, 0);
}

} // namespace
} // namespace tarvonel::test
