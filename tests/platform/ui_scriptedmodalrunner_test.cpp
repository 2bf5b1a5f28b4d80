/*
 * Checks the scripted modal runner: instead of a real modal loop it runs the handler registered
 * for a dialog's object name and returns the result exec would have given. NameDialog stands in
 * for the program's windows. A handler either returns a result code or clicks a closing button and
 * returns Closed, in which case the dialog's own result wins. The tests also cover a window with
 * no handler, a handler that leaves its window open, handlers used once before a persistent one, a
 * handler that runs a nested window, and lookups of missing controls failing the test.
 */
#include "support/scriptedmodalrunner.h"
#include "support/testservices.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace tarvonel;
using tarvonel::test::ScriptedModalRunner;

namespace {

// A small dialog in the shape of the program's windows: a name box, OK and Cancel, and the
// public member through which it answers its caller.
class NameDialog : public QDialog {
public:
    // The object names are the keys the runner, test::child and test::click look up, so renaming
    // one breaks every handler that uses it.
    NameDialog()
    {
        setObjectName("frmName");
        setWindowTitle("Name");
        auto *layout = new QVBoxLayout(this);
        m_name = new QLineEdit(this);
        m_name->setObjectName("txtName");
        auto *ok = new QPushButton("OK", this);
        ok->setObjectName("cmdOK");
        auto *cancel = new QPushButton("Cancel", this);
        cancel->setObjectName("cmdCancel");
        layout->addWidget(m_name);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // OK copies the text into name before accepting, so name is filled only when OK closes the
        // dialog; Cancel and a bare result code leave it empty.
        connect(ok, &QPushButton::clicked, this, [this] {
            name = m_name->text();
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Counting show events lets the tests prove that run shows the dialog exactly once.
    void showEvent(QShowEvent *event) override
    {
        ++shows;
        QDialog::showEvent(event);
    }

    QString name;
    int shows = 0;

private:
    QLineEdit *m_name;
};

// Closed tells the runner that the click already closed the dialog, so the result comes from the
// dialog itself.
int typeNameAndClick(QDialog &dialog, const char *button)
{
    test::child<QLineEdit>(dialog, "txtName")->setText("Harlow");
    test::click(dialog, button);
    return ScriptedModalRunner::Closed;
}

struct RunCase {
    const char *name;
    ScriptedModalRunner::Handler handler;
    int result;
    const char *answered; // NameDialog::name afterwards
};

// ReturnAccepted yields Accepted without running OK's slot, so name stays empty; in
// ClickWinsOverReturn the Cancel click has already rejected the dialog and the returned Accepted
// is ignored.
const RunCase runCases[] = {
    {"ClickOk", [](QDialog &d) { return typeNameAndClick(d, "cmdOK"); }, QDialog::Accepted, "Harlow"},
    {"ClickCancel", [](QDialog &d) { return typeNameAndClick(d, "cmdCancel"); }, QDialog::Rejected, ""},
    {"ReturnAccepted", [](QDialog &) { return int(QDialog::Accepted); }, QDialog::Accepted, ""},
    {"ClickWinsOverReturn",
     [](QDialog &d) {
         typeNameAndClick(d, "cmdCancel");
         return int(QDialog::Accepted);
     },
     QDialog::Rejected, ""},
};

class ScriptedModalRunnerCase : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScriptedModalRunnerCase, RunsTheHandlerAndReturnsWhatExecWould)
{
    const RunCase &c = GetParam();
    // The context's runner is t.modal itself, as the shown and unused checks on t.modal after
    // running through the context show.
    test::TestServices t;
    t.modal.expect("frmName", c.handler);
    NameDialog dialog;

    EXPECT_EQ(t.context().modal.run(dialog), c.result);
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_EQ(dialog.name, c.answered);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(t.modal.shown, QStringList({"frmName"}));
    EXPECT_TRUE(t.modal.unused().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, ScriptedModalRunnerCase, ::testing::ValuesIn(runCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ScriptedModalRunner, AWindowWithNoHandlerFailsTheTestAndIsRejected)
{
    ScriptedModalRunner runner;
    runner.accept("frmOther");
    NameDialog dialog;
    int result = -2;
    // result starts at -2, a value that is neither Accepted nor Rejected, so the check after it
    // proves that run returned despite the failure. The handler registered for frmOther is
    // reported as unused.
    EXPECT_NONFATAL_FAILURE(result = runner.run(dialog), "unexpected modal window \"frmName\"");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(runner.unused(), QStringList({"frmOther"}));
}

TEST(ScriptedModalRunner, AHandlerThatLeavesTheWindowOpenFailsTheTest)
{
    ScriptedModalRunner runner;
    // Returning Closed without clicking anything leaves the window open; the runner reports it,
    // then rejects and hides it.
    runner.expect("frmName", [](QDialog &) { return ScriptedModalRunner::Closed; });
    NameDialog dialog;
    int result = -2;
    EXPECT_NONFATAL_FAILURE(result = runner.run(dialog), "still open");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedModalRunner, OnceHandlersComeFirstThenThePersistentOne)
{
    ScriptedModalRunner runner;
    // The handler registered by accept is used once, before the persistent one, although it was
    // added later; shown records every run, three here. With no persistent handler, a second run
    // finds no handler at all.
    runner.always("frmName", [](QDialog &) { return int(QDialog::Rejected); });
    runner.accept("frmName");
    NameDialog dialog;
    EXPECT_EQ(runner.run(dialog), QDialog::Accepted);
    EXPECT_EQ(runner.run(dialog), QDialog::Rejected);
    EXPECT_EQ(runner.run(dialog), QDialog::Rejected);
    EXPECT_EQ(runner.shown.size(), 3);

    ScriptedModalRunner onceOnly;
    onceOnly.accept("frmName");
    EXPECT_EQ(onceOnly.run(dialog), QDialog::Accepted);
    EXPECT_NONFATAL_FAILURE(onceOnly.run(dialog), "no handler");
}

TEST(ScriptedModalRunner, AHandlerMayOpenAnotherModalWindow)
{
    ScriptedModalRunner runner;
    NameDialog outer;
    NameDialog inner;
    inner.setObjectName("frmInner");
    int innerResult = -2;
    // The outer handler runs the inner window before closing its own, so shown lists the windows
    // in the order they opened, outer first.
    runner.expect("frmName", [&](QDialog &d) {
        innerResult = runner.run(inner);
        test::click(d, "cmdOK");
        return ScriptedModalRunner::Closed;
    });
    runner.expect("frmInner", [](QDialog &d) { return typeNameAndClick(d, "cmdOK"); });

    EXPECT_EQ(runner.run(outer), QDialog::Accepted);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    EXPECT_EQ(inner.name, "Harlow");
    EXPECT_EQ(runner.shown, QStringList({"frmName", "frmInner"}));
}

TEST(ScriptedModalRunner, AMissingControlFailsTheTest)
{
    NameDialog dialog;
    // A missing name makes child return null and record a failure that names the control; click
    // likewise.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(test::child<QLineEdit>(dialog, "txtMissing"), nullptr), "txtMissing");
    EXPECT_NONFATAL_FAILURE(test::click(dialog, "cmdMissing"), "cmdMissing");
}

} // namespace
