#pragma once
// Test helper: runs a test in the given local time zone and restores the previous one after.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace nolvex::testing {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : previous_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedTimeZone() {
    qputenv("TZ", previous_);
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  QByteArray previous_;
};

}  // namespace nolvex::testing
