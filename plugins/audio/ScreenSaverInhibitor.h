#pragma once
// Keeps the display awake while a video plays, through the desktop's screen saver service;
// nothing happens where the service is absent.

#include <QtGlobal>

namespace nolvex::plugins {

class ScreenSaverInhibitor {
 public:
  ScreenSaverInhibitor() = default;
  ~ScreenSaverInhibitor() { release(); }
  ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
  ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

  // Asks once; a second hold while holding does nothing.
  void hold();
  void release();
  bool holding() const { return cookie_ != 0; }

 private:
  quint32 cookie_ = 0;
};

}  // namespace nolvex::plugins
