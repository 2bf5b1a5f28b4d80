#include "platform/ui/altkeyfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace tarvonel {

void AltKeyFilter::install(QApplication &app)
{
    app.installEventFilter(new AltKeyFilter(&app));
}

bool AltKeyFilter::isAltTyping(Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (!(modifiers & Qt::AltModifier))
        return false;
    // Ctrl+Alt is AltGr on some keyboards; Meta and the group switch are other layouts' keys.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier | Qt::GroupSwitchModifier))
        return false;
    return !text.isEmpty() && text.at(0).isPrint();
}

bool AltKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Shortcuts and mnemonics are matched before the key press is delivered: a press that gets
    // here with Alt held was no shortcut of the window.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // An open menu picks its item by Alt+letter from the key press itself.
    if (qobject_cast<QMenu *>(watched) || qobject_cast<QMenuBar *>(watched))
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return isAltTyping(key->modifiers(), key->text());
}

} // namespace tarvonel
