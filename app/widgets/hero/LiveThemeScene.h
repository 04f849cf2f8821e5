#pragma once
// Runs a theme pack's painted scene: its clock at 30 frames a second, a parallax tilt that
// follows the pointer and a short speed-up after a press.

#include <QImage>
#include <QPointF>
#include <QWidget>

#include "core/motion/FrameTicker.h"
#include "theme/LiveSceneKind.h"
#include "widgets/common/FrameStep.h"

namespace nolvex {

class Container;
class TickersEnabled;

struct LiveThemeSceneInputs {
  LiveSceneKind kind = LiveSceneKind::starship;
  double speed = 1;  // time scale; 0.001 or less stands still
  double blur = 0;   // σ over it all; 0 or less: none
  bool showBackground = true;
  bool showParticles = true;
  bool still = false;

  bool operator==(const LiveThemeSceneInputs&) const = default;
};

class LiveThemeScene final : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kStartClock = 12.4;

  LiveThemeScene(Container& container, const LiveThemeSceneInputs& inputs,
                 QWidget* parent = nullptr);
  ~LiveThemeScene() override;

  void setInputs(const LiveThemeSceneInputs& inputs);
  const LiveThemeSceneInputs& inputs() const { return inputs_; }
  // Draws the scene see-through at this opacity (0 … 1).
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }
  // How many blurred or see-through frames were made so far.
  int framesMade() const { return framesMade_; }

  double clock() const { return clock_; }
  QPointF parallax() const { return parallax_; }
  QPointF parallaxTarget() const { return target_; }
  double boost() const { return boost_; }
  bool ticking() const { return ticker_.isRunning(); }
  // Whether the pointer tilts and speeds the scene: only with its background shown while it
  // animates.
  bool takesPointer() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool shouldAnimate() const;
  void syncTicker();
  void onTick(const FrameTick& tick);
  // The blurred or see-through frame, made again only when something it shows changed: what
  // lies over the scene repaints it far more often than it moves.
  const QImage& keptFrame();

  Container& container_;
  LiveThemeSceneInputs inputs_;
  FrameSubscription ticker_;
  FrameStep step_;
  double clock_ = kStartClock;
  QPointF parallax_;
  QPointF target_;
  double boost_ = 0;
  double opacity_ = 1;
  TickersEnabled* tickers_ = nullptr;
  QImage frame_;
  bool frameStale_ = true;
  int framesMade_ = 0;
};

}  // namespace nolvex
