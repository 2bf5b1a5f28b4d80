/*
 * Checks that QtPrompts builds message boxes and input dialogs with exactly the title, text, icon,
 * buttons, default button and Escape answer it is asked for, and that answerFor maps the button a
 * box was closed with to a Prompts::Answer. The blocking calls message and input are driven by
 * whenShown, which queues work to run inside the dialog's own event loop and then closes any
 * dialog still open, so the test cannot hang. The printer list test only checks that the default
 * is either empty or one of the listed printers.
 */
#include "platform/ui/qtprinterlist.h"
#include "platform/ui/qtprompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvonel;
using Buttons = Prompts::Buttons;
using Answer = Prompts::Answer;

namespace {

// One row per Prompts button set: the Qt standard buttons the box must carry, the one that must be
// its default, and the answer expected when Escape closes it.
struct BoxCase {
    Buttons buttons;
    QMessageBox::StandardButtons standard;
    QMessageBox::StandardButton defaultButton;
    Answer onEscape;
};

// In these rows the default is always the first positive button, and Escape answers Ok only on the
// box whose sole button is Ok; otherwise it answers Cancel, or No when there is no Cancel.
const BoxCase boxCases[] = {
    {Buttons::Ok, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
    {Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, Answer::Cancel},
    {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, Answer::No},
    {Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, Answer::Cancel},
    {Buttons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, Answer::Cancel},
};

class QtPromptsBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtPromptsBox, HasExactlyTheTitleTextAndButtons)
{
    const BoxCase &c = GetParam();
    std::unique_ptr<QMessageBox> box(
        QtPrompts::buildBox("Delete this order?", "Order Entry", c.buttons, Prompts::Icon::Question));
    // The box is shown so that the later isVisible check proves Escape really closed it, rather
    // than it never being open.
    box->show();
    EXPECT_EQ(box->windowTitle(), "Order Entry");
    EXPECT_EQ(box->text(), "Delete this order?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), c.standard);
    EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));

    // Escape is sent straight to the box rather than through a window system, so the test runs the
    // same way headless.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box.get(), &escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(QtPrompts::answerFor(*box, c.buttons), c.onEscape);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QtPromptsBox, ::testing::ValuesIn(boxCases));

TEST(QtPrompts, EachButtonGivesItsAnswer)
{
    const std::pair<QMessageBox::StandardButton, Answer> clicks[] = {
        {QMessageBox::Yes, Answer::Yes},
        {QMessageBox::No, Answer::No},
        {QMessageBox::Cancel, Answer::Cancel},
    };
    for (const auto &[button, answer] : clicks) {
        std::unique_ptr<QMessageBox> box(
            QtPrompts::buildBox("Save?", "Exit", Buttons::YesNoCancel, Prompts::Icon::None));
        // The box is never shown: click() alone records the clicked button, and answerFor is
        // expected to read the answer from it.
        box->button(button)->click();
        EXPECT_EQ(QtPrompts::answerFor(*box, Buttons::YesNoCancel), answer);
    }
}

TEST(QtPrompts, InputBoxHoldsTheValueAndMasksPasswords)
{
    // Both modes use the same prompt, so only the echo mode may differ between them.
    for (bool masked : {false, true}) {
        std::unique_ptr<QInputDialog> dialog(QtPrompts::buildInput("Enter the password", "FTP", "abc", masked));
        EXPECT_EQ(dialog->windowTitle(), "FTP");
        EXPECT_EQ(dialog->labelText(), "Enter the password");
        EXPECT_EQ(dialog->textValue(), "abc");
        EXPECT_EQ(dialog->textEchoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
    }
}

// Acts on the box the prompts show, once its event loop runs; a box left open is closed so
// the test can never wait.
template <class Box> void whenShown(std::function<void(Box &)> act)
{
    // A zero-delay timer fires only once an event loop runs, here the one the modal dialog's exec
    // starts, so whenShown must be called just before the prompt that blocks. act is captured by
    // value because the timer runs after whenShown has returned.
    QTimer::singleShot(0, [act] {
        // The cast gives null when no modal widget is active or it has another type, and that case
        // is recorded as a failure.
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        if (box)
            act(*box);
        else
            ADD_FAILURE() << "no box shown";
        // Rejecting every visible dialog ends exec even when act left the box open or the wrong
        // kind was shown.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
    });
}

TEST(QtPrompts, MessageShowsTheBoxAndReturnsTheClickedAnswer)
{
    QtPrompts prompts;
    QString title;
    whenShown<QMessageBox>([&](QMessageBox &box) {
        title = box.windowTitle();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompts.message("Print the invoice?", "Invoice", Buttons::YesNo, Prompts::Icon::Question), Answer::No);
    EXPECT_EQ(title, "Invoice");
}

TEST(QtPrompts, InputReturnsTheTypedValueOrNothingOnCancel)
{
    QtPrompts prompts;
    whenShown<QInputDialog>([](QInputDialog &d) {
        d.setTextValue("1234");
        d.accept();
    });
    // The value starts as "old" so both outcomes are visible: accepting replaces it with what was
    // typed, and cancelling is expected to clear it to empty, not to keep it.
    QString value = "old";
    EXPECT_TRUE(prompts.input("Quantity", "Order Entry", value));
    EXPECT_EQ(value, "1234");

    whenShown<QInputDialog>([](QInputDialog &d) { d.reject(); });
    EXPECT_FALSE(prompts.input("Quantity", "Order Entry", value));
    EXPECT_EQ(value, "");
}

TEST(QtPrinterList, TheDefaultIsOneOfThePrintersOrNone)
{
    QtPrinterList printers;
    const QString def = printers.defaultPrinter();
    // A machine with no printers passes through the empty default.
    EXPECT_TRUE(def.isEmpty() || printers.printers().contains(def));
}

} // namespace
