#include "widgets/share/CardExport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace nolvex {

namespace {

// For PNG a higher quality means lighter compression: a card encodes in about half the time
// of the default for a slightly larger file.
constexpr int kCardPngQuality = 70;

}  // namespace

QImage renderCardImage(const std::function<void(QPainter&)>& paintCard) {
  QImage image((kCardSize * kCardExportRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(kCardExportRatio, kCardExportRatio);
  paintCard(painter);
  painter.end();
  return image;
}

Result<QByteArray> encodeCardPng(const QImage& image) {
  if (image.isNull()) return Result<QByteArray>::failure(QStringLiteral("the card was not drawn"));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kCardPngQuality);
  if (!writer.write(image)) return Result<QByteArray>::failure(writer.errorString());
  if (bytes.isEmpty()) return Result<QByteArray>::failure(QStringLiteral("the image came out empty"));
  return Result<QByteArray>::success(std::move(bytes));
}

}  // namespace nolvex
