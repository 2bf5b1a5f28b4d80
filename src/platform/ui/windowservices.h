#pragma once

#include "platform/services.h"
#include "platform/ui/modalrunner.h"

namespace tarvonel {

// What a window of this layer is given: the outside services and the modal runner.
struct WindowServices {
    Services &services;
    ModalRunner &modal;

    Prompts &prompts() const { return services.prompts; }
    PrinterList &printers() const { return services.printers; }
};

} // namespace tarvonel
