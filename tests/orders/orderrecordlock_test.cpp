#include "orders/orderrecordlock.h"
#include "platform/apperror.h"
#include "support/errorof.h"
#include "support/fixtures.h"
#include "support/softopenfilelimit.h"

#include <gtest/gtest.h>
#include <vector>

using namespace tarvonel;
using namespace tarvonel::test;

// Each hold keeps its lock file open. One holder of more orders than the soft limit of open files
// (a send, a change of several orders' status) holds them all, each as firmly as one.
TEST(OrderRecordLock, MoreHoldsThanTheSoftOpenFileLimit)
{
    FixtureFolders folders;
    std::vector<OrderRecordLock> holds(300);
    {
        SoftOpenFileLimit limit(100);
        for (size_t i = 0; i < holds.size(); ++i)
            ASSERT_EQ(errorOf([&] { holds[i].acquire(folders.dataPath(), qint64(5000 + i)); }), 0) << i;
    }
    for (qint64 order : {5000, 5150, 5299}) {
        OrderRecordLock otherCopy;
        EXPECT_EQ(errorOf([&] { otherCopy.acquire(folders.dataPath(), order); }), AppError::Locked) << order;
    }
}
