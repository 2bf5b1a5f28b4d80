/*
 * Turns an error met while reading the local data into one message box: the fixed in-use text for
 * a lock, otherwise the error's own description with its number in the title.
 */
#include "exchange/localdatainuse.h"

#include "platform/apperror.h"
#include "platform/prompts.h"

namespace tarvonel {

const QString LocalDataInUse::Text =
    QStringLiteral("The local data is in use by another copy of the program.\r\n\r\nTry again in a moment.");

void LocalDataInUse::show(Prompts &prompts, const AppError &error, const QString &title)
{
    if (error.number() == AppError::Locked)
        prompts.message(Text, title);
    else
        prompts.message(error.description(), title + QStringLiteral(" - Error:") + QString::number(error.number()));
}

} // namespace tarvonel
