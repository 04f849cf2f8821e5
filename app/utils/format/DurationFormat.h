#pragma once
// The short text form of a duration: "45s", "5m", "2h", "1h 30m".

#include <QString>
#include <chrono>

namespace nolvex {

// Whole seconds, minutes and hours are taken by truncation.
QString formatDuration(std::chrono::milliseconds duration);

}  // namespace nolvex
