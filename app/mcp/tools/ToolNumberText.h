#pragma once
// How tool replies write numbers: positions as whole numbers, chart values as short reals.

#include <QString>

namespace nolvex::ToolNumberText {

// The value rounded to the nearest whole number, halves away from zero, in double arithmetic and
// written with all its digits and no fraction ("-0" is written "0"), so any finite value, however
// large, is written exactly.
QString whole(double value);

// The shortest decimal that reads back as the value, with at least one digit after the point
// (3 → "3.0", 2.5 → "2.5"); from 10^21 up and below 10^-6 in magnitude the shortest scientific
// form ("1e+21", "1.5e-07").
QString real(double value);

}  // namespace nolvex::ToolNumberText
