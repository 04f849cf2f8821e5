/*
 * Wraps a QTimer in a handle that ticks until it is destroyed. The timer runs from the moment the
 * handle is made and dies with it, so dropping the handle is the way to stop the ticks. A tick
 * that throws is reported, and the next one still comes.
 */
#include "state/focus/AmbientLoopClock.h"

#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"

namespace nolvex {
namespace {

class RepeatingQtTimer final : public PendingTimer {
 public:
  RepeatingQtTimer(std::chrono::milliseconds interval, std::function<void()> tick)
      : tick_(std::move(tick)) {
    timer_.setInterval(interval);
    // Exceptions must not travel from a slot into Qt's event loop, so both handlers end them here.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      try {
        // A tick may drop this timer: the call runs on a copy.
        const std::function<void()> tick = tick_;
        tick();
      } catch (const std::exception& error) {
        printDiagnostic(QStringLiteral("ambient sound step failed"),
                        QString::fromUtf8(error.what()));
      } catch (...) {
        printDiagnostic(QStringLiteral("ambient sound step failed"),
                        QStringLiteral("unknown error"));
      }
    });
    timer_.start();
  }

 private:
  std::function<void()> tick_;
  QTimer timer_;
};

}  // namespace

std::unique_ptr<PendingTimer> QtAmbientLoopClock::every(std::chrono::milliseconds interval,
                                                        std::function<void()> tick) {
  return std::make_unique<RepeatingQtTimer>(interval, std::move(tick));
}

}  // namespace nolvex
