#pragma once
// A picture of a media block in a rounded box: decoded off the main thread at a given height and
// drawn to fit or fill the box, or a picture-missing placeholder of the same size when the file
// is gone or does not decode.

#include <QImage>
#include <QString>
#include <QWidget>

#include "models/page/PageImage.h"
#include "widgets/inspector/pageblocks/BlockPictures.h"

namespace nolvex {

class Container;

class BlockPictureView final : public QWidget {
  Q_OBJECT

 public:
  // missingText: the line under the placeholder's icon; empty draws the icon alone.
  BlockPictureView(Container& container, double radius, QString missingText,
                   QWidget* parent = nullptr);

  // Looks the file up (one file-system lookup) and asks for its picture at decodeHeight; the
  // same file at the same height keeps what is already shown.
  void setPicture(const QString& path, PageImageFit fit, int decodeHeight);

  const QString& path() const { return key_.path; }
  int decodeHeight() const { return key_.height; }
  PageImageFit fit() const { return fit_; }
  // The file is gone or its picture could not be decoded.
  bool isMissing() const { return !present_ || (loaded_ && image_.isNull()); }
  // The decode has ended (with or without a picture).
  bool isLoaded() const { return loaded_; }
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void takeFromCache();

  Container& container_;
  double radius_;
  QString missingText_;
  BlockPictureKey key_;
  PageImageFit fit_ = PageImageFit::contain;
  bool present_ = false;
  bool loaded_ = false;
  QImage image_;
};

}  // namespace nolvex
