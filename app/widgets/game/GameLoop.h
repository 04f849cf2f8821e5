#pragma once
// The frame loop of a game view: frames from the shared ticker while the view is shown and its
// window not minimised (a game keeps running with reduced motion), each turned into a capped time
// step for the view, smoothed for the games that ask for it.

#include <QObject>
#include <functional>
#include <optional>

#include "core/motion/FrameTicker.h"

class QWidget;

namespace nolvex {

class Container;
class TickersEnabled;

class GameLoop final : public QObject {
  Q_OBJECT

 public:
  static constexpr double kLongestStep = 0.05;
  static constexpr double kSmoothing = 0.25;

  // Smoothed: steps are capped and smoothed, and a frame with no time passed gives none. Raw:
  // every frame gives its step, capped to 0 … kLongestStep.
  enum class Steps { Smoothed, Raw };

  // A child of view; onFrame gets each time step in seconds.
  GameLoop(Container& container, QWidget* view, std::function<void(double)> onFrame,
           Steps steps = Steps::Smoothed);
  ~GameLoop() override;

  // The step for a frame `elapsed` after the ticker started; none when no time passed.
  std::optional<double> _onTick(FrameTime elapsed);

  FrameTime lastElapsed() const { return lastElapsed_; }
  std::optional<double> smoothedDt() const { return smoothedDt_; }
  bool isRunning() const { return ticks_.isRunning(); }

 private:
  void follow(bool enabled);

  std::function<void(double)> onFrame_;
  Steps steps_;
  FrameSubscription ticks_;
  TickersEnabled* enabled_;
  FrameTime lastElapsed_{0};
  std::optional<double> smoothedDt_;
};

}  // namespace nolvex
