#pragma once
// One-shot timers that fire only when a test says so, oldest first; dropped ones never fire.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "state/notifications/AlertTimers.h"

namespace nolvex::testing {

class HeldTimers final : public AlertTimers {
 public:
  struct Entry {
    std::chrono::milliseconds delay;
    std::function<void()> fire;
    bool live = true;
  };

  std::unique_ptr<PendingTimer> start(std::chrono::milliseconds delay,
                                      std::function<void()> fire) override {
    auto entry = std::make_shared<Entry>(Entry{delay, std::move(fire)});
    entries_.push_back(entry);
    return std::make_unique<Handle>(entry);
  }

  // The timers not yet fired nor dropped, oldest first.
  std::vector<std::shared_ptr<Entry>> live() const {
    std::vector<std::shared_ptr<Entry>> result;
    for (const auto& e : entries_) {
      if (e->live) result.push_back(e);
    }
    return result;
  }

  // Fires the oldest live timer; false when none is held.
  bool fireNext() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->live) return fire(it);
    }
    return false;
  }
  // Fires the newest live timer; false when none is held.
  bool fireLatest() {
    for (auto it = entries_.end(); it != entries_.begin();) {
      --it;
      if ((*it)->live) return fire(it);
    }
    return false;
  }

 private:
  bool fire(std::vector<std::shared_ptr<Entry>>::iterator at) {
    auto entry = *at;
    entries_.erase(at);
    entry->live = false;
    auto fire = std::move(entry->fire);
    fire();
    return true;
  }

  struct Handle final : PendingTimer {
    explicit Handle(std::shared_ptr<Entry> e) : entry(std::move(e)) {}
    ~Handle() override { entry->live = false; }
    std::shared_ptr<Entry> entry;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace nolvex::testing
