#pragma once

#include "platform/services.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/windowservices.h"
#include "shared/sharedstate.h"

namespace tarvonel {

class ModuleResize;
class WindowOpeners;

// What every window is given: the shared state, the outside services and the modal runner.
struct UiContext {
    SharedState &state;
    Services &services;
    ModalRunner &modal;
    // Window scaling of this run; windows that are scaled call resizeForm when they load.
    // Null when nothing is scaled (tests): windows keep their design size.
    ModuleResize *resize = nullptr;
    // The windows of other subsystems a window opens (set by whoever builds the windows).
    const WindowOpeners *openers = nullptr;

    Prompts &prompts() const { return services.prompts; }
    Clock &clock() const { return services.clock; }
    PrinterList &printers() const { return services.printers; }
    Launcher &launcher() const { return services.launcher; }

    // The part of it the platform's own windows (report preview and printing) take.
    operator WindowServices() const { return {services, modal}; }
};

} // namespace tarvonel
