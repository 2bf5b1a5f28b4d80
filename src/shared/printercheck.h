#pragma once

namespace tarvonel {

class PrinterList;
class Prompts;
struct SharedState;

// The printer check: a system that lists no printer cannot give printer information, so the
// check says so once and switches printing off for the rest of the run. It is not part of the
// start-up (asking the system for its printers loads its printing libraries, which the main menu
// does not need): each window that prints runs it as it opens, so a printer gone since an earlier
// check (a portable printer switched off, the print service stopped) turns printing off too.
class PrinterCheck {
public:
    static void run(SharedState &state, const PrinterList &printers, Prompts &prompts);
    // The check at the opening of a window that prints, unless printing is off already.
    static void ensure(SharedState &state, const PrinterList &printers, Prompts &prompts);
};

} // namespace tarvonel
