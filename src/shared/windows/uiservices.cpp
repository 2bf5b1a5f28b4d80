/*
 * Wires the owned services into Services, then Services and the modal runner into the context.
 */
#include "shared/windows/uiservices.h"

namespace tarvonel {

UiServices::UiServices(SharedState &state)
    : m_services{m_prompts, m_clock, m_printers, m_launcher}
    , m_context{state, m_services, m_modal}
{
}

} // namespace tarvonel
