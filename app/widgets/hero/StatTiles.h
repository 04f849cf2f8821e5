#pragma once
// The eleven small tiles that show one figure: ten stat pills (focused time to the second clock)
// and the show-up tile with its star ladder.

#include <QPointer>
#include <memory>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"

#include "models/dashboard/HeroTile.h"
#include "widgets/hero/StatPills.h"

namespace nolvex {

class ShowUpStarsView;

// What the kind's pill shows now, with each cell's fallback while it has no value.
StatPillFace statTileFace(Container& container, HeroTile tile);
// The shell width the kind's pill takes.
int statTileWidth(HeroTile tile);

class StatTile final : public StatPill {
  Q_OBJECT

 public:
  StatTile(Container& container, HeroTile tile, QWidget* parent = nullptr);

  HeroTile tile() const { return tile_; }

 protected:
  // The second clock takes taps itself: each stores the next offset of its cycle.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Container& container_;
  HeroTile tile_;
  bool pressed_ = false;
  // The second clock's ripple from the tapped point, clipped to the pill.
  std::shared_ptr<FrameTicker> ticker_;
  FrameSubscription rippleFrames_;
  Tween ripple_{1.0};
  QPointF rippleAt_;
};

// The show-up tile: the star ladder beside three lines of text.
class ShowUpTile final : public StatPillShell {
  Q_OBJECT

 public:
  explicit ShowUpTile(Container& container, QWidget* parent = nullptr);

  const QString& starsLine() const { return lines_[0]; }
  const QString& weeksLine() const { return lines_[1]; }
  const QString& captionLine() const { return lines_[2]; }
  ShowUpStarsView& stars() const { return *stars_; }

 private:
  class Row;
  class Lines;
  void refresh();

  Container& container_;
  ShowUpStarsView* stars_ = nullptr;
  Lines* text_ = nullptr;
  QString lines_[3];
};

}  // namespace nolvex
