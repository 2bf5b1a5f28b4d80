#pragma once

#include "platform/exactnumber.h"
#include "pricing/otpamounts.h"

#include <QtGlobal>

namespace tarvonel {

// The order screen's running state of the other-tobacco taxes: the taxed units, rate and option
// last used, the kinds of percentage bases met so far, and the amounts of the line being priced.
struct OtpState : OtpAmounts {
    ExactNumber taxunits;         // in: as the caller set them; out: the units of options 1, 6, 8, 9
    ExactNumber myOtherRate;      // the rate used last
    qint64 myOtherOption = 0;     // the OTP_Option used last
    qint64 myOtherOptionCalc = 0; // 0 none; 1 cost bases met; 2 price base met; 3 both (never reset)
};

} // namespace tarvonel
