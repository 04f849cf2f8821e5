#pragma once
// The one-shot timer behind a debounced save, as a seam so that tests drive it without sleeping.

#include <functional>
#include <memory>

namespace nolvex {

class SaveTimer {
 public:
  virtual ~SaveTimer() = default;
  // Cancels a pending run and schedules fire after ms milliseconds.
  virtual void start(int ms, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
  virtual bool pending() const = 0;
};

// The live timer: a single-shot QTimer on the main event loop.
std::unique_ptr<SaveTimer> makeQtSaveTimer();

}  // namespace nolvex
