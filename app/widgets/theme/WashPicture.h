#pragma once
// One picture layer of the backdrop wash: a picture laid to cover the area, blurred, through a
// colour filter and at an opacity; prepared once per size and kept.

#include <QImage>
#include <QWidget>
#include <optional>

#include "widgets/common/draw/ColorMatrix.h"

namespace nolvex {

struct WashPictureLook {
  double blurSigma = 0;
  std::optional<ColorMatrix> filter;
  double opacity = 1;

  bool operator==(const WashPictureLook&) const = default;
};

// The picture covering `size` pixels on black, blurred at a reduced scale (low quality, as a wide
// blur hides the detail anyway) and filtered, with the opacity applied.
QImage washPictureFrame(const QImage& picture, QSize size, const WashPictureLook& look);

class WashPicture final : public QWidget {
  Q_OBJECT

 public:
  WashPicture(const WashPictureLook& look, QWidget* parent);

  void setPicture(QImage picture);
  void setLook(const WashPictureLook& look);
  const QImage& picture() const { return picture_; }
  const WashPictureLook& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WashPictureLook look_;
  QImage picture_;
  QImage frame_;
};

}  // namespace nolvex
