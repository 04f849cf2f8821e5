/*
 * Keeps one pending save in a shared clock: start() writes its due time and callback there, and
 * advance() moves the time and runs the callback when due.
 */
#pragma once
// A save timer moved by hand: advance(ms) fires what falls due, so tests never sleep.

#include <functional>
#include <memory>

#include "widgets/common/SaveTimer.h"

namespace nolvex::testing {

class HandSaveTimer final : public SaveTimer {
 public:
  struct Clock {
    int now = 0;
    // Negative while nothing is pending.
    int dueAt = -1;
    std::function<void()> fire;
    void advance(int ms) {
      now += ms;
      if (dueAt >= 0 && now >= dueAt) {
        // Cleared before the callback runs, so a callback that starts the timer again keeps its
        // new due time.
        dueAt = -1;
        auto due = std::move(fire);
        if (due) due();
      }
    }
  };

  explicit HandSaveTimer(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}
  void start(int ms, std::function<void()> fire) override {
    clock_->dueAt = clock_->now + ms;
    clock_->fire = std::move(fire);
  }
  void cancel() override {
    clock_->dueAt = -1;
    clock_->fire = nullptr;
  }
  bool pending() const override { return clock_->dueAt >= 0; }

 private:
  std::shared_ptr<Clock> clock_;
};

}  // namespace nolvex::testing
