#pragma once
// A view that repeats one of the active pack's edge textures; it takes no room when the pack has
// no picture there.

#include <QImage>
#include <QWidget>
#include <functional>

#include "theme/ThemePack.h"

namespace nolvex {

class Container;

class ThemeTextureView : public QWidget {
  Q_OBJECT

 public:
  using TexturePicker = std::function<EdgeTexture(const ThemePack&)>;

  const QImage& image() const { return image_; }

 signals:
  void textureChanged();

 protected:
  ThemeTextureView(Container& container, TexturePicker pick, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

  // Called once the texture is known: a view lays itself out for having a picture or none.
  virtual void applyHasImage(bool hasImage) = 0;
  // Repeats along the x axis only, or along both.
  virtual bool tilesVertically() const = 0;
  // Takes the pack's texture; derived views call it once they are built.
  void follow(const ThemePack& pack);

 private:
  Container& container_;
  TexturePicker pick_;
  EdgeTexture texture_;
  QImage image_;
};

// A strip of the given height that repeats its texture along the x axis from the top left.
class ThemedEdgeStrip final : public ThemeTextureView {
  Q_OBJECT

 public:
  ThemedEdgeStrip(Container& container, TexturePicker pick, double height,
                  QWidget* parent = nullptr);
  void setStripHeight(double height);

 protected:
  void applyHasImage(bool hasImage) override;
  bool tilesVertically() const override { return false; }

 private:
  double height_;
  bool hasImage_ = false;
};

// The texture repeated along both axes over the whole view (behind the timeline).
class ThemedTiledBackground final : public ThemeTextureView {
  Q_OBJECT

 public:
  ThemedTiledBackground(Container& container, TexturePicker pick, QWidget* parent = nullptr);

 protected:
  void applyHasImage(bool hasImage) override { setVisible(hasImage); }
  bool tilesVertically() const override { return true; }
};

}  // namespace nolvex
