#pragma once

#include "platform/prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace tarvonel::test {

// Prompts that answer from a script and record every box. A plain OK box with no scripted
// answer is acknowledged; a question with no scripted answer fails the test (so does any box when strict).
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
    };

    // Queue answers for the next boxes, in order.
    void answer(Answer a) { m_answers.push_back(a); }
    void answerInput(const QString &value, bool ok = true) { m_inputs.push_back({value, ok}); }
    // Strict: even a plain OK box needs a queued answer.
    void setStrict(bool strict) { m_strict = strict; }

    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    bool input(const QString &prompt, const QString &title, QString &value, bool masked) override;
    void beep() override { ++beeps; }

    std::vector<Shown> shown;
    int beeps = 0;
    // Runs as each message box appears, before it is answered (to look at what the program
    // has done while the box waits).
    std::function<void(const Shown &)> onShown;

    QStringList texts() const;
    QStringList titles() const;
    void clear()
    {
        shown.clear();
        m_answers.clear();
        m_inputs.clear();
    }

private:
    std::deque<Answer> m_answers;
    std::deque<std::pair<QString, bool>> m_inputs;
    bool m_strict = false;
};

} // namespace tarvonel::test
