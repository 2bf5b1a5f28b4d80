/*
 * Runs a modal dialog through the handler registered for its objectName; an unknown dialog is
 * rejected unshown and its name recorded.
 */
#include "support/scriptedwindows.h"

#include <QDialog>

namespace tarvonel::bench {

int ScriptedWindows::run(QDialog &dialog)
{
    const auto handler = m_handlers.constFind(dialog.objectName());
    if (handler == m_handlers.constEnd()) {
        unexpected << dialog.objectName();
        return QDialog::Rejected;
    }
    // The handler acts on a visible dialog, which is hidden again whatever it returns.
    dialog.show();
    const int result = (*handler)(dialog);
    dialog.hide();
    return result;
}

} // namespace tarvonel::bench
