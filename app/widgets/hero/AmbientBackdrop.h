#pragma once
// The backdrop of the user's own scene: a photo scaled to cover the box or the scene's video,
// under a black layer that keeps the tiles above readable.

#include <QImage>
#include <QWidget>
#include <optional>

#include "theme/AmbientScene.h"

namespace nolvex {

class AmbientVideoLayer;
class Container;

class AmbientBackdrop final : public QWidget {
  Q_OBJECT

 public:
  AmbientBackdrop(Container& container, AmbientBackground background, QWidget* parent);
  ~AmbientBackdrop() override;

  void setBackground(const AmbientBackground& background);

  AmbientVideoLayer* videoLayer() const { return video_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow();

  Container& container_;
  AmbientBackground background_;
  // The decoded photo; null for a video or a file that cannot be read.
  QImage photo_;
  AmbientVideoLayer* video_ = nullptr;
  QWidget* dim_ = nullptr;
};

}  // namespace nolvex
