#pragma once
// Keeps the theme's ambient sound playing behind the planner for the whole run, following the
// tuning, the theme pack, the volume setting and the focus timer.

#include <QObject>
#include <memory>

#include "state/focus/ThemeSoundSync.h"

namespace nolvex {

class AmbientSoundEngine;
class Container;

class ThemeSoundDriver final : public QObject {
  Q_OBJECT

 public:
  ThemeSoundDriver(Container& container, QObject* parent);
  ~ThemeSoundDriver() override;

 private:
  // Syncs on the next turn of the event loop, once for any number of changes before it.
  void scheduleSync();
  void syncNow();
  ThemeSoundInputs inputs() const;

  Container& container_;
  std::shared_ptr<AmbientSoundEngine> engine_;
  ThemeSoundSync sync_;
  bool syncQueued_ = false;
};

}  // namespace nolvex
