#pragma once

// ExactNumber lives in the platform layer beside Currency, so the helper module's money
// rounding can use it too; this header only forwards there for code not yet moved over.
#include "platform/exactnumber.h"
