/*
 * Wraps a single-shot QTimer and one stored callback: start replaces the callback and restarts the
 * countdown, cancel drops both.
 */
#include "widgets/common/SaveTimer.h"

#include <QTimer>

namespace nolvex {
namespace {

class QtSaveTimer final : public SaveTimer {
 public:
  QtSaveTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Moved out before it runs, so that a callback which calls start again does not have its new
      // callback cleared.
      auto fire = std::move(fire_);
      fire_ = nullptr;
      if (fire) fire();
    });
  }
  void start(int ms, std::function<void()> fire) override {
    fire_ = std::move(fire);
    timer_.start(ms);
  }
  void cancel() override {
    timer_.stop();
    fire_ = nullptr;
  }
  bool pending() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

}  // namespace

std::unique_ptr<SaveTimer> makeQtSaveTimer() { return std::make_unique<QtSaveTimer>(); }

}  // namespace nolvex
