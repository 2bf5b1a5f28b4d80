/*
 * Answers every box without showing it and records its "title: text" in shown.
 */
#include "support/quietprompts.h"

namespace tarvonel::bench {

Prompts::Answer QuietPrompts::message(const QString &text, const QString &title, Buttons buttons, Icon)
{
    shown << title + QStringLiteral(": ") + text;
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        // Yes/no questions get Yes, retry questions get Cancel, and anything else gets Ok.
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

bool QuietPrompts::input(const QString &prompt, const QString &title, QString &value, bool)
{
    shown << title + QStringLiteral(": ") + prompt;
    value.clear();
    // Input is always declined, with an emptied value.
    return false;
}

} // namespace tarvonel::bench
