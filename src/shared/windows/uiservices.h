#pragma once

#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/services.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/qtprinterlist.h"
#include "platform/ui/qtprompts.h"
#include "shared/windows/uicontext.h"

namespace tarvonel {

struct SharedState;

// Owns the real services of a run of the program (Qt boxes, the system clock and printers,
// starting programs, exec() for modal windows) and hands them out as Services and UiContext.
class UiServices {
public:
    explicit UiServices(SharedState &state);
    UiServices(const UiServices &) = delete;
    UiServices &operator=(const UiServices &) = delete;

    Services &services() { return m_services; }
    UiContext &context() { return m_context; }

private:
    QtPrompts m_prompts;
    Clock m_clock;
    QtPrinterList m_printers;
    Launcher m_launcher;
    ModalRunner m_modal;
    Services m_services;
    UiContext m_context;
};

} // namespace tarvonel
