#pragma once
// The media playback engine behind the audio players and the media player, started once at
// start-up before any player is made.

#include "core/Result.h"
#include "platform/PlatformPlugin.h"

namespace nolvex {

class Container;

class MediaEngine : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/media_engine";
  class Unavailable;

  // Starts the engine; a second call answers the first call's outcome. After a failure the
  // players report unavailable and every sound stays silent.
  virtual Status initialize() = 0;
};

class MediaEngine::Unavailable final : public MediaEngine {
 public:
  bool isAvailable() const override { return false; }
  Status initialize() override { return Status::success(); }
};

// Start-up's engine step: initialises the engine of the container's registry, printing a
// diagnostic when it fails.
void initializeMediaEngine(Container& container);

}  // namespace nolvex
