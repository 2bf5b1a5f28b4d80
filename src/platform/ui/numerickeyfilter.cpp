/*
 * Lets only digits, backspace and period through; any other key beeps, when a callback is given,
 * and becomes 0.
 */
#include "platform/ui/numerickeyfilter.h"

namespace tarvonel {

qint16 filterNumericKey(qint16 keyCode, const std::function<void()> &beep)
{
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == 46)
        return keyCode;
    if (beep)
        beep();
    return 0;
}

} // namespace tarvonel
