/*
 * Runs delays on Qt's event loop: a start creates a single-shot QTimer owned by the returned
 * handle, whose destruction cancels it.
 */
#include "state/notifications/AlertTimers.h"

#include <QTimer>

namespace nolvex {
namespace {

class QtPendingTimer final : public PendingTimer {
 public:
  QtPendingTimer(std::chrono::milliseconds delay, std::function<void()> fire) : timer_(new QTimer) {
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(fire));
    timer_->start(delay);
  }
  // The handle is often dropped from inside its own callback, so the timer goes later.
  ~QtPendingTimer() override {
    // Stopping and disconnecting at once keeps a timeout from reaching the callback while the
    // QTimer still waits for its deferred deletion in the event loop.
    timer_->stop();
    timer_->disconnect();
    timer_->deleteLater();
  }

 private:
  QTimer* timer_;
};

}  // namespace

std::unique_ptr<PendingTimer> QtAlertTimers::start(std::chrono::milliseconds delay,
                                                   std::function<void()> fire) {
  return std::make_unique<QtPendingTimer>(delay, std::move(fire));
}

const Cell<std::shared_ptr<AlertTimers>> alertTimersProvider{
    "alertTimersProvider",
    [](Ref&) -> std::shared_ptr<AlertTimers> { return std::make_shared<QtAlertTimers>(); }};

}  // namespace nolvex
