#pragma once

#include "platform/apperror.h"

#include <functional>

namespace tarvonel::test {

// The error number a call throws, or 0 when it succeeds.
inline int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

} // namespace tarvonel::test
