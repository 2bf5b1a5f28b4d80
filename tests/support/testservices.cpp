#include "support/testservices.h"

namespace tarvonel::test {

TestServices::TestServices()
    : m_services{prompts, clock, printers, launcher}
    , m_context{state, m_services, modal}
{
}

} // namespace tarvonel::test
