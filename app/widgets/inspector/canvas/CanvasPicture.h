#pragma once
// One image of a drawing's miniature: the picture decoded at most 480 wide, scaled to cover its
// box and cropped, or a stand-in tile when the file cannot be decoded or is gone.

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <memory>

class QPainter;

namespace nolvex {

class CanvasPicture {
 public:
  // Looks for the file and decodes it once.
  explicit CanvasPicture(const QString& path);

  bool fileExists() const { return exists_; }
  // Whether path names an existing regular file: a device or a pipe would block the decoder.
  static bool regularFileAt(const QString& path);
  // The decoded picture; null when the file is gone or does not decode.
  const QImage& image() const { return image_; }

  void paint(QPainter& painter, const QRectF& box, QRgb surface, QRgb border, QRgb icon) const;

 private:
  bool exists_ = false;
  QImage image_;
};

// Pictures by path, each decoded on first use and kept for the next paint.
class CanvasPictureCache {
 public:
  const CanvasPicture& at(const QString& path);

 private:
  QHash<QString, std::shared_ptr<CanvasPicture>> pictures_;
};

}  // namespace nolvex
