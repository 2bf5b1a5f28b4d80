#pragma once

namespace tarvonel {

class PrinterList;
class Prompts;
struct SharedState;

// The printer check of the start-up: a system that lists no printer cannot give printer
// information, so the check says so once and switches printing off for the rest of the run.
class PrinterCheck {
public:
    static void run(SharedState &state, const PrinterList &printers, Prompts &prompts);
};

} // namespace tarvonel
