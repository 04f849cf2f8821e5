#pragma once
// The gallery workspace view: every one of the user's own tasks as a tile, newest first; a tap on
// a tile selects that task alone.

#include <QWidget>

class QLabel;

namespace nolvex {

class Container;
class GalleryTiles;

class GalleryView final : public QWidget {
  Q_OBJECT

 public:
  explicit GalleryView(Container& container, QWidget* parent = nullptr);

  GalleryTiles* tiles() const { return tiles_; }
  // True while "Nothing here yet." stands in for the tiles.
  bool isEmptyShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void applyColors();

  Container& container_;
  GalleryTiles* tiles_;
  QLabel* empty_;
};

}  // namespace nolvex
