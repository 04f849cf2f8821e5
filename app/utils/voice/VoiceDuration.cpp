#include "utils/voice/VoiceDuration.h"

namespace nolvex {

QString fmt(std::chrono::microseconds duration) {
  const long long micros = duration.count();
  const long long minutes = micros / 60'000'000;
  // Modulo 60 into 0 … 59, also for a negative length.
  const long long seconds = ((micros / 1'000'000) % 60 + 60) % 60;
  return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

}  // namespace nolvex
