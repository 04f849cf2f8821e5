/*
 * Lays out a text once, when it is built, and paints it any number of times in white at the
 * style's opacity. The constructor measures the whole text, shortens it if it does not fit, and
 * keeps the layout of what is left. Lines are spaced by the style's line height rather than the
 * font's own when one is given. The shadow painter knows nothing of text: it takes a drawing
 * callback, renders it off screen, blurs it and draws the result under whatever the caller paints
 * next.
 */
#include "widgets/share/CardText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLine>
#include <algorithm>
#include <cmath>

#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {

namespace {

constexpr double kCardTextUnbounded = 1.0e6;
// A blur radius in logical pixels as the standard deviation of its Gaussian.
constexpr double kCardBlurRadiusToSigma = 0.57735;
constexpr double kCardBlurSigmaOffset = 0.5;

// Device pixels per logical unit: 3 on a plain image painted at three times its size. Only the
// horizontal scale factor is read, so an even, unrotated scale is assumed, and the clamp bounds
// the size of the shadow images.
double cardTextDeviceScale(const QPainter& painter) {
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  return std::clamp(std::abs(painter.worldTransform().m11()) * ratio, 0.25, 8.0);
}

// maxLines only decides whether the lines may wrap at the width; it does not stop the loop, so the
// caller can count the surplus lines afterwards.
double cardLaidOut(QTextLayout& layout, double width, int maxLines) {
  layout.beginLayout();
  double widest = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(maxLines == 1 ? kCardTextUnbounded : width);
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return widest;
}

}  // namespace

QFont cardFont(const CardTextStyle& style) {
  QFont font;
  font.setFamilies(style.families.isEmpty() ? QStringList{QStringLiteral("SpaceGrotesk")}
                                            : style.families);
  // Pixel sizes are whole and must be above zero, so 11.22 becomes 11. Line spacing still uses the
  // unrounded size.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size))));
  font.setWeight(static_cast<QFont::Weight>(style.weight));
  font.setItalic(style.italic);
  font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

CardText::CardText(const QString& text, const CardTextStyle& style, double width)
    : style_(style), shown_(text), layout_(std::make_unique<QTextLayout>()) {
  const QFont font = cardFont(style);
  const int maxLines = std::max(1, style.maxLines);
  QTextOption option;
  option.setWrapMode(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WordWrap);
  layout_->setFont(font);
  layout_->setTextOption(option);

  QTextLayout whole(text, font);
  whole.setTextOption(option);
  QTextOption unwrapped;
  unwrapped.setWrapMode(QTextOption::NoWrap);
  {
    QTextLayout oneLine(text, font);
    oneLine.setTextOption(unwrapped);
    naturalWidth_ = cardLaidOut(oneLine, kCardTextUnbounded, 1);
  }
  cardLaidOut(whole, width, maxLines);
  const QFontMetricsF metrics(font);
  if (maxLines == 1 && naturalWidth_ > width) {
    shown_ = metrics.elidedText(text, Qt::ElideRight, width);
  } else if (maxLines > 1 && whole.lineCount() > maxLines) {
    const int cut = whole.lineAt(maxLines - 1).textStart();
    shown_ = text.left(cut) + metrics.elidedText(text.mid(cut).simplified(), Qt::ElideRight, width);
  }
  // Only the shown text is laid out again. naturalWidth_ remains that of the whole text, so text
  // meant for paintFitted must be built with a width at which it is not elided.
  layout_->setText(shown_);
  const double widest = cardLaidOut(*layout_, width, maxLines);
  const double lineHeight = layout_->lineCount() > 0 && style.lineHeight > 0
                                ? style.lineHeight * style.size
                                : metrics.height();
  size_ = QSizeF(std::min(widest, maxLines == 1 ? widest : width),
                 lineHeight * layout_->lineCount());
}

void CardText::paintLines(QPainter& painter, QPointF at, double width,
                          Qt::Alignment alignment) const {
  const double pitch = style_.lineHeight > 0 ? style_.lineHeight * style_.size
                                             : QFontMetricsF(layout_->font()).height();
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    double x = at.x();
    if (alignment & Qt::AlignHCenter) x += (width - line.naturalTextWidth()) / 2;
    if (alignment & Qt::AlignRight) x += width - line.naturalTextWidth();
    // Each line is centred in its pitch: a 44 high line in a pitch of 35.7 starts 4.15 above its
    // slot and overhangs as much below.
    const double top = at.y() + i * pitch + (pitch - line.height()) / 2;
    line.draw(&painter, QPointF(x - line.x(), top - line.y()));
  }
}

