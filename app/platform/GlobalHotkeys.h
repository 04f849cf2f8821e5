#pragma once
// System-wide hotkeys: one key combination registered at a time per call, and their presses.

#include <QKeySequence>
#include <functional>

#include "platform/PlatformPlugin.h"

namespace nolvex {

class GlobalHotkeys : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/hotkeys";
  class Unavailable;

  // False when the combination could not be taken (already grabbed, or no display server).
  virtual bool registerHotkey(const QKeySequence& keys, std::function<void()> onPressed) = 0;
  virtual void unregisterAll() = 0;
};

class GlobalHotkeys::Unavailable final : public GlobalHotkeys {
 public:
  bool isAvailable() const override { return false; }
  bool registerHotkey(const QKeySequence&, std::function<void()>) override { return false; }
  void unregisterAll() override {}
};

}  // namespace nolvex
