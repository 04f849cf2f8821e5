#include "support/WebpFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

namespace nolvex::testing {
namespace {

void appendWebpChunk(QByteArray& out, const char* fourcc, const QByteArray& payload) {
  out.append(fourcc, 4);
  char size[4];
  qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), size);
  out.append(size, 4);
  out.append(payload);
  if (payload.size() % 2) out.append('\0');
}

void appendUint24(QByteArray& out, quint32 value) {
  out.append(static_cast<char>(value & 0xff));
  out.append(static_cast<char>((value >> 8) & 0xff));
  out.append(static_cast<char>((value >> 16) & 0xff));
}

// The image chunks (alpha and bitstream) of a still WebP file, as they stand.
QByteArray webpImageChunks(const QByteArray& still) {
  QByteArray chunks;
  qsizetype at = 12;  // after "RIFF", the size and "WEBP"
  while (at + 8 <= still.size()) {
    const QByteArray fourcc = still.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(still.constData() + at + 4);
    const qsizetype whole = 8 + size + (size % 2);
    if (fourcc == "ALPH" || fourcc == "VP8 " || fourcc == "VP8L") chunks.append(still.mid(at, whole));
    at += whole;
  }
  return chunks;
}

QImage webpFrame(const QColor& colour, const QString& glyph, int size, int frame, int frameCount) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double lift = size * 0.12 * (frame % 2 == 0 ? 1.0 : -1.0) * (frame + 1) / frameCount;
  const QRectF disc(size * 0.1, size * 0.1 + lift, size * 0.8, size * 0.8);
  painter.setPen(QPen(colour.darker(150), size / 24.0));
  painter.setBrush(colour);
  painter.drawEllipse(disc);
  if (!glyph.isEmpty()) {
    QFont font = painter.font();
    font.setPixelSize(size / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, glyph);
  }
  return image;
}

}  // namespace

QByteArray animatedWebp(const QColor& colour, const QString& glyph, int size, int frameCount) {
  QByteArray frames;
  for (int frame = 0; frame < frameCount; ++frame) {
    QBuffer still;
    still.open(QIODevice::WriteOnly);
    QImageWriter writer(&still, "webp");
    writer.setQuality(90);
    if (!writer.write(webpFrame(colour, glyph, size, frame, frameCount))) return {};
    QByteArray anmf;
    appendUint24(anmf, 0);  // x / 2
    appendUint24(anmf, 0);  // y / 2
    appendUint24(anmf, static_cast<quint32>(size - 1));
    appendUint24(anmf, static_cast<quint32>(size - 1));
    appendUint24(anmf, 160);  // milliseconds shown
    anmf.append(static_cast<char>(0x02));  // no blending, no disposal
    anmf.append(webpImageChunks(still.data()));
    appendWebpChunk(frames, "ANMF", anmf);
  }
  QByteArray vp8x;
  vp8x.append(static_cast<char>(0x12));  // animation and alpha
  vp8x.append(3, '\0');
  appendUint24(vp8x, static_cast<quint32>(size - 1));
  appendUint24(vp8x, static_cast<quint32>(size - 1));
  QByteArray anim(6, '\0');  // transparent ground, endless loop
  QByteArray body("WEBP");
  appendWebpChunk(body, "VP8X", vp8x);
  appendWebpChunk(body, "ANIM", anim);
  body.append(frames);
  QByteArray file("RIFF");
  char size32[4];
  qToLittleEndian<quint32>(static_cast<quint32>(body.size()), size32);
  file.append(size32, 4);
  file.append(body);
  return file;
}

}  // namespace nolvex::testing
