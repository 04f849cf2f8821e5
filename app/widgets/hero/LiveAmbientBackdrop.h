#pragma once
// The default moving backdrop: slowly flowing liquid marble, drawn by the marble program at 30
// frames a second under an optional blur, with a still gradient while the program is missing.
// In the touch preset it moves only in 5 s bursts after loading and after each press.

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/motion/FrameTicker.h"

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
  bool programReady() const { return static_cast<bool>(shader_) || gpu_ != nullptr; }
  // Whether the GPU draws it, straight to the screen (only while it may flow).
  bool onGpu() const { return gpu_ != nullptr; }
  // Draws it on the CPU even where the GPU could, so that a pass over the painted picture (a
  // tint) sees it.
  void setPaintedOnCpu(bool cpu);
  // Draws the marble see-through at this opacity (0 … 1); below 1 it is drawn on the CPU.
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }

  static constexpr double kBurstSeconds = 5.0;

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

  Container& container_;
  double speed_;
  double blur_;
  bool mono_;
  std::optional<QByteArray> source_;
  std::shared_ptr<MarbleShader> shader_;
  GlMarbleSurface* gpu_ = nullptr;
  bool tickerMade_ = false;
  bool paintedOnCpu_ = false;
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
