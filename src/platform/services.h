#pragma once

#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/printerlist.h"
#include "platform/prompts.h"

namespace tarvonel {

// The outside services every operation may need, passed by reference; tests build their own.
struct Services {
    Prompts &prompts;
    Clock &clock;
    PrinterList &printers;
    Launcher &launcher;
};

} // namespace tarvonel