void CardText::paint(QPainter& painter, QPointF at, double width, Qt::Alignment alignment,
                     const std::optional<CardShadow>& shadow) const {
  if (shadow) {
    // The shadow goes down first, in opaque black, so its strength comes from the shadow's opacity
    // and not from the style's.
    paintCardShadow(painter, QRectF(at, QSizeF(width, size_.height())), *shadow,
                    [&](QPainter& shade) {
                      shade.setPen(Qt::black);
                      paintLines(shade, at, width, alignment);
                    });
  }
  painter.save();
  QColor white(Qt::white);
  white.setAlphaF(static_cast<float>(std::clamp(style_.opacity, 0.0, 1.0)));
  painter.setPen(white);
  paintLines(painter, at, width, alignment);
  painter.restore();
}

double CardText::fitFactor(double width) const {
  // Text is shrunk but not enlarged: 300 wide in a width of 200 gives 2/3, and 150 wide gives 1.
  return naturalWidth_ > width && naturalWidth_ > 0 ? width / naturalWidth_ : 1.0;
}

void CardText::paintFitted(QPainter& painter, QPointF at, double width, Qt::Alignment alignment,
                           const std::optional<CardShadow>& shadow) const {
  const double factor = fitFactor(width);
  if (factor >= 1.0) {
    paint(painter, at, width, alignment, shadow);
    return;
  }
  painter.save();
  painter.translate(at);
  painter.scale(factor, factor);
  // Dividing by the factor gives back the width in unscaled units, 200 / (2/3) = 300, so alignment
  // still works against the full box.
  paint(painter, QPointF(0, 0), width / factor, alignment, shadow);
  painter.restore();
}

void paintCardShadow(QPainter& painter, const QRectF& bounds, const CardShadow& shadow,
                     const std::function<void(QPainter&)>& shape) {
  if (shadow.opacity <= 0 || bounds.isEmpty()) return;
  const double q = cardTextDeviceScale(painter);
  const double sigma = shadow.blurRadius > 0
                           ? kCardBlurRadiusToSigma * shadow.blurRadius + kCardBlurSigmaOffset
                           : 0;
  // The blur is chosen by its size in device pixels, and the working scale it returns sets the
  // image's resolution.
  const double scale = sigma > 0 ? blurWorkingScale(sigma * q) : 1.0;
  // Three standard deviations hold nearly all of a Gaussian. A blur radius of 16 gives a sigma of
  // about 9.74, hence a margin of 30 + 1 = 31 on each side.
  const double reach = std::ceil(3 * sigma) + 1;
  const QRectF area = bounds.adjusted(-reach, -reach, reach, reach);
  const double pixelsPerUnit = q * scale;
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(area.width() * pixelsPerUnit))),
                     std::max(1, static_cast<int>(std::ceil(area.height() * pixelsPerUnit))));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The block ends this painter before the blur works on the image's pixels.
    QPainter shade(&image);
    shade.setRenderHint(QPainter::Antialiasing);
    shade.setRenderHint(QPainter::TextAntialiasing);
    shade.scale(pixelsPerUnit, pixelsPerUnit);
    // Moves the area's corner, margin included, to the image's origin, so the callback can draw in
    // the caller's own coordinates.
    shade.translate(-area.topLeft());
    shape(shade);
  }
  QColor black(Qt::black);
  black.setAlphaF(static_cast<float>(std::clamp(shadow.opacity, 0.0, 1.0)));
  gaussianBlurCoverage(image, blurSigmaAtScale(sigma * q, scale), black);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Drawing into the area in logical units undoes the working resolution. The offset is applied
  // only here, so the margin need not allow for it.
  painter.drawImage(area.translated(shadow.offset), image);
  painter.restore();
}

}  // namespace nolvex
