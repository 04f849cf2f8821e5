#pragma once
// What a placed dashboard tile draws: nothing when hidden, a small icon tile with a glance value,
// or the kind's full content, framed by the frosted card.

#include <QWidget>
#include <optional>

#include "models/dashboard/HeroLayout.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class HeroGlass;

// The 52 × 52 icon tile: the kind's icon over its glance value; a tap expands it.
class IconTile final : public QWidget {
  Q_OBJECT

 public:
  IconTile(Container& container, HeroTile tile, QWidget* parent = nullptr);

  HeroTile tile() const { return tile_; }
  const std::optional<QString>& value() const { return value_; }
  // Makes the tile full where it stands (placed by the automatic placement when it has no
  // place) and stores the layout. Expanding is not a use of the tile.
  void expand();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Container& container_;
  HeroTile tile_;
  std::optional<QString> value_;
  TarpinColors colors_;
};

// A tile whose full content has not been built yet: its icon, label and a plain note.
class PendingTilePlaceholder final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kNote = "This tile is not available yet";

  PendingTilePlaceholder(Container& container, HeroTile tile, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HeroTile tile_;
  TarpinColors colors_;
};

// The kind's full content.
class FullTile final : public QWidget {
  Q_OBJECT

 public:
  FullTile(Container& container, HeroTile tile, QWidget* parent = nullptr);

  HeroTile tile() const { return tile_; }
  QWidget* content() const { return content_; }

 private:
  HeroTile tile_;
  QWidget* content_;
};

class HeroTileContent final : public QWidget {
  Q_OBJECT

 public:
  HeroTileContent(Container& container, const HeroTilePlacement& placement,
                  QWidget* parent = nullptr);

  HeroTileState state() const { return state_; }
  // Null for a hidden placement.
  HeroGlass* glass() const { return glass_; }
  IconTile* iconTile() const { return icon_; }
  FullTile* fullTile() const { return full_; }

 private:
  HeroTileState state_;
  HeroGlass* glass_ = nullptr;
  IconTile* icon_ = nullptr;
  FullTile* full_ = nullptr;
};

}  // namespace nolvex
