#pragma once
// A picture as a document stores it: JPEG bytes passed through as they are, or 8-bit RGB
// samples with an optional alpha mask.

#include <QByteArray>
#include <QSizeF>
#include <memory>

class QImage;

namespace nolvex {

struct PdfImageData {
  enum class Encoding { jpeg, rgb };

  Encoding encoding = Encoding::rgb;
  int pixelWidth = 0;
  int pixelHeight = 0;
  int components = 3;  // a JPEG's colour components: 1 (grey) or 3 (RGB)
  QByteArray samples;  // the JPEG file, or the RGB samples row by row
  QByteArray alpha;    // one byte per pixel; empty when the picture is opaque

  // The most memory a decoded picture may take unless the caller says otherwise, in MiB.
  static constexpr int kDefaultDecodeMegabytes = 256;

  // The picture held in a file's bytes; nothing when they do not decode within the memory
  // limit. When a box (in points) is given, the picture is decoded at no more than twice the
  // size at which it covers that box. A grey or RGB JPEG that needs no turning and no
  // shrinking is kept as it is; any other picture is decoded.
  static std::shared_ptr<const PdfImageData> fromBytes(const QByteArray& bytes, QSizeF box = {},
                                                       int mostMegabytes = kDefaultDecodeMegabytes);
  // The picture of a decoded image; nothing for a null image.
  static std::shared_ptr<const PdfImageData> fromImage(const QImage& image);
};

}  // namespace nolvex
