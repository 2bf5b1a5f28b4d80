/*
 * Turns the program's prompt requests into QMessageBox and QInputDialog windows. Free helpers map
 * the Buttons and Icon enums to Qt's buttons, default button, icon and Escape answer. message and
 * input build the dialog through the static builders, run it modally over parentWidget(), read the
 * answer and delete the dialog. Each guards the dialog with a QPointer, because the parent can
 * take the dialog with it while it runs.
 */
#include "platform/ui/qtprompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tarvonel {

namespace {

QMessageBox::StandardButtons standardButtons(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompts::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompts::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompts::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompts::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum; such a box gets a single Ok.
    return QMessageBox::Ok;
}

// The first button of each set is the default, as the user expects of these boxes.
QMessageBox::StandardButton firstButton(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok:
    case Prompts::Buttons::OkCancel:
        return QMessageBox::Ok;
    case Prompts::Buttons::YesNo:
    case Prompts::Buttons::YesNoCancel:
        return QMessageBox::Yes;
    case Prompts::Buttons::RetryCancel:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// What Escape (or closing the box) answers: Cancel where there is one, otherwise No or Ok.
Prompts::Answer escapeAnswer(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok:
        return Prompts::Answer::Ok;
    case Prompts::Buttons::YesNo:
        return Prompts::Answer::No;
    case Prompts::Buttons::OkCancel:
    case Prompts::Buttons::YesNoCancel:
    case Prompts::Buttons::RetryCancel:
        return Prompts::Answer::Cancel;
    }
    return Prompts::Answer::Cancel;
}

QMessageBox::Icon boxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::None:
        return QMessageBox::NoIcon;
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Critical:
        return QMessageBox::Critical;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtPrompts::QtPrompts(QWidget *parent) : m_parent(parent)
{
}

// The order of choice is the given parent while it still exists (the QPointer drops to null when
// it is deleted), then the active modal dialog, then the active window, which may also be null.
QWidget *QtPrompts::parentWidget() const
{
    if (m_parent)
        return m_parent;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox *QtPrompts::buildBox(const QString &text, const QString &title, Buttons buttons, Icon icon, QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    // The title is set exactly; the program sets no application display name, which Qt would append.
    box->setWindowTitle(title);
    box->setText(text);
    // Plain text means markup characters in a message are shown as typed, never read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(boxIcon(icon));
    box->setStandardButtons(standardButtons(buttons));
    // Escape is handled separately by escapeAnswer; the default button is only what Enter presses.
    box->setDefaultButton(firstButton(buttons));
    return box;
}

QInputDialog *QtPrompts::buildInput(const QString &prompt, const QString &title, const QString &value, bool masked,
                                    QWidget *parent)
{
    auto *dialog = new QInputDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(prompt);
    dialog->setTextValue(value);
    dialog->setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    return dialog;
}

Prompts::Answer QtPrompts::answerFor(const QMessageBox &box, Buttons buttons)
{
    QAbstractButton *clicked = box.clickedButton();
    // A close with no button clicked, and any button not in the switch, falls to the default case
    // and takes the box's cancelling answer.
    switch (clicked ? box.standardButton(clicked) : QMessageBox::NoButton) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return escapeAnswer(buttons);
    }
}

Prompts::Answer QtPrompts::message(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    // Guarded: the parent window may go away while the box waits, taking the box with it.
    QPointer<QMessageBox> box = buildBox(text, title, buttons, icon, parentWidget());
    box->exec();
    // The box went with its parent, so nothing was clicked that can be read; the answer is what
    // Escape would have given.
    if (!box)
        return escapeAnswer(buttons);
    const Answer answer = answerFor(*box, buttons);
    // The caller of buildBox owns the box, so message deletes it itself once the answer is read.
    delete box;
    return answer;
}

bool QtPrompts::input(const QString &prompt, const QString &title, QString &value, bool masked)
{
    QPointer<QInputDialog> dialog = buildInput(prompt, title, value, masked, parentWidget());
    // The result of exec is compared first, and the pointer is tested only after exec has
    // returned; textValue is read only while the dialog still exists.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    // A cancelled or vanished dialog clears value rather than leaving the text the caller passed
    // in.
    value = accepted ? dialog->textValue() : QString();
    // Deleting a QPointer that has become null deletes nothing.
    delete dialog;
    return accepted;
}

void QtPrompts::beep()
{
    QApplication::beep();
}

} // namespace tarvonel
