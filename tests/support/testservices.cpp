/*
 * Wires services and context to members declared before them; all instances share one static set
 * of openers.
 */
#include "support/testservices.h"

#include "app/windows/appwindowopeners.h"

namespace tarvonel::test {

TestServices::TestServices() : m_services{prompts, clock, printers, launcher}, m_context{state, m_services, modal}
{
    static const AppWindowOpeners openers;
    m_context.openers = &openers;
}

} // namespace tarvonel::test
