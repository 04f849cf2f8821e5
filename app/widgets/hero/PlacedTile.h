#pragma once
// One tile on the dashboard canvas: its content, the selection ring, the carried look, the drag
// handle, the dock button and, on resizable tiles, the resize grips; it turns pointer events
// into the tile's gestures and reports its size when it changes.

#include <QPixmap>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/dashboard/HeroLayout.h"
#include "theme/TarpinColors.h"
#include "widgets/hero/TileGestures.h"

namespace nolvex {

class Container;
class EasedValue;
class HeroTileContent;
class TileControlButton;
class ResizeGrip;

// Remembers the last size reported for a kind, so that a size is reported only when it changed.
class LastTileSize {
 public:
  // Whether the size is news for the kind; a different kind forgets the last size.
  bool changed(HeroTile tile, QSizeF size);

 private:
  std::optional<HeroTile> tile_;
  std::optional<QSizeF> last_;
};

struct PlacedTileActions {
  std::function<void()> tap;
  std::function<void()> doubleTap;
  std::function<void()> moveStart;
  std::function<void(QPointF)> moveUpdate;
  std::function<void()> moveEnd;
  // A move by that much at once, stored as a drag of that travel would be.
  std::function<void(QPointF)> moveBy;
  std::function<void()> dock;
  std::function<void()> resizeStart;
  std::function<void(QPointF)> resizeUpdate;
  std::function<void()> resizeEnd;
  // The tile's size after a layout in which it changed, once the frame has ended.
  std::function<void(QSizeF)> measured;
};

struct PlacedTileLook {
  HeroTilePlacement placement;
  bool selected = false;
  bool carried = false;
  bool resizing = false;
  QPointF resizeOffset;
};

class PlacedTile final : public QWidget {
  Q_OBJECT

 public:
  // Room around a carried tile for its growth and its shadow.
  static constexpr int kCarryMargin = 36;

  PlacedTile(Container& container, PlacedTileActions actions, QWidget* parent = nullptr);
  ~PlacedTile() override;

  // Rebuilds the content only when the kind or the state changed.
  void setLook(const PlacedTileLook& look, double canvasWidth);
  const PlacedTileLook& look() const { return look_; }
  HeroTile tile() const { return look_.placement.tile; }
  // Places the tile's box (not counting the carried margin) at that point of the canvas.
  void placeAt(QPointF topLeft);
  QSize tileSize() const { return tileSize_; }
  HeroTileContent* content() const { return content_; }
  TileControlButton& handle() const { return *handle_; }
  TileControlButton& dockButton() const { return *dockButton_; }
  // Right edge, bottom edge, corner; empty on tiles that do not resize.
  QList<ResizeGrip*> grips() const;
  bool hovered() const { return hovered_; }
  bool showsRing() const { return look_.selected; }

  // Whether the kind resizes in that state.
  static bool resizable(const HeroTilePlacement& placement);
  // The tile's size by the sizing rules, at most the canvas width.
  static QSize sizeFor(const PlacedTileLook& look, QSize natural, double canvasWidth);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class Ring;
  void buildContent();
  // Sizes the tile by the rules and reports a changed size once the frame has ended.
  void applySize();
  void refreshControls();
  void applyGesture(const std::optional<TileGesture>& gesture);
  void armWaits();
  void layOutChildren();
  QRect boxRect() const;

  Container& container_;
  PlacedTileActions actions_;
  PlacedTileLook look_;
  double canvasWidth_ = 0;
  bool built_ = false;
  QSize tileSize_;
  HeroTileContent* content_ = nullptr;
  Ring* ring_;
  TileControlButton* handle_;
  TileControlButton* dockButton_;
  QList<ResizeGrip*> grips_;
  bool hovered_ = false;
  TileGestureRules rules_;
  QTimer longPress_;
  QTimer doubleTapWindow_;
  LastTileSize measure_;
  std::unique_ptr<EasedValue> scale_;
  QPixmap carriedPicture_;
  // The carried shadow, made once per drawn size.
  QImage carriedShadow_;
  QSize carriedShadowFor_;
  TarpinColors colors_;
};

}  // namespace nolvex
