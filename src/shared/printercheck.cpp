/*
 * Runs the printer check: an empty printer list gets one message, with the NoPrinter number in its
 * title, and turns printing off for the run; ensure skips the check once printing is off.
 */
#include "shared/printercheck.h"

#include "platform/apperror.h"
#include "platform/printerlist.h"
#include "platform/prompts.h"
#include "shared/sharedstate.h"

namespace tarvonel {

void PrinterCheck::run(SharedState &state, const PrinterList &printers, Prompts &prompts)
{
    // Set before the list is read, so it records that a check ran whatever its result.
    state.printerChecked = true;
    if (!printers.printers().isEmpty())
        return;
    prompts.message("Printer Error (or no printers are available)\r\n\r\nPrinting options have been disabled",
                    QStringLiteral("Error: %1").arg(AppError::NoPrinter));
    state.printingDisabled = true;
}

void PrinterCheck::ensure(SharedState &state, const PrinterList &printers, Prompts &prompts)
{
    if (!state.printingDisabled)
        run(state, printers, prompts);
}

} // namespace tarvonel
