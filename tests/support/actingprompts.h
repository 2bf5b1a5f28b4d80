#pragma once

#include "support/scriptedprompts.h"

#include <functional>

namespace tarvonel::test {

// Scripted prompts that run an action when a Retry/Cancel question comes, then answer it.
class ActingPrompts : public ScriptedPrompts {
public:
    std::function<void()> onQuestion;
    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        if (buttons == Buttons::RetryCancel && onQuestion)
            onQuestion();
        return ScriptedPrompts::message(text, title, buttons, icon);
    }
};

} // namespace tarvonel::test
