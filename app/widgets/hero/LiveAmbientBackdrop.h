#pragma once
// The default moving backdrop: slowly flowing liquid marble, drawn by the marble program at 30
// frames a second under an optional blur, with a still gradient while the program is missing.
// In the touch preset it moves only in 5 s bursts after loading and after each press. Given a
// tint where OpenGL serves, it draws itself tinted from a small offscreen GPU picture.

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "widgets/hero/GlMarbleOffscreen.h"

namespace nolvex {

class Container;
class GlMarbleSurface;
class MarbleShader;
class TickersEnabled;
class WindowMetricsWatch;

class LiveAmbientBackdrop final : public QWidget {
  Q_OBJECT

 public:
  // speed: the flow's pace (0.001 or less stands still); blur: σ of a blur over it all (0 or
  // less: none); mono: grey marble.
  LiveAmbientBackdrop(Container& container, double speed, double blur, bool mono,
                      QWidget* parent = nullptr);
  ~LiveAmbientBackdrop() override;

  void setInputs(double speed, double blur, bool mono);

  // Seconds of animation shown now: the time before the current run plus the run's own.
  double clock() const { return clock_; }
  bool ticking() const { return ticker_.isRunning(); }
  // Whether the program loaded (the marble shows rather than the gradient).
  bool programReady() const { return shader_ || gpu_ || offscreen_; }
  // Whether the GPU draws it, straight to the screen (only while it may flow).
  bool onGpu() const { return gpu_ != nullptr; }
  // A tint to show it through. A GPU surface on the screen lies past any pass over the painted
  // picture, so a tinted marble is drawn from an offscreen GPU picture that a second shader pass
  // tints, or on the CPU (untinted, for a pass over it) where OpenGL is missing.
  void setTint(const std::optional<MarbleTint>& tint);
  // Whether it shows the tint itself (drawn through the offscreen GPU picture).
  bool tintsItself() const { return offscreen_ != nullptr; }
  // Draws the marble see-through at this opacity (0 … 1); below 1 it never draws straight to the
  // screen.
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }

  static constexpr double kBurstSeconds = 5.0;
  // The offscreen picture's size against the view's device pixels: the flow is soft enough to
  // be scaled up smoothly.
  static constexpr double kOffscreenScale = 0.25;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool mayMove() const;
  void load();
  void syncTicker();
  void onTick(const FrameTick& tick);
  // Runs the CPU program where the GPU cannot serve: no GL, or a blur to lay over it.
  void chooseSurface();
  void showFrame();
  void paintOffscreen(QPainter& painter);

  Container& container_;
  double speed_;
  double blur_;
  bool mono_;
  std::optional<QByteArray> source_;
  std::shared_ptr<MarbleShader> shader_;
  GlMarbleSurface* gpu_ = nullptr;
  std::unique_ptr<OffscreenGlMarble> offscreen_;
  bool offscreenFailed_ = false;
  // The offscreen picture of the current frame; null once the frame or the inputs change.
  QImage offscreenFrame_;
  std::optional<MarbleTint> tint_;
  bool tickerMade_ = false;
  double opacity_ = 1;
  bool loadBurst_ = false;
  FrameSubscription ticker_;
  bool touch_ = false;
  double base_ = 0;
  double clock_ = 0;
  TickersEnabled* tickers_ = nullptr;
  WindowMetricsWatch* metrics_ = nullptr;
};

}  // namespace nolvex
