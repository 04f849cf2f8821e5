/*
 * Draws parts that are already laid out, saving and restoring the painter's state around each so
 * that one part's pen, brush or clip doesn't reach the next. A tile is built up from the frosted
 * backdrop through fill, sheen and split to border and digits. Frost is made by mapping a
 * rectangle into the backdrop picture, blurring a copy of that part and drawing it back through
 * the inverse map. Shadows are the costly part and are kept as images under a key of what they
 * depend on.
 */
#include "widgets/home/HeroClockPainter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/draw/GaussianBlur.h"

namespace nolvex {
namespace {

namespace S = HeroClockStyle;

// The σ of a blur given as a radius, as shadows are given.
double sigmaOfRadius(double radius) {
  // A radius of 24 gives 24 * 0.57735 + 0.5, about 14.4. Zero is taken apart so that a shadow
  // without blur stays sharp and doesn't get the 0.5.
  return radius > 0 ? radius * 0.57735 + 0.5 : 0;
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// The font's full ascent and descent, whatever the characters, so the box bounds the line and not
// its ink.
QRectF runBox(const ClockRun& run) {
  const QFontMetricsF metrics(run.font);
  return QRectF(run.baseline.x(), run.baseline.y() - metrics.ascent(), run.width,
                metrics.ascent() + metrics.descent());
}

void paintTile(QPainter& painter, const ClockTile& tile, const TarpinColors& colors,
               const ClockBackdrop& backdrop, const QTransform& toClock) {
  const bool light = !colors.isDark();
  const S::TileLook& look = tile.look;
  const QPainterPath shape = roundedPath(tile.rect, look.radius);
  // The frost goes down first, since the fill over it is translucent and lets it show.
  paintClockFrost(painter, tile.rect, look.radius, S::kTileBlurSigma, backdrop, toClock);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, light ? withAlphaF(0xFFFFFFFF, S::kTileFillAlphaLight)
                                : withAlphaF(S::kTileFillDark, S::kTileFillAlphaDark));
  // Keeps the sheen and the split line, both plain rectangles, inside the rounded corners.
  painter.setClipPath(shape, Qt::IntersectClip);
  QLinearGradient sheen(tile.rect.topLeft(), tile.rect.topLeft() + QPointF(0, look.sheenHeight));
  sheen.setColorAt(
      0, withAlphaF(0xFFFFFFFF, light ? S::kTileSheenAlphaLight : S::kTileSheenAlphaDark));
  sheen.setColorAt(1, withAlphaF(0xFFFFFFFF, 0));
  painter.fillRect(QRectF(tile.rect.topLeft(), QSizeF(tile.rect.width(), look.sheenHeight)), sheen);
  // Centred on the tile's middle: in a tile 138 tall with its top at 0 it runs from 68.6 to 69.4.
  // The digits are drawn later and lie over it.
  painter.fillRect(QRectF(tile.rect.left(), tile.rect.center().y() - S::kTileSplitHeight / 2,
                          tile.rect.width(), S::kTileSplitHeight),
                   withAlphaF(light ? colors.text : 0xFFFFFFFF, S::kTileSplitAlpha));
  // The border is drawn unclipped so that its smoothed outer edge isn't cut a second time by the
  // shape; restore() brings back the caller's clip.
  painter.setClipping(false);
  painter.setPen(QPen(light ? withAlphaF(colors.border, S::kTileBorderAlphaLight)
                            : withAlphaF(0xFFFFFFFF, S::kTileBorderAlphaDark),
                      1));
  painter.setBrush(Qt::NoBrush);
  // A pen of width 1 straddles its path, so moving the path in by 0.5 keeps the border within the
  // tile.
  painter.drawRoundedRect(tile.rect.adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
  painter.restore();
  paintClockRun(painter, tile.digits);
  if (tile.label) paintClockRun(painter, *tile.label);
}

}  // namespace

// The map must be invertible, and its m11 is taken as the scale for both directions, so it has to
// be a translation with an even scale and no rotation.
void paintClockFrost(QPainter& painter, const QRectF& rect, double radius, double sigma,
                     const ClockBackdrop& backdrop, const QTransform& toClock) {
  if (!backdrop.picture || backdrop.picture->isNull()) return;
  const QImage& picture = *backdrop.picture;
  const double ratio = picture.devicePixelRatio();
  // The picture is blurred already; the rest of the blur is worked on the part under the glass.
  const double more = std::sqrt(std::max(0.0, sigma * sigma - backdrop.sigma * backdrop.sigma));
  // Variances of Gaussian blurs add up, so a wanted sigma of 16 over a picture blurred by 10 needs
  // sqrt(256 - 100), about 12.5, more. At ratio 2 and scale 0.8 that is about 20 picture pixels. A
  // picture blurred beyond the wanted sigma gets 0.
  const double morePixels = more * ratio * toClock.m11();
  // Three sigmas of surroundings are taken along, so that the glass's edge is blurred with what
  // lies just outside it; for 20 pixels that is 60.
  const int margin = static_cast<int>(std::ceil(3 * morePixels));
  const QRectF onClock = toClock.mapRect(rect);
  // clockAt is in logical pixels and is therefore added before the ratio. The rectangle is widened
  // to whole pixels and then cut to the picture, which may leave nothing when the glass lies
  // outside it.
  const QRect from = QRectF((onClock.topLeft() + backdrop.clockAt) * ratio, onClock.size() * ratio)
                         .toAlignedRect()
                         .adjusted(-margin, -margin, margin, margin)
                         .intersected(picture.rect());
  if (from.isEmpty()) return;
  // A copy is blurred; the picture itself is shared and stays as it is.
  QImage part = picture.copy(from).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  gaussianBlurImage(part, morePixels);
  // Worked back from the widened and cut rectangle, not from rect, so that rounding doesn't shift
  // or stretch the picture under the glass.
  const QRectF fromOnClock(QPointF(from.topLeft()) / ratio - backdrop.clockAt,
                           QSizeF(from.size()) / ratio);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipPath(roundedPath(rect, radius), Qt::IntersectClip);
  // The painter works in the face's coordinates, hence the inverse. The clip above cuts off the
  // margin.
  painter.drawImage(toClock.inverted().mapRect(fromOnClock), part);
  painter.restore();
}

void paintClockRun(QPainter& painter, const ClockRun& run) {
  painter.save();
  painter.setFont(run.font);
  painter.setPen(run.color);
  if (run.tabular) {
    TabularFigures(run.font).draw(painter, run.baseline, run.text);
  } else {
    painter.drawText(run.baseline, run.text);
  }
  painter.restore();
}

// Parts a face lacks are empty and paint nothing, so one path serves all the faces. The runs come
// last and lie over everything else.
void paintClockFace(QPainter& painter, const ClockFace& face, const TarpinColors& colors,
                    const ClockBackdrop& backdrop, const QTransform& toClock) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const ClockTile& tile : face.tiles) paintTile(painter, tile, colors, backdrop, toClock);
  if (face.bar) {
    QLinearGradient fade(face.bar->topLeft(), face.bar->bottomLeft());
    fade.setColorAt(0, withAlphaF(face.barColor.rgba(), 0));
    fade.setColorAt(0.5, withAlphaF(face.barColor.rgba(), S::kStudioBarAlpha));
    fade.setColorAt(1, withAlphaF(face.barColor.rgba(), 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawRoundedRect(*face.bar, S::kStudioBarRadius, S::kStudioBarRadius);
  }
  // Set again because the bar, when there is one, leaves its gradient as the brush.
  painter.setPen(Qt::NoPen);
  painter.setBrush(face.dotColor);
  for (const QRectF& dot : face.dots) painter.drawEllipse(dot);
  for (const ClockRun& run : face.runs) paintClockRun(painter, run);
  painter.restore();
}

// Rebuilds the images only when the key changes, so repaints with the same texts, such as those
// from a changed note, just draw them again.
void ClockShadows::paint(QPainter& painter, const std::vector<const ClockRun*>& runs,
                         std::span<const S::ShadowLook> shadows) {
  if (runs.empty() || shadows.empty()) return;
  // The device transform includes the screen's pixel ratio as well as the column's scale, so the
  // images are made in real pixels and stay sharp.
  const double scale = painter.deviceTransform().m11();
  QString key = QString::number(scale);
  double reach = 0;
  for (const S::ShadowLook& shadow : shadows) {
    key += QStringLiteral("|%1,%2,%3").arg(shadow.color).arg(shadow.dy).arg(shadow.blur);
    // The room the widest shadow needs: three sigmas and its offset. For blur 28 and offset 4 that
    // is 3 * 16.67 + 4, about 54.
    reach = std::max(reach, 3 * sigmaOfRadius(shadow.blur) + std::abs(shadow.dy));
  }
  QRectF box;
  for (const ClockRun* run : runs) {
    // A run's colour is left out of the key because the images don't depend on it: the texts are
    // drawn black and the blur is given the shadow's colour.
    key += QStringLiteral("|%1@%2,%3:%4")
               .arg(run->text)
               .arg(run->baseline.x())
               .arg(run->baseline.y())
               .arg(run->font.key());
    box = box.united(runBox(*run));
  }
  if (key != key_) {
    key_ = key;
    box_ = box.adjusted(-reach, -reach, reach, reach);
    images_.clear();
    QImage coverage((box_.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
      // The inner scope ends this painter before the image is copied and blurred.
      QPainter inner(&coverage);
      inner.setRenderHint(QPainter::TextAntialiasing);
      inner.scale(scale, scale);
      inner.translate(-box_.topLeft());
      for (const ClockRun* run : runs) {
        ClockRun solid = *run;
        solid.color = Qt::black;
        paintClockRun(inner, solid);
      }
    }
    for (const S::ShadowLook& shadow : shadows) {
      // Each shadow starts from the same unblurred texts; the copy shares its pixels until the
      // blur writes to it.
      QImage image = coverage;
      gaussianBlurCoverage(image, sigmaOfRadius(shadow.blur) * scale,
                           QColor::fromRgba(shadow.color));
      images_.push_back(std::move(image));
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (std::size_t i = 0; i < images_.size(); ++i) {
    // The offset is applied here and isn't part of the image. Image i belongs to shadow i because
    // the key holds the shadows in order, so a changed list rebuilds them all.
    painter.drawImage(box_.translated(0, shadows[i].dy), images_[i]);
  }
  painter.restore();
}

// Measures with the same font and look that paintClockNote draws with; the two must stay in step
// or the text won't fit its chip. A text 100 wide and 15 tall gives 24 + 12 + 6 + 100 = 142 by 10
// + 15 = 25.
QSizeF clockNoteSize(const ClockNote& note, const QString& family) {
  const QFont font = paintedClockFont(family, S::kChipText);
  double textHeight = 0;
  const ClockRun run = placedRun(note.text, font, S::kChipText, Qt::black, {}, false, &textHeight);
  return {S::kChipPadX * 2 + S::kChipIcon + S::kChipIconGap + run.width,
          S::kChipPadY * 2 + std::max(textHeight, S::kChipIcon)};
}

// Expects a rect of clockNoteSize's size: the text is neither clipped nor shortened to it.
void paintClockNote(QPainter& painter, const QRectF& rect, const ClockNote& note,
                    const TarpinColors& colors, QColor lineColor, const QString& family) {
  const bool light = !colors.isDark();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(light ? withAlphaF(0xFFFFFFFF, S::kChipFillAlphaLight)
                         : withAlphaF(0xFF000000, S::kChipFillAlphaDark));
  const QColor border = note.focus ? withAlphaF(colors.accent, S::kChipBorderFocusAlpha)
                        : light    ? withAlphaF(colors.border, S::kChipBorderAlphaLight)
                                   : withAlphaF(0xFFFFFFFF, S::kChipBorderAlphaDark);
  painter.setPen(QPen(border, S::kChipBorder));
  // Half the height is the limit, which makes a low chip a pill: one 25 tall gets 12.5 and not 16.
  const double radius = std::min(S::kChipRadius, rect.height() / 2);
  painter.drawRoundedRect(rect.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);
  const double iconTop = rect.center().y() - S::kChipIcon / 2;
  paintClockIcon(painter, note.icon, QPointF(rect.left() + S::kChipPadX, iconTop), S::kChipIcon,
                 note.focus ? QColor::fromRgba(colors.accent) : lineColor);
  double textHeight = 0;
  // Placed at the origin first, because centring it needs the height that placing it reports.
  ClockRun text =
      placedRun(note.text, paintedClockFont(family, S::kChipText), S::kChipText,
                withAlphaF(lineColor.rgba(), S::kChipTextAlpha), {}, false, &textHeight);
  text.baseline += QPointF(rect.left() + S::kChipPadX + S::kChipIcon + S::kChipIconGap,
                           rect.center().y() - textHeight / 2);
  paintClockRun(painter, text);
  painter.restore();
}

void paintClockIcon(QPainter& painter, const QString& name, QPointF topLeft, double size,
                    QColor color, bool outlined) {
  QFont font(kIconFontFamily);
  // A pixel size must be a whole number above zero, so 0.3 becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  QPainterPath glyph;
  // The name is turned into an outline and not drawn as text, so that the same path can be either
  // filled or stroked.
  glyph.addText(0, 0, font, name);
  // The glyph drawn the way text is: its advance box centred on the square.
  const QFontMetricsF metrics(font);
  const double advance = metrics.horizontalAdvance(name);
  const QPointF origin(topLeft.x() + (size - advance) / 2,
                       topLeft.y() + (size - metrics.height()) / 2 + metrics.ascent());
  glyph.translate(origin);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (outlined) {
    // The edge is a twelfth of the size but not below 1: about 1.17 for an icon of 14, and 1 for
    // one of 12 or less.
    painter.setPen(
        QPen(color, std::max(1.0, size / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glyph);
  } else {
    painter.fillPath(glyph, color);
  }
  painter.restore();
}

}  // namespace nolvex
