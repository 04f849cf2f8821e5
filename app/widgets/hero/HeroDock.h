#pragma once
// The dock under the dashboard canvas: a frosted bar of small buttons, one per hidden tile, in
// the order of use; clicking one puts the tile back on the canvas and selects it.

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <memory>

#include "models/dashboard/HeroLayout.h"
#include "models/dashboard/HeroUsage.h"
#include "theme/TarpinColors.h"

class QScrollArea;

namespace nolvex {

class Container;
class EasedValue;

// One button of the dock: the kind's icon on a tinted square that grows under the pointer.
class DockIcon final : public QAbstractButton {
  Q_OBJECT

 public:
  DockIcon(Container& container, HeroTile tile, QWidget* parent = nullptr);
  ~DockIcon() override;

  HeroTile tile() const { return tile_; }
  bool hovered() const { return hovered_; }
  // The square's current growth: 1 at rest, 1.18 under the pointer.
  double scale() const;
  QSize sizeHint() const override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  HeroTile tile_;
  bool hovered_ = false;
  std::unique_ptr<EasedValue> growth_;
  TarpinColors colors_;
};

class HeroDock final : public QWidget {
  Q_OBJECT

 public:
  HeroDock(Container& container, QList<HeroTile> tiles, QWidget* parent = nullptr);

  // The kinds the dock offers (the panel passes the layout's docked kinds).
  void setTiles(QList<HeroTile> tiles);
  // The buttons in their shown order.
  QList<DockIcon*> icons() const { return icons_; }
  // Where the frosted bar stands inside the dock.
  QRect barRect() const;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A wheel over the row scrolls it sideways.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void layOut();
  void putBack(HeroTile tile);

  Container& container_;
  QList<HeroTile> tiles_;
  // The layout and usage the buttons were built with.
  HeroLayout built_;
  HeroUsage usage_;
  QScrollArea* scroller_;
  QWidget* row_;
  QList<DockIcon*> icons_;
  TarpinColors colors_;
};

}  // namespace nolvex
