#pragma once
// A clock for the ambient looping player whose repeating timers fire only when the test steps
// them.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "state/focus/AmbientLoopClock.h"

namespace nolvex::testing {

class SteppedLoopClock final : public AmbientLoopClock {
 public:
  std::unique_ptr<PendingTimer> every(std::chrono::milliseconds interval,
                                      std::function<void()> tick) override {
    auto entry = std::make_shared<Entry>(Entry{interval, std::move(tick), true});
    entries_.push_back(entry);
    return std::make_unique<Handle>(entry);
  }

  // Fires every live timer of that interval once, as many times as asked.
  void step(std::chrono::milliseconds interval, int times = 1) {
    for (int i = 0; i < times; ++i) {
      const auto entries = entries_;
      for (const auto& entry : entries) {
        if (!entry->live || entry->interval != interval) continue;
        const std::function<void()> tick = entry->tick;
        tick();
      }
    }
  }
  int running(std::chrono::milliseconds interval) const {
    int count = 0;
    for (const auto& entry : entries_) count += entry->live && entry->interval == interval;
    return count;
  }

 private:
  struct Entry {
    std::chrono::milliseconds interval;
    std::function<void()> tick;
    bool live;
  };
  struct Handle final : PendingTimer {
    explicit Handle(std::shared_ptr<Entry> entry) : entry(std::move(entry)) {}
    ~Handle() override { entry->live = false; }
    std::shared_ptr<Entry> entry;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace nolvex::testing
