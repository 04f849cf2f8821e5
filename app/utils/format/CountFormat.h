#pragma once
// A whole number with "," between groups of three digits: "-1,234,567".

#include <QString>
#include <QtGlobal>

namespace nolvex {

QString formatCount(qint64 n);

}  // namespace nolvex
