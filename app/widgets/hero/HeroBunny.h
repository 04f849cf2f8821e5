#pragma once
// The bunny that lives at the bottom of the dashboard: wanders, idles, sleeps, greets, speaks,
// reacts to taps and held presses on the dashboard and to finished tasks. It takes no pointer
// input itself; the dashboard's touch notices and the task-done count tell it what happened.

#include <QRectF>
#include <QWidget>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "models/dashboard/HeroBunnyState.h"

namespace nolvex {

class CompanionView;
class Container;
class HeroBunnyBubble;
class TickersEnabled;

class HeroBunny final : public QWidget {
  Q_OBJECT

 public:
  // animate: whether its ticker runs (the panel turns it off over a still wallpaper). random:
  // uniform draws in [0, 1); the platform's generator when none is given.
  HeroBunny(Container& container, bool animate, QWidget* parent = nullptr,
            HeroBunnyState::Random random = {});
  ~HeroBunny() override;

  // Starts the ticker unless it runs, or stops it; taps, holds and completions go on regardless.
  void setAnimate(bool animate);
  bool animate() const { return animate_; }
  // Whether ticks are coming: animating, shown and motion on.
  bool isTicking() const { return ticks_.isRunning(); }

  // One tick of the bunny's clock, as the ticker runs it; nothing while the view is not shown.
  void tick();

  const HeroBunnyState& state() const { return state_; }
  CompanionView* sprite() const { return sprite_; }
  HeroBunnyBubble* bubble() const { return bubble_; }
  // The shadow as painted now, in the view's coordinates.
  QRectF shadowRect() const { return state_.shadowRect(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  HeroBunnyFacts facts() const;
  void onTap(QPoint global);
  void onHold(QPoint global);
  void onTaskDone();
  bool canReact() const;
  void followTicker();
  // Moves the sprite, shadow and bubble to the state, repainting only what changed.
  void sync();

  Container& container_;
  bool animate_;
  HeroBunnyState state_;
  CompanionView* sprite_;
  HeroBunnyBubble* bubble_;
  TickersEnabled* tickers_;
  FrameSubscription ticks_;
  QRectF paintedShadow_;
  std::optional<double> shownSpeechUntil_;
};

}  // namespace nolvex
