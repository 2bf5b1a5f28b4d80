#pragma once

#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/printerlist.h"
#include "platform/services.h"
#include "shared/sharedstate.h"
#include "shared/windows/uicontext.h"
#include "support/quietprompts.h"
#include "support/scriptedwindows.h"

namespace tarvonel::bench {

// Everything a window is handed in a benchmark: quiet boxes, scripted modal windows, the real
// clock, no printers, a launcher that starts nothing, and a shared state to fill in.
class BenchServices {
    // No printers installed: the windows run with printing disabled.
    struct NoPrinters : PrinterList {
        QStringList printers() const override { return {}; }
        QString defaultPrinter() const override { return {}; }
    };
    struct NoLauncher : Launcher {
        bool start(const QString &, const QStringList &, const QString &) override { return false; }
    };

public:
    BenchServices() = default;
    BenchServices(const BenchServices &) = delete;
    BenchServices &operator=(const BenchServices &) = delete;

    UiContext &context() { return m_context; }

    QuietPrompts prompts;
    ScriptedWindows windows;
    SharedState state;

private:
    Clock m_clock;
    NoPrinters m_printers;
    NoLauncher m_launcher;
    Services m_services{prompts, m_clock, m_printers, m_launcher};
    UiContext m_context{state, m_services, windows};
};

} // namespace tarvonel::bench
