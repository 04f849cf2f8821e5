#pragma once
// Drives an animation at a fixed, capped frame rate from a periodic timer and a stopwatch, rather
// than from every display frame.

#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

namespace nolvex {

class CappedTicker final : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(std::chrono::microseconds elapsed)>;

  // fps below 1 counts as 1. Stopped when made.
  CappedTicker(int fps, Callback callback, QObject* parent = nullptr);

  // Starts the ticks with the elapsed time from zero; nothing while already running.
  void start();
  void stop();
  bool isRunning() const;
  // 1,000,000 / fps in whole microseconds (33,333 at 30 frames a second).
  std::chrono::microseconds period() const;

 private:
  void tick();

  int fps_;
  Callback callback_;
  QTimer* timer_ = nullptr;
  QElapsedTimer stopwatch_;
};

}  // namespace nolvex
