#pragma once
// Answers taps on the dashboard's backdrop with short effects and sounds (ripples and thunder,
// sparks, snow puffs, star bursts, bubbles that drift up and pop), and makes effects of its own
// now and then so the backdrop lives. It lies over the backdrop and under the tiles, transparent
// to the pointer: its taps come through asmrTaps.

#include <QPoint>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/motion/FrameTicker.h"
#include "theme/ThemePack.h"
#include "widgets/common/FrameStep.h"
#include "widgets/hero/AsmrTouchRules.h"
#include "widgets/hero/TouchEffects.h"

namespace nolvex {

class Container;
class TickersEnabled;

class AsmrTouchLayer final : public QWidget {
  Q_OBJECT

 public:
  // Uniform numbers in [0, 1): everything the layer draws at random.
  using Random = std::function<double()>;

  // enabled: only while the pack's own backdrop shows (no still wallpaper, no own scene).
  AsmrTouchLayer(Container& container, const ThemePack& pack, bool enabled,
                 QWidget* parent = nullptr);
  ~AsmrTouchLayer() override;

  // A new pack empties the bubbles and effects.
  void setInputs(const ThemePack& pack, bool enabled);
  void setRandom(Random random) { random_ = std::move(random); }

  AsmrTouch kind() const { return kind_; }
  double clock() const { return clock_; }
  double nextAuto() const { return nextAuto_; }
  bool ticking() const { return ticker_.isRunning(); }
  const std::vector<TouchEffect>& effects() const { return effects_; }
  const std::vector<TouchBubble>& bubbles() const { return bubbles_; }
  // The effects the painter gets this frame: those already born.
  std::vector<TouchEffect> effectsShown() const;

  // A tap at a point of the layer.
  void tapAt(QPointF point);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onForwardedTap(QPoint global);
  void wake();
  void tick(const FrameTick& tick);
  void autoEvent(QSizeF size, double t);
  void driftBubbles(QSizeF size, double t, double dt);
  void play(TouchSound sound);
  int nextSeed();
  TouchEffect effectAt(QPointF point, double born, bool rings) const;

  Container& container_;
  ThemePack pack_;
  bool enabled_;
  AsmrTouch kind_;
  QColor tint_;
  Random random_;
  FrameSubscription ticker_;
  FrameStep step_;
  double lastThunder_ = -10.0;
  double nextAuto_ = 1.5;
  double nextStorm_ = 40.0;
  double clock_ = 0;
  std::vector<TouchEffect> effects_;
  std::vector<TouchBubble> bubbles_;
  std::vector<double> recentRainTaps_;
  TickersEnabled* tickers_ = nullptr;
};

}  // namespace nolvex
