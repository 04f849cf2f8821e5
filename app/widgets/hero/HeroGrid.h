#pragma once
// The dashboard's free canvas: draws every shown tile at its stored place, lets the user select,
// open, move, resize and dock tiles, measures them, places new ones and opens the dock when
// room comes. It keeps no layout of its own: each change is stored and the view follows the row.

#include <QHash>
#include <QPointF>
#include <QWidget>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "models/dashboard/HeroCanvas.h"
#include "state/dashboard/DashboardLayout.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class PlacedTile;

class HeroGrid final : public QWidget {
  Q_OBJECT

 public:
  explicit HeroGrid(Container& container, QWidget* parent = nullptr);
  ~HeroGrid() override;

  const HeroCanvasPlan& plan() const { return plan_; }
  const HeroLayout& builtLayout() const { return built_; }
  double canvasWidth() const { return canvasWidth_; }
  // The drawn tile of the kind, found by its key; null when it is not drawn.
  PlacedTile* tileOf(HeroTile tile) const;
  QList<PlacedTile*> tilesInOrder() const;
  std::optional<HeroTile> carried() const { return carried_; }
  std::optional<HeroTile> resizing() const { return resizing_; }
  // Where the tile's box is drawn on the canvas.
  QPointF drawnTopLeft(HeroTile tile) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void rebuild();
  PlacedTile* makeTile(HeroTile tile);
  void changeLayout(const HeroLayoutEdit& edit);
  void tap(HeroTile tile);
  void open(HeroTile tile);
  void startMove(HeroTile tile);
  void updateMove(HeroTile tile, QPointF offset);
  void dropCarried(HeroTile tile);
  // Stores the tile moved by that much from where it is shown, as a drop after that travel.
  void moveBy(HeroTile tile, QPointF offset);
  void dockTile(HeroTile tile);
  void startResize(HeroTile tile);
  void updateResize(HeroTile tile, QPointF delta);
  void endResize(HeroTile tile);
  void record(HeroTile tile, QSizeF size);
  void reveal(HeroTile tile, int retries);
  void scrollStep();
  std::optional<HeroTilePlacement> shownOf(HeroTile tile) const;

  Container& container_;
  bool hasGeometry_ = false;
  HeroLayout built_;
  HeroCanvasPlan plan_;
  double canvasWidth_;
  std::optional<HeroTile> carried_;
  QPointF carryOffset_;
  std::optional<HeroTile> resizing_;
  QPointF resizeOffset_;
  bool hadRoom_ = false;
  std::optional<double> lastPane_;
  HeroTileSizes measured_;
  std::optional<HeroTile> lastSelected_;
  QHash<HeroTile, PlacedTile*> tiles_;
  bool pressedOnCanvas_ = false;
  TarpinColors colors_;
  // The reveal's scroll, eased on the frame ticker.
  FrameSubscription scrollFrames_;
  double scrollFrom_ = 0;
  double scrollTo_ = 0;
  FrameTime scrollStart_{0};
};

}  // namespace nolvex
