#pragma once
// Any number of one-shot timers on one clock moved by hand: advance(ms) fires, in time order,
// every timer that falls due, so tests of views with several timers never sleep.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "widgets/common/SaveTimer.h"

namespace nolvex::testing {

class HandTimers : public std::enable_shared_from_this<HandTimers> {
 public:
  struct Due {
    int at = 0;
    std::function<void()> fire;
  };

  // A timer on this clock.
  std::unique_ptr<SaveTimer> make() {
    class Timer final : public SaveTimer {
     public:
      Timer(std::shared_ptr<HandTimers> clock, int id) : clock_(std::move(clock)), id_(id) {}
      ~Timer() override { clock_->due_.erase(id_); }
      void start(int ms, std::function<void()> fire) override {
        clock_->due_[id_] = Due{clock_->now_ + ms, std::move(fire)};
      }
      void cancel() override { clock_->due_.erase(id_); }
      bool pending() const override { return clock_->due_.count(id_) > 0; }

     private:
      std::shared_ptr<HandTimers> clock_;
      int id_;
    };
    return std::make_unique<Timer>(shared_from_this(), ++lastId_);
  }

  void advance(int ms) {
    const int until = now_ + ms;
    while (true) {
      auto next = std::min_element(due_.begin(), due_.end(), [](const auto& a, const auto& b) {
        return a.second.at < b.second.at;
      });
      if (next == due_.end() || next->second.at > until) break;
      now_ = next->second.at;
      auto fire = std::move(next->second.fire);
      due_.erase(next);
      if (fire) fire();
    }
    now_ = until;
  }

 private:
  int now_ = 0;
  int lastId_ = 0;
  std::map<int, Due> due_;
};

}  // namespace nolvex::testing
