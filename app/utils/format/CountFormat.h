#pragma once
// A whole number with "," between groups of three digits: "-1,234,567".

#include <QString>
#include <QtGlobal>

namespace nolvex {

QString formatCount(qint64 n);

// A run of decimal digits with "," between groups of three, for magnitudes beyond qint64.
QString groupDigits(const QString& digits);

}  // namespace nolvex
