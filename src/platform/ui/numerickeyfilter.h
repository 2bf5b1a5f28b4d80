#pragma once

#include <QtGlobal>
#include <functional>

namespace tarvonel {

// Key filter for numeric boxes: digits, backspace (8) and "." (46) pass; anything else
// calls beep and gives 0.
qint16 filterNumericKey(qint16 keyCode, const std::function<void()> &beep = {});

} // namespace tarvonel
