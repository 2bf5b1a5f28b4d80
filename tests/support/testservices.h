#pragma once

#include "platform/services.h"
#include "shared/sharedstate.h"
#include "shared/windows/uicontext.h"
#include "support/fakeprinterlist.h"
#include "support/fixedclock.h"
#include "support/recordinglauncher.h"
#include "support/scriptedmodalrunner.h"
#include "support/scriptedprompts.h"

namespace tarvonel::test {

// Everything a window test hands a window: scripted boxes and modal windows, a fixed clock,
// a settable printer list, a launcher that records, and a fresh shared state.
//   TestServices t;  t.state.salesmanNumber = 7;  MainMenu menu(t.context());
class TestServices {
public:
    TestServices();
    TestServices(const TestServices &) = delete;
    TestServices &operator=(const TestServices &) = delete;

    Services &services() { return m_services; }
    UiContext &context() { return m_context; }

    ScriptedPrompts prompts;
    FixedClock clock;
    FakePrinterList printers;
    RecordingLauncher launcher;
    ScriptedModalRunner modal;
    SharedState state;

private:
    Services m_services;
    UiContext m_context;
};

} // namespace tarvonel::test
