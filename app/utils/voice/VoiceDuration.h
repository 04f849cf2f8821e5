#pragma once
// The length text of a voice recording ("m:ss"), shared by the voice note and voice capture.

#include <QString>
#include <chrono>

namespace nolvex {

// Whole minutes (not padded, not capped at 59), ":", the whole seconds of the minute as two
// digits; there is no hour field: 0 → "0:00", 61 s → "1:01", 3725 s → "62:05".
QString fmt(std::chrono::microseconds duration);

}  // namespace nolvex
