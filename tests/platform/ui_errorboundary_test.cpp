/*
 * Tests that ErrorBoundary::run, guarded and connectGuarded catch whatever a handler throws and
 * report it through a ScriptedPrompts that records each box instead of showing it. Each error type
 * maps to one Ok box with its own title and text, and a cancellation produces no box. Guarded
 * slots keep working after a failure, and other slots on the same signal still run. Work done
 * inside a db::Transaction that is left by a throw is expected to be rolled back.
 */
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/ui/errorboundary.h"
#include "support/scriptedprompts.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <vector>

using namespace tarvonel;
using tarvonel::test::ScriptedPrompts;

namespace {

struct BoundaryCase {
    const char *name;
    std::function<void()> handler;
    const char *title; // "" when no box is expected
    const char *text;
};

// An AppError shows its own number and text. Standard exceptions show 3000 with their message,
// bad_alloc shows 7, and any other thrown value shows 3000 with a fixed text.
const BoundaryCase boundaryCases[] = {
    {"AppError",
     [] { throw AppError(AppError::FileNotFound, "Could not find file 'morvex.mdb'.", "/data/morvex.mdb"); },
     "Error: 3024", "Could not find file 'morvex.mdb'."},
    {"StdException", [] { throw std::runtime_error("disk full"); }, "Error: 3000", "disk full"},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, "Error: 7", "Out of memory"},
    {"Unknown", [] { throw 42; }, "Error: 3000", "Unexpected error"},
    {"Cancelled", [] { throw AppError(AppError::Cancelled, "Cancelled"); }, "", ""},
};

class ErrorBoundaryCase : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(ErrorBoundaryCase, ShowsTheErrorBoxAndReturnsFalse)
{
    const BoundaryCase &c = GetParam();
    ScriptedPrompts prompts;
    // run returns false whether or not a box is shown.
    EXPECT_FALSE(ErrorBoundary::run(prompts, c.handler));
    if (QString(c.title).isEmpty()) {
        EXPECT_TRUE(prompts.shown.empty());
        return;
    }
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, c.title);
    EXPECT_EQ(prompts.shown[0].text, c.text);
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::Ok);
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorBoundaryCase, ::testing::ValuesIn(boundaryCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ErrorBoundary, AHandlerThatFinishesShowsNothing)
{
    ScriptedPrompts prompts;
    prompts.setStrict(true);
    int calls = 0;
    // A handler that finishes normally is called exactly once, guarded returns true, and no box
    // appears.
    EXPECT_TRUE(guarded(prompts, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(prompts.shown.empty());
}

// A small window whose slots take what the signal gives, or less.
class Panel : public QWidget {
public:
    // Records the button's checked state and then throws on every call.
    void onClicked(bool checked)
    {
        checkedStates.push_back(checked);
        throw AppError(AppError::Locked, "The file is locked.");
    }
    std::vector<bool> checkedStates;
};

TEST(ErrorBoundary, GuardedClicksReportEachErrorAndKeepGoing)
{
    ScriptedPrompts prompts;
    Panel panel;
    QPushButton button(&panel);
    button.setCheckable(true);
    int clicks = 0;
    // Two guarded slots share one signal. The lambda throws only on the first click, while Panel's
    // slot throws on every click.
    connectGuarded(&button, &QPushButton::clicked, &panel, prompts, [&] {
        if (++clicks == 1)
            throw AppError(AppError::FileNotFound, "Could not find file.");
    });
    connectGuarded(&button, &QPushButton::clicked, &panel, prompts, &Panel::onClicked);

    button.click();
    button.click();

    EXPECT_EQ(clicks, 2);
    // A checkable button toggles, so the two clicks deliver true and then false.
    EXPECT_EQ(panel.checkedStates, std::vector<bool>({true, false}));
    // First click: 3024 from the lambda, then 3260 from Panel, which shows that the second slot
    // still runs after the first one threw. Second click: only Panel's 3260.
    EXPECT_EQ(prompts.titles(), QStringList({"Error: 3024", "Error: 3260", "Error: 3260"}));
}

TEST(ErrorBoundary, WorkBegunInATransactionIsRolledBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Database database = db::Database::create(dir.filePath("orders.mdb"));
    database.execute("CREATE TABLE Lines (Qty LONG)");

    ScriptedPrompts prompts;
    QWidget window;
    QPushButton save(&window);
    bool failWrite = true;
    connectGuarded(&save, &QPushButton::clicked, &window, prompts, [&] {
        // The throw leaves the slot before commit, so the transaction ends uncommitted and the
        // insert is expected to be gone.
        db::Transaction transaction(database);
        database.execute("INSERT INTO Lines (Qty) VALUES (?)", {5});
        if (failWrite)
            throw AppError(AppError::Locked, "Could not update; currently locked.");
        transaction.commit();
    });

    save.click();
    EXPECT_EQ(prompts.titles(), QStringList({"Error: 3260"}));
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM Lines").toInt(), 0);

    failWrite = false;
    save.click();
    // With the failure switched off, the same slot commits one row and shows no further box.
    EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM Lines").toInt(), 1);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

} // namespace
