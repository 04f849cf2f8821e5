#pragma once
// The theme pack's backdrop picture behind the dashboard, kept slowly alive: a breathing zoom
// with a gentle sideways and vertical sway, so slow it reads as a still picture.

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "theme/ThemePack.h"
#include "widgets/common/FrameStep.h"

namespace nolvex {

class Container;
class TickersEnabled;

// The drift at a phase: the picture scaled by zoom about its centre, then moved by (dx, dy).
struct ImageDrift {
  double zoom = 1;
  double dx = 0;
  double dy = 0;

  static ImageDrift at(double phase);
};

class LivingImageBackdrop final : public QWidget {
  Q_OBJECT

 public:
  // speed: the tuning's motion speed (0 … 3), 0 for the static wallpaper; still: never move.
  LivingImageBackdrop(Container& container, const HeroBackdrop& backdrop, double speed, bool still,
                      QWidget* parent = nullptr);
  ~LivingImageBackdrop() override;

  // The phase carries on, so a new speed changes the pace without a jump.
  void setInputs(const HeroBackdrop& backdrop, double speed, bool still);

  double phase() const { return phase_; }
  bool ticking() const { return ticker_.isRunning(); }
  // The picture's placement in this frame: none while it stands still.
  std::optional<ImageDrift> drift() const;

 signals:
  // The picture has been decoded (or could not be).
  void loaded();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool animate() const;
  void syncTicker();
  void onTick(const FrameTick& tick);
  void load();

  Container& container_;
  HeroBackdrop backdrop_;
  double speed_;
  bool still_;
  QImage image_;
  // The picture scaled to cover the view, made once per size.
  QPixmap cover_;
  FrameSubscription ticker_;
  FrameStep step_;
  double phase_ = 0;
  TickersEnabled* tickers_ = nullptr;
};

}  // namespace nolvex
