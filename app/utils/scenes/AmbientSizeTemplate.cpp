/*
 * Draws the guide picture with QPainter in fixed pixel coordinates and encodes it as PNG on
 * another thread. paintAmbientSizeTemplate fills the background first and lays the dashed outline,
 * the boxes and the titles over it. The helpers share one painter and leave their pen and font set
 * on it. dashedSide and wrappedText rely on this: they draw with the pen their caller has just
 * chosen.
 */
#include "utils/scenes/AmbientSizeTemplate.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace nolvex {

namespace {

constexpr QRgb kTemplateFill = 0xFF0B0B12;
constexpr double kTemplateDash = 14;
constexpr double kTemplateDashStep = 24;  // a dash and its 10-pixel gap
// The middle 60 percent of each side: 1152 of 1920 and 648 of 1080, with margins of 384 and 216.
// These numbers do not follow the template's size constants, so a new size needs new ones here.
const QRectF kTemplateSafeArea(384, 216, 1152, 648);

QColor templateWhite(double opacity) {
  QColor white(Qt::white);
  white.setAlphaF(static_cast<float>(opacity));
  return white;
}

// Sizes are in pixels, not points, so the text does not change with the screen's resolution.
// Fractions of a pixel are cut off.
QFont templateFont(double px, int weight = QFont::Normal) {
  QFont font;
  font.setPixelSize(static_cast<int>(px));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// One side as dashes from its first corner; a dash that would pass the far corner stops there.
void dashedSide(QPainter& painter, QPointF from, QPointF to) {
  const QLineF side(from, to);
  const double length = side.length();
  // A 1152-pixel side takes 48 dashes, the last from 1128 to 1142; on a 30-pixel side the second
  // dash would run from 24 to 30. A side of no length never enters the loop, so nothing is divided
  // by zero.
  for (double d = 0; d < length; d += kTemplateDashStep) {
    const double end = std::min(d + kTemplateDash, length);
    painter.drawLine(side.pointAt(d / length), side.pointAt(end / length));
  }
}

// The outline side by side: top left to right, right downwards, bottom right to left, left up.
// Flat caps keep each dash exactly as long as measured.
void dashedRect(QPainter& painter, const QRectF& rect, const QColor& color) {
  QPen pen(color, 2);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  dashedSide(painter, rect.topLeft(), rect.topRight());
  dashedSide(painter, rect.topRight(), rect.bottomRight());
  dashedSide(painter, rect.bottomRight(), rect.bottomLeft());
  dashedSide(painter, rect.bottomLeft(), rect.topLeft());
}

void safeAreaLabel(QPainter& painter, QPointF topLeft, const QColor& color) {
  const QFont font = templateFont(22);
  painter.setFont(font);
  painter.setPen(color);
  // Drawing text at a point places its baseline there, so the ascent is added to make topLeft the
  // top of the letters.
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent()),
                   QStringLiteral("SAFE AREA — survives cropping at any panel size"));
}

// Text wrapped to a width, its lines 1.3 times the font's size apart.
void wrappedText(QPainter& painter, const QString& text, const QFont& font, QPointF topLeft,
                 double width) {
  // The font must have been sized in pixels, as templateFont does; pixelSize() is -1 for one sized
  // in points. At 17 pixels the step is 22.1.
  const double lineStep = font.pixelSize() * 1.3;
  double y = topLeft.y();
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides how much text this line takes, so it must be set before the next
      // createLine call, which starts where this line stopped.
      line.setLineWidth(width);
      line.setPosition(QPointF(0, 0));
      line.draw(&painter, QPointF(topLeft.x(), y + (lineStep - line.height()) / 2));
      y += lineStep;
    }
    layout.endLayout();
  }
}

void guideBox(QPainter& painter, const QRectF& rect, const QString& text) {
  painter.fillRect(rect, templateWhite(0.06));
  QPen outline(templateWhite(0.30), 1.5);
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  painter.setPen(templateWhite(0.50));
  // The text keeps 8 pixels from both sides, so a 420-pixel box wraps at 404. Nothing clips it to
  // the box's height: two lines in a 55-pixel box end at about 52, and a third would run out
  // below.
  wrappedText(painter, text, templateFont(17), rect.topLeft() + QPointF(8, 8), rect.width() - 16);
}

void centredLine(QPainter& painter, const QString& text, const QFont& font, double top,
                 const QColor& color) {
  painter.setFont(font);
  painter.setPen(color);
  const double height = QFontMetricsF(font).height();
  painter.drawText(QRectF(0, top, kAmbientTemplateWidth, height), Qt::AlignHCenter | Qt::AlignTop,
                   text);
}

}  // namespace

QImage paintAmbientSizeTemplate() {
  QImage image(kAmbientTemplateWidth, kAmbientTemplateHeight, QImage::Format_ARGB32);
  image.setDevicePixelRatio(1);
  image.fill(QColor::fromRgba(kTemplateFill));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  dashedRect(painter, kTemplateSafeArea, templateWhite(0.40));
  safeAreaLabel(painter, QPointF(384, 188), templateWhite(0.55));
  guideBox(painter, QRectF(QPointF(40, 40), QPointF(460, 170)),
           QStringLiteral("Stat tiles usually sit here\n(top-left)"));
  guideBox(painter, QRectF(QPointF(1720, 40), QPointF(1880, 95)),
           QStringLiteral("Panel buttons\n(top-right)"));
  guideBox(painter, QRectF(QPointF(480, 950), QPointF(1440, 1020)),
           QStringLiteral("Tool icon row\n(bottom-centre)"));

  QFont title = templateFont(40, QFont::Bold);
  title.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  // Puts the title's middle at y 510, 30 above the picture's centre: a title 48 high spans 486 to
  // 534, clear of the line starting at 560.
  centredLine(painter, QStringLiteral("NOLVEX — AMBIENT SCENE TEMPLATE"), title,
              540 - QFontMetricsF(title).height() / 2 - 30, Qt::white);
  centredLine(painter,
              QStringLiteral("1920 × 1080 · landscape · crops to fill (cover) at any window size"),
              templateFont(24), 560, templateWhite(0.65));
  // Painting ends before the image is handed back, so no active painter still refers to it.
  painter.end();
  return image;
}

QFuture<QByteArray> generateAmbientSizeTemplate() {
  return QtConcurrent::run([] {
    QByteArray bytes;
    // The buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may have written part of a PNG, so a fresh empty array is returned instead of
    // bytes.
    if (!paintAmbientSizeTemplate().save(&buffer, "PNG")) return QByteArray();
    return bytes;
  });
}

}  // namespace nolvex
