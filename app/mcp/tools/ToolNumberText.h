#pragma once
// How tool replies write numbers: positions as whole numbers, chart values as short reals.

#include <QString>

namespace nolvex::ToolNumberText {

// The answers' one rounded form (formatRounded): 2.5 → "3", -0.4 → "0", 1e300 in full.
QString whole(double value);

// The answers' one real-number form (formatReal): 3 → "3.0", 2.5 → "2.5", 1.5e-7 → "1.5e-7".
QString real(double value);

}  // namespace nolvex::ToolNumberText
