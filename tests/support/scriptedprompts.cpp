/*
 * Records every box in shown before answering it, so texts() and titles() include boxes the test
 * failed on. Messages and inputs draw on separate queues.
 */
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

namespace tarvonel::test {

Prompts::Answer ScriptedPrompts::message(const QString &text, const QString &title, Buttons buttons, Icon)
{
    shown.push_back({text, title, buttons});
    if (onShown) {
        // A copy is passed because a box shown inside onShown would grow the vector and invalidate
        // a reference into it.
        const Shown box = shown.back();
        onShown(box);
    }
    if (!m_answers.empty()) {
        Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // A plain OK box is acknowledged and recorded; a question nobody scripted fails the test.
    if (m_strict || buttons != Buttons::Ok)
        ADD_FAILURE() << "unexpected message box: " << title.toStdString() << ": " << text.toStdString();
    // Unscripted questions get Cancel, so the code under test takes its cancel path.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

bool ScriptedPrompts::input(const QString &prompt, const QString &title, QString &value, bool)
{
    shown.push_back({prompt, title, Buttons::OkCancel});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << title.toStdString() << ": " << prompt.toStdString();
        value.clear();
        return false;
    }
    auto [text, ok] = m_inputs.front();
    m_inputs.pop_front();
    // A cancelled input leaves value empty even if text was queued.
    value = ok ? text : QString();
    return ok;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const auto &s : shown)
        out << s.text;
    return out;
}

QStringList ScriptedPrompts::titles() const
{
    QStringList out;
    for (const auto &s : shown)
        out << s.title;
    return out;
}

} // namespace tarvonel::test
