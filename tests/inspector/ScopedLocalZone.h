#pragma once
// Test helper: runs a test in the given local time zone and restores the previous one after.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace nolvex::testing {

class ScopedLocalZone {
 public:
  explicit ScopedLocalZone(const char* zone) : previous_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedLocalZone() {
    qputenv("TZ", previous_);
    tzset();
  }
  ScopedLocalZone(const ScopedLocalZone&) = delete;
  ScopedLocalZone& operator=(const ScopedLocalZone&) = delete;

 private:
  QByteArray previous_;
};

}  // namespace nolvex::testing
