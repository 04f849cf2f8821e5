#pragma once
// The moment the dashboard's clocks show: the timer's latest tick, else the clock's time.

#include <QDateTime>

namespace nolvex {

class Container;

QDateTime heroNow(Container& container);

}  // namespace nolvex
