/*
 * Tests the settings-password prompt in three ways. A parameterized test types a password into
 * Text1 through the scripted modal runner and presses Command1, then checks whether the window
 * accepted it, stayed open, and which message box it raised. A second test checks Command2, the
 * masked five-character box and the window title. A third calls SettingsPassword::check directly,
 * without a window.
 */
#include "app/settingspassword.h"
#include "app/windows/passwordwindow.h"
#include "support/testservices.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::ScriptedModalRunner;

namespace {

// One row of the parameterized test; name becomes the suffix of the generated test name, and typed
// is compared against settingsPassword.
struct PasswordCase {
    const char *name;
    const char *typed;
    const char *settingsPassword;
    const char *message; // the box shown, "" for none
    bool accepted;
};

class PasswordPrompt : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordPrompt, ChecksTheTypedPassword)
{
    const PasswordCase &c = GetParam();
    test::TestServices t;
    // The window reads the stored password from the shared options, so it must be set before the
    // window is built.
    t.state.options.settingsPassword = c.settingsPassword;
    bool stayedOpen = false;

    // The script runs when the runner shows the dialog registered as "password"; everything is
    // done from inside it because the dialog is modal.
    t.modal.expect("password", [&](QDialog &dialog) {
        test::child<QLineEdit>(dialog, "Text1")->setText(c.typed);
        test::click(dialog, "Command1");
        // Visibility after Command1 tells the outcome: an accepted password closes the dialog, a
        // refused one leaves it open behind the message box.
        stayedOpen = dialog.isVisible();
        // A refused password would keep the modal loop running, so Command2 is clicked to close
        // it.
        if (stayedOpen)
            test::click(dialog, "Command2");
        return ScriptedModalRunner::Closed;
    });
    PasswordWindow prompt(t.context());
    t.modal.run(prompt);

    EXPECT_EQ(prompt.passwordGiven(), c.accepted);
    EXPECT_EQ(stayedOpen, !c.accepted);
    // An empty message string marks a case where no message box may appear.
    if (*c.message) {
        ASSERT_EQ(t.prompts.shown.size(), 1u);
        EXPECT_EQ(t.prompts.shown[0].text, c.message);
        EXPECT_EQ(t.prompts.shown[0].title, "Verify Password");
    } else {
        EXPECT_TRUE(t.prompts.shown.empty());
    }
}

// OtherLetterCase stores "AbC" and types "aBc" and is still accepted, so neither side's letter
// case matters.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordPrompt,
                         ::testing::Values(PasswordCase{"Empty", "", "ABC", "Invalid entry - Length = 0 characters",
                                                        false},
                                           PasswordCase{"Wrong", "abd", "ABC", "Invalid password", false},
                                           PasswordCase{"Exact", "ABC", "ABC", "", true},
                                           PasswordCase{"OtherLetterCase", "aBc", "AbC", "", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The stored password has five letters; inserting six characters leaves "abcde", so the box takes
// only five.
TEST(PasswordPrompt, CancelLeavesTheFlagAndTheBoxTakesFiveMaskedCharacters)
{
    test::TestServices t;
    t.state.options.settingsPassword = "ABCDE";
    t.modal.expect("password", [&](QDialog &dialog) {
        auto *box = test::child<QLineEdit>(dialog, "Text1");
        box->setFocus();
        box->insert("abcdef");
        EXPECT_EQ(box->text(), "abcde");
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        test::click(dialog, "Command2");
        return ScriptedModalRunner::Closed;
    });
    PasswordWindow prompt(t.context());
    // Command2 rejects the dialog, so run returns Rejected and passwordGiven stays false.
    EXPECT_EQ(t.modal.run(prompt), QDialog::Rejected);
    EXPECT_FALSE(prompt.passwordGiven());
    EXPECT_EQ(prompt.windowTitle(), "Authorization");
}

TEST(SettingsPassword, ComparesWithoutLetterCase)
{
    // An empty typed text gives Empty before any comparison, even though the stored password "x"
    // is not empty.
    EXPECT_EQ(SettingsPassword::check("", "x"), SettingsPassword::Result::Empty);
    EXPECT_EQ(SettingsPassword::check("Pw1", "PW1"), SettingsPassword::Result::Accepted);
    EXPECT_EQ(SettingsPassword::check("pw2", "PW1"), SettingsPassword::Result::Wrong);
}

} // namespace
