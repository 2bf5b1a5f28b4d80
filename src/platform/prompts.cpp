/*
 * Shows an error box titled with the error number, through message().
 */
#include "platform/prompts.h"

namespace tarvonel {

void Prompts::showError(int number, const QString &description)
{
    message(description, QStringLiteral("Error: %1").arg(number), Buttons::Ok, Icon::Critical);
}

} // namespace tarvonel
