#pragma once
// How answers write numbers: whole numbers in plain decimal, reals in their shortest round-trip
// form, ratios as rounded percentages.

#include <QString>
#include <QtGlobal>

namespace nolvex {

// Plain decimal digits, no grouping: "-1234".
QString formatInteger(qint64 n);

// The shortest decimal that reads back as the value, with ".0" after a whole value ("0.5", "1.0",
// "0.0"); below 0.000001 and from 10^21 up in magnitude the shortest exponent form with no
// padded exponent digits ("1e-7", "1.5e-7", "1e+21").
QString formatReal(double value);

// The value rounded to the nearest whole number, halves away from zero, in double arithmetic and
// written with all its digits and no fraction ("-0" is written "0"), so any finite value, however
// large, is written exactly.
QString formatRounded(double value);

// The ratio × 100 rounded to a whole number, halves away from zero, then "%": 0.125 → "13%".
QString formatPercent(double ratio);

}  // namespace nolvex
