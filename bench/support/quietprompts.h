#pragma once

#include "platform/prompts.h"

#include <QStringList>

namespace tarvonel::bench {

// Prompts that show nothing: every box is answered OK or Yes and its text kept, so that a
// benchmark can report boxes that should not have come up.
class QuietPrompts : public Prompts {
public:
    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    bool input(const QString &prompt, const QString &title, QString &value, bool masked) override;

    QStringList shown; // "title: text" of every box
};

} // namespace tarvonel::bench
