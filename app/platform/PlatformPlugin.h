#pragma once
// Base of every platform plug-in: a named channel that may be unavailable on this machine.

namespace nolvex {

class PlatformPlugin {
 public:
  virtual ~PlatformPlugin() = default;
  // False when the machine cannot offer the service (no tray, no X11, no audio device, …);
  // the feature behind it then hides or degrades.
  virtual bool isAvailable() const = 0;
};

}  // namespace nolvex
