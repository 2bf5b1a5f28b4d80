/*
 * Runs a dialog modally with QDialog::exec and returns its result.
 */
#include "platform/ui/modalrunner.h"

#include <QDialog>

namespace tarvonel {

int ModalRunner::run(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace tarvonel
