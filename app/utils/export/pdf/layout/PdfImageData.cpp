#include "utils/export/pdf/layout/PdfImageData.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <optional>

#include "utils/export/pdf/layout/PdfPngShrink.h"

namespace nolvex {
namespace {

struct JpegFrame {
  int width = 0;
  int height = 0;
  int components = 0;
};

// The frame header of a JPEG file (size and colour components), read from its markers.
std::optional<JpegFrame> jpegFrameOf(const QByteArray& bytes) {
  const auto byteAt = [&](qsizetype index) { return static_cast<unsigned char>(bytes.at(index)); };
  if (bytes.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8) return std::nullopt;
  qsizetype position = 2;
  while (position + 4 <= bytes.size()) {
    if (byteAt(position) != 0xFF) return std::nullopt;
    const unsigned char marker = byteAt(position + 1);
    if (marker == 0xFF) {
      ++position;
      continue;
    }
    const int length = (byteAt(position + 2) << 8) | byteAt(position + 3);
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (position + 10 > bytes.size()) return std::nullopt;
      JpegFrame frame;
      frame.height = (byteAt(position + 5) << 8) | byteAt(position + 6);
      frame.width = (byteAt(position + 7) << 8) | byteAt(position + 8);
      frame.components = byteAt(position + 9);
      return frame;
    }
    if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt;
    position += 2 + length;
  }
  return std::nullopt;
}

// A JPEG that readers draw right as it stands: grey or RGB, no turn asked for by its EXIF data.
std::shared_ptr<const PdfImageData> passedThroughJpeg(const QByteArray& bytes) {
  const std::optional<JpegFrame> frame = jpegFrameOf(bytes);
  if (!frame || frame->width <= 0 || frame->height <= 0) return nullptr;
  if (frame->components != 1 && frame->components != 3) return nullptr;
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QImageReader reader(&buffer, "jpeg");
  if (!reader.canRead() || reader.transformation() != QImageIOHandler::TransformationNone) {
    return nullptr;
  }
  auto image = std::make_shared<PdfImageData>();
  image->encoding = PdfImageData::Encoding::jpeg;
  image->pixelWidth = frame->width;
  image->pixelHeight = frame->height;
  image->components = frame->components;
  image->samples = bytes;
  return image;
}

// The size at which a picture of the stored size is decoded so that it is at most twice as
// large as where it covers the box; nothing when it is not larger than that already.
std::optional<QSize> shrunkPictureSize(QSize stored, QImageIOHandler::Transformations turn,
                                       QSizeF box) {
  if (!stored.isValid() || stored.isEmpty() || !box.isValid() || box.isEmpty()) {
    return std::nullopt;
  }
  // The box as the stored pixels see it, before a quarter turn.
  if (turn & QImageIOHandler::TransformationRotate90) box.transpose();
  const double cover = std::max(box.width() / stored.width(), box.height() / stored.height());
  const double factor = 2 * cover;
  if (factor >= 1) return std::nullopt;
  return QSize(std::max(1, static_cast<int>(std::ceil(stored.width() * factor))),
               std::max(1, static_cast<int>(std::ceil(stored.height() * factor))));
}

}  // namespace

std::shared_ptr<const PdfImageData> PdfImageData::fromBytes(const QByteArray& bytes, QSizeF box,
                                                            int mostMegabytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(mostMegabytes);
  const QSize stored = reader.size();
  const std::optional<QSize> shrunk = shrunkPictureSize(stored, reader.transformation(), box);
  if (!shrunk) {
    if (auto jpeg = passedThroughJpeg(bytes)) return jpeg;
    return fromImage(reader.read());
  }
  // A PNG is read row by row into the smaller size: whole, it might not fit in memory.
  if (reader.format() == "png") {
    if (const std::optional<QImage> image = shrunkPng(bytes, *shrunk)) return fromImage(*image);
  }
  reader.setScaledSize(*shrunk);
  return fromImage(reader.read());
}

std::shared_ptr<const PdfImageData> PdfImageData::fromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  const bool withAlpha = image.hasAlphaChannel();
  const QImage converted =
      image.convertToFormat(withAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  auto data = std::make_shared<PdfImageData>();
  data->pixelWidth = converted.width();
  data->pixelHeight = converted.height();
  const qsizetype pixels = static_cast<qsizetype>(converted.width()) * converted.height();
  data->samples.resize(pixels * 3);
  if (withAlpha) data->alpha.resize(pixels);
  char* rgb = data->samples.data();
  char* alpha = data->alpha.data();
  bool anyTranslucent = false;
  for (int y = 0; y < converted.height(); ++y) {
    const uchar* line = converted.constScanLine(y);
    if (!withAlpha) {
      std::copy(line, line + converted.width() * 3, rgb);
      rgb += converted.width() * 3;
      continue;
    }
    for (int x = 0; x < converted.width(); ++x) {
      *rgb++ = static_cast<char>(line[x * 4]);
      *rgb++ = static_cast<char>(line[x * 4 + 1]);
      *rgb++ = static_cast<char>(line[x * 4 + 2]);
      *alpha++ = static_cast<char>(line[x * 4 + 3]);
      anyTranslucent = anyTranslucent || line[x * 4 + 3] != 0xFF;
    }
  }
  if (!anyTranslucent) data->alpha.clear();
  return data;
}

}  // namespace nolvex
