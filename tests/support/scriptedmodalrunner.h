#pragma once

#include "platform/ui/modalrunner.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>

class QAbstractButton;

namespace tarvonel::test {

// Runs modal windows from a script: per window objectName, what to type and click. A window
// nobody scripted fails the test and is rejected at once, so a test never waits for a person.
//
// run(dialog):
//  1. records dialog.objectName() in shown;
//  2. takes the handler for that name (once-only handlers first, in the order registered,
//     then a persistent one); with none: ADD_FAILURE and Rejected;
//  3. shows the dialog without an event loop (show(): the showEvent and the layouts run, as
//     when exec() shows it) and calls the handler, which fills controls and clicks buttons;
//  4. if the dialog closed itself (a click called accept()/reject()/done()/hide()), returns
//     dialog.result(), what exec() would have returned; if it is still open, closes it with
//     done(handler's result) and returns that. A handler that returns Closed but leaves the
//     window open fails the test (exec() would still be waiting) and the window is rejected.
// Posted events and zero timers are not processed; a handler that needs them calls
// QCoreApplication::processEvents() itself. Handlers may open further modal windows (nested runs).
class ScriptedModalRunner : public ModalRunner {
public:
    using Handler = std::function<int(QDialog &)>;
    // A handler's result meaning "my clicks close the window; take its own result".
    static constexpr int Closed = -1;

    // The next showing of window name runs handler (once).
    void expect(const QString &name, Handler handler);
    // Every showing of window name with no once-only handler queued runs handler.
    void always(const QString &name, Handler handler);
    // Shorthands: accept or reject the next showing of name without touching it.
    void accept(const QString &name);
    void reject(const QString &name);

    int run(QDialog &dialog) override;

    // Names of once-only handlers registered but never used.
    QStringList unused() const;
    void clear();

    QStringList shown; // objectName of every window run, in order

private:
    std::map<QString, std::deque<Handler>> m_once;
    std::map<QString, Handler> m_always;
};

// The child of parent with objectName name and type T; fails the test when there is none.
template <class T> T *child(const QObject &parent, const QString &name);

// Clicks the button named name inside parent; fails the test when there is none or it is disabled.
void click(const QObject &parent, const QString &name);

void reportMissingChild(const QObject &parent, const QString &name, const char *type);

template <class T> T *child(const QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        reportMissingChild(parent, name, T::staticMetaObject.className());
    return found;
}

} // namespace tarvonel::test
