/*
 * Keeps per-name queues of once-only handlers and one persistent handler per name, and run() draws
 * on them each time the program opens a modal window. unused() and clear() let a test check and
 * reset that script. The free helpers find a named child and press a button, and report a failure
 * instead of crashing when either is absent.
 */
#include "support/scriptedmodalrunner.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace tarvonel::test {

void ScriptedModalRunner::expect(const QString &name, Handler handler)
{
    m_once[name].push_back(std::move(handler));
}

void ScriptedModalRunner::always(const QString &name, Handler handler)
{
    m_always[name] = std::move(handler);
}

void ScriptedModalRunner::accept(const QString &name)
{
    expect(name, [](QDialog &) { return int(QDialog::Accepted); });
}

void ScriptedModalRunner::reject(const QString &name)
{
    expect(name, [](QDialog &) { return int(QDialog::Rejected); });
}

int ScriptedModalRunner::run(QDialog &dialog)
{
    const QString name = dialog.objectName();
    shown << name;

    // Take the handler out before calling it, so a nested run of the same window gets the next one.
    Handler handler;
    // A queue that exists but is already empty falls through to the persistent handler, so
    // expect() overrides always() for a set number of showings.
    if (auto it = m_once.find(name); it != m_once.end() && !it->second.empty()) {
        handler = std::move(it->second.front());
        it->second.pop_front();
    } else if (auto persistent = m_always.find(name); persistent != m_always.end()) {
        handler = persistent->second;
    }
    if (!handler) {
        ADD_FAILURE() << "unexpected modal window \"" << name.toStdString() << "\" (title \""
                      << dialog.windowTitle().toStdString() << "\"): no handler registered";
        return QDialog::Rejected;
    }

    // Starting from Rejected means a handler that only hides the window yields Rejected, as exec()
    // would.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    const int result = handler(dialog);
    if (!dialog.isVisible())
        return dialog.result();
    if (result == Closed) {
        ADD_FAILURE() << "modal window \"" << name.toStdString() << "\" is still open after its handler";
        dialog.done(QDialog::Rejected);
        return QDialog::Rejected;
    }
    dialog.done(result);
    return result;
}

QStringList ScriptedModalRunner::unused() const
{
    QStringList out;
    // Each queued entry is listed separately, so two unused expect() calls for one name give that
    // name twice.
    for (const auto &[name, queue] : m_once)
        for (std::size_t i = 0; i < queue.size(); ++i)
            out << name;
    return out;
}

void ScriptedModalRunner::clear()
{
    shown.clear();
    m_once.clear();
    m_always.clear();
}

void reportMissingChild(const QObject &parent, const QString &name, const char *type)
{
    ADD_FAILURE() << "no " << type << " \"" << name.toStdString() << "\" in \"" << parent.objectName().toStdString()
                  << "\"";
}

void click(const QObject &parent, const QString &name)
{
    auto *button = child<QAbstractButton>(parent, name);
    // child() has already reported the missing button, so returning here adds no second failure.
    if (!button)
        return;
    if (!button->isEnabled()) {
        ADD_FAILURE() << "button \"" << name.toStdString() << "\" is disabled";
        return;
    }
    button->click();
}

} // namespace tarvonel::test
