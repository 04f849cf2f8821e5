/*
 * Draws a card in layers from the back: shadow, rounded fill, the face of its kind clipped to the
 * rounded outline, then a thin edge. A section skips all of these and gets a tinted frame with a
 * label. Every face is laid out from the card rectangle, mostly as a block of text centred on the
 * card's middle, using the shared font, single-line and wrapped-text helpers. Painting keeps
 * nothing between calls: the caller passes in the task row, the picture and the flags, and
 * pictures are decoded beforehand by loadBoardPicture.
 */
#include "widgets/board/BoardItemPainter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

#include "models/board/BoardItemKind.h"
#include "models/board/BoardItemX.h"
#include "models/task/TaskBlockX.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/board/BoardCardLook.h"
#include "widgets/board/BoardCardText.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"

namespace nolvex {

namespace {

using M = BoardCardMetrics;

// Rounds to whole pixels and never goes below 1, because Qt rejects a pixel size of zero or less:
// 12.5 becomes 13 and 0.3 becomes 1.
QFont cardFont(double px, QFont::Weight weight = QFont::Normal) {
  QFont font;
  setLiftedPixelSize(font, std::max(1, static_cast<int>(std::lround(px))));
  font.setWeight(weight);
  return font;
}

// The name is drawn as ordinary text and relies on the icon font joining its letters into one
// symbol; in another font the word itself would appear. The box height sets the symbol's size.
void drawCardIcon(QPainter& p, const QString& name, const QRectF& box, const QColor& color) {
  QFont font(kIconFontFamily);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(box.height()))));
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, name);
}

// One line cut with an ellipsis to the width; returns its height.
double drawCardLine(QPainter& p, const QFont& font, const QColor& color, QPointF topLeft,
                    double width, const QString& text) {
  const QFontMetricsF metrics(font);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(topLeft, QSizeF(width, metrics.height())), Qt::AlignLeft | Qt::AlignTop,
             metrics.elidedText(text, Qt::ElideRight, width));
  return metrics.height();
}

// Lays the text out wrapped to the width, at most maxLines lines (the last cut with an ellipsis)
// and each lineHeight apart.
struct CardParagraph {
  QStringList lines;
  // The same for each line whatever the font's own height, so three lines at 18 make a paragraph
  // 54 high.
  double lineHeight = 0;
  double height() const { return lines.size() * lineHeight; }
};

// The text cut back until it fits the width with an ellipsis after it.
QString withCardEllipsis(QString text, const QFontMetricsF& metrics, double width) {
  // The loop stops at empty text, so a width too narrow for any character still yields the
  // ellipsis alone.
  const QString ellipsis = QStringLiteral("…");
  while (!text.isEmpty() && metrics.horizontalAdvance(text + ellipsis) > width) text.chop(1);
  return text + ellipsis;
}

// QTextLayout is used here only to find where lines break. The pieces are copied out as strings
// and drawn one by one in drawParagraph, which lets the caller choose the line height.
CardParagraph wrapCardText(const QString& text, const QFont& font, double width, int maxLines,
                           double lineHeight) {
  CardParagraph out;
  out.lineHeight = lineHeight;
  // The layout breaks lines only at line separators, not at line feeds.
  QString laidOut = text;
  laidOut.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(laidOut, font);
  QTextOption option;
  // Prefers breaks between words but splits a word that is wider than the line, such as a long web
  // address.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A card narrower than its padding gives a zero or negative width; the floor of 1 keeps the
    // layout working with a positive one.
    line.setLineWidth(std::max(1.0, width));
    const qsizetype end = line.textStart() + line.textLength();
    QString shown = laidOut.mid(line.textStart(), line.textLength());
    // A separator that ends a line is counted in that line's length, so it is taken out before the
    // text is drawn.
    shown.remove(QChar::LineSeparator);
    // Only the last permitted line is cut, and only when text remains after it. With maxLines 3
    // and two lines stored, a third that ends at character 40 of 60 gets the ellipsis; one that
    // ends at 60 is kept whole.
    if (out.lines.size() + 1 == maxLines && end < laidOut.size()) {
      out.lines.append(withCardEllipsis(shown.trimmed(), metrics, width));
      break;
    }
    out.lines.append(shown);
  }
  layout.endLayout();
  return out;
}

// Each line is centred vertically in its own slot of lineHeight, so extra spacing is shared above
// and below the letters.
void drawParagraph(QPainter& p, const CardParagraph& paragraph, const QFont& font,
                   const QColor& color, QPointF topLeft, double width) {
  p.setFont(font);
  p.setPen(color);
  double y = topLeft.y();
  for (const QString& line : paragraph.lines) {
    p.drawText(QRectF(topLeft.x(), y, width, paragraph.lineHeight),
               Qt::AlignLeft | Qt::AlignVCenter, line);
    y += paragraph.lineHeight;
  }
}

// Imitates a blur with stacked translucent rectangles, each 1.6 pixels larger per side than the
// next one in. They all overlap near the card and thin out away from it. The outermost spread plus
// the downward offset has to stay within kShadowMargin, the only room the item view leaves around
// a card.
void paintShadow(QPainter& p, const QRectF& card, double radius, bool dark) {
  const double total = dark ? M::kShadowAlphaDark : M::kShadowAlphaLight;
  p.setPen(Qt::NoPen);
  for (int i = M::kShadowLayers; i >= 1; --i) {
    const double spread = i * 1.6;
    // Each layer carries an equal share of the total alpha: a total of 0.3 over 6 layers gives
    // 12.75, rounded to 13 of 255.
    p.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(255 * total / M::kShadowLayers))));
    p.drawRoundedRect(
        card.adjusted(-spread, -spread, spread, spread).translated(0, M::kShadowOffsetY),
        radius + spread, radius + spread);
  }
}

// Chooses between three faces: the picture, a broken-image icon when the file exists but did not
// decode, and the missing-file text. A null picture counts as missing.
void paintPicture(QPainter& p, const QRectF& card, const QString& path, const BoardPicture* picture,
                  const TarpinColors& colors) {
  p.fillRect(card, QColor::fromRgba(colors.surface));
  if (picture && picture->exists && !picture->image.isNull()) {
    const QImage& image = picture->image;
    // The larger ratio makes the image cover the card, and the overflow is cropped equally from
    // both sides. A 400 by 400 image on a 200 by 100 card scales by 0.5, so the source is 400 by
    // 200 starting at y 100.
    const double scale = std::max(card.width() / image.width(), card.height() / image.height());
    const QSizeF shown(card.width() / scale, card.height() / scale);
    const QRectF source(
        QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(card, image, source);
    return;
  }
  const QColor muted = QColor::fromRgba(colors.textMuted);
  if (picture && picture->exists) {
    drawCardIcon(p, QStringLiteral("broken_image"),
                 QRectF(card.center() - QPointF(M::kPictureIcon, M::kPictureIcon) / 2,
                        QSizeF(M::kPictureIcon, M::kPictureIcon)),
                 muted);
    return;
  }
  const QFont label = cardFont(M::kTitlePx, QFont::DemiBold);
  const QFont name = cardFont(M::kDetailPx);
  // The gaps of 6 and 2 are repeated when y advances below, so change both together or the block
  // loses its centring. With an icon of 32 and texts of 16 and 14 the column is 70 high and starts
  // 35 above the middle.
  const double column =
      M::kPictureIcon + 6 + QFontMetricsF(label).height() + 2 + QFontMetricsF(name).height();
  double y = card.center().y() - column / 2;
  drawCardIcon(p, QStringLiteral("hide_image"),
               QRectF(card.center().x() - M::kPictureIcon / 2, y, M::kPictureIcon, M::kPictureIcon),
               muted);
  y += M::kPictureIcon + 6;
  const double width = card.width() - 2 * M::kPadding;
  p.setFont(label);
  p.setPen(QColor::fromRgba(colors.textSecondary));
  p.drawText(QRectF(card.left() + M::kPadding, y, width, QFontMetricsF(label).height()),
             Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Missing file"));
  y += QFontMetricsF(label).height() + 2;
  p.setFont(name);
  p.setPen(muted);
  // Cutting in the middle keeps the start of the name and its extension readable.
  p.drawText(QRectF(card.left() + M::kPadding, y, width, QFontMetricsF(name).height()),
             Qt::AlignHCenter | Qt::AlignTop,
             QFontMetricsF(name).elidedText(boardFileName(path), Qt::ElideMiddle, width));
}

void paintLink(QPainter& p, const QRectF& card, const BoardItem& item, std::optional<QRgb> colour,
               const TarpinColors& colors) {
  const QColor ink = boardInkOn(colour, colors);
  // The accent is used only on an uncoloured card; on a coloured one the icon takes the text ink
  // chosen for that colour. The badge behind it is the same ink at a low alpha.
  const QColor iconInk = colour ? ink : QColor::fromRgba(colors.accent);
  const QRectF badge(card.left() + M::kPadding, card.center().y() - M::kLinkBadge / 2,
                     M::kLinkBadge, M::kLinkBadge);
  QColor badgeFill = iconInk;
  badgeFill.setAlphaF(M::kLinkBadgeAlpha);
  p.setPen(Qt::NoPen);
  p.setBrush(badgeFill);
  p.drawRoundedRect(badge, M::kLinkBadgeRadius, M::kLinkBadgeRadius);
  drawCardIcon(p, QStringLiteral("link"),
               QRectF(badge.center() - QPointF(M::kLinkIcon, M::kLinkIcon) / 2,
                      QSizeF(M::kLinkIcon, M::kLinkIcon)),
               iconInk);

  const BoardLinkLines lines = boardLinkLines(item.content, item.label);
  const QFont title = cardFont(M::kTitlePx, QFont::DemiBold);
  const QFont subtitle = cardFont(M::kDetailPx);
  const double left = badge.right() + 10;
  const double width = std::max(1.0, card.right() - M::kPadding - left);
  const double titleHeight = QFontMetricsF(title).height();
  // The gap and second line count only when there is a subtitle, so a title alone is centred by
  // itself. A title of 18 with a subtitle of 15 makes 35 and starts 17.5 above the middle.
  const double height =
      titleHeight + (lines.subtitle.isEmpty() ? 0 : 2 + QFontMetricsF(subtitle).height());
  double y = card.center().y() - height / 2;
  y += drawCardLine(p, title, ink, {left, y}, width, lines.title) + 2;
  if (!lines.subtitle.isEmpty()) {
    drawCardLine(p, subtitle, boardMutedInkOn(colour, colors), {left, y}, width, lines.subtitle);
  }
}

void paintNote(QPainter& p, const QRectF& card, const BoardItem& item, std::optional<QRgb> colour,
               const TarpinColors& colors, bool comment, bool textInField) {
  if (comment) {
    const QRectF bubble(card.right() - M::kBubbleInset - M::kBubbleIcon,
                        card.top() + M::kBubbleInset, M::kBubbleIcon, M::kBubbleIcon);
    drawCardIcon(p, QStringLiteral("chat_bubble_outline"), bubble, boardMutedInkOn(colour, colors));
  }
  // Only the text gives way to the in-place field; a comment's bubble is already drawn and stays
  // visible during the edit.
  if (textInField) return;
  const QFont font = cardFont(M::kNotePx);
  const QRectF area = card.adjusted(M::kPadding, M::kPadding, -M::kPadding, -M::kPadding);
  const double lineHeight = M::kNotePx * M::kNoteLineHeight;
  // Counts whole lines only, so none is cut through at the bottom: an area 100 high with lines of
  // 18 holds 5. A very low card still gets one.
  const int maxLines = std::max(1, static_cast<int>(area.height() / lineHeight));
  // The hints repeat the placeholder texts that BoardItemView gives its field, so the wording
  // stays the same when an edit begins; change both together.
  if (item.content.isEmpty()) {
    const QString hint = comment ? QStringLiteral("Double-click to comment")
                                 : QStringLiteral("Double-click to write");
    drawParagraph(p, wrapCardText(hint, font, area.width(), maxLines, lineHeight), font,
                  boardMutedInkOn(colour, colors), area.topLeft(), area.width());
    return;
  }
  drawParagraph(p, wrapCardText(item.content, font, area.width(), maxLines, lineHeight), font,
                boardInkOn(colour, colors), area.topLeft(), area.width());
}

void paintTask(QPainter& p, const QRectF& card, const std::optional<TaskBlock>& task,
               std::optional<QRgb> colour, const TarpinColors& colors) {
  const QColor muted = boardMutedInkOn(colour, colors);
  // Without a row neither stripe nor title can be drawn, so the face is one muted line across the
  // card.
  if (!task) {
    const QFont font = cardFont(M::kMissingPx);
    const double width = card.width() - 2 * M::kPadding;
    drawCardLine(p, font, muted,
                 {card.left() + M::kPadding, card.center().y() - QFontMetricsF(font).height() / 2},
                 width, kBoardTaskGone);
    return;
  }
  // A plain rectangle is enough, since the clip set in paintBoardItem rounds its left corners.
  p.fillRect(QRectF(card.left(), card.top(), M::kTaskStripe, card.height()),
             TaskBlockX::color(*task));
  const BoardTaskLines lines = boardTaskLines(*task);
  QFont title = cardFont(M::kTitlePx, QFont::DemiBold);
  title.setStrikeOut(lines.struck);
  const TabularFigures detail(cardFont(M::kDetailPx));
  const double left = card.left() + M::kTaskStripe + M::kPadding;
  const double width = std::max(1.0, card.right() - M::kPadding - left);
  // The title may take two lines, so its height is measured before the block is centred. With
  // lines of 18, a gap of 4 and a detail of 15, the block is 37 high for one line and 55 for two.
  const CardParagraph heading =
      wrapCardText(lines.title, title, width, 2, QFontMetricsF(title).height());
  const QFontMetricsF detailMetrics(detail.font());
  const double height = heading.height() + M::kTaskDetailGap + detailMetrics.height();
  double y = card.center().y() - height / 2;
  drawParagraph(p, heading, title, boardInkOn(colour, colors), {left, y}, width);
  y += heading.height() + M::kTaskDetailGap;
  p.setPen(muted);
  p.save();
  // The detail is drawn without an ellipsis, so the clip stops it at the padding. Intersecting
  // keeps the card's rounded clip in force as well.
  p.setClipRect(QRectF(left, y, width, detailMetrics.height()), Qt::IntersectClip);
  // This draw takes the baseline, not the top-left corner the other helpers use, hence the added
  // ascent.
  detail.draw(p, {left, y + detailMetrics.ascent()}, lines.detail);
  p.restore();
}

void paintFile(QPainter& p, const QRectF& card, const BoardItem& item, bool playing,
               std::optional<QRgb> colour, const TarpinColors& colors) {
  const BoardFileLines lines = boardFileLines(item.content);
  const QColor accent = QColor::fromRgba(colors.accent);
  // Playing wins over the card's colour, so a playing clip shows the accent even on a coloured
  // card.
  const QColor iconInk = (playing || !colour) ? accent : boardInkOn(colour, colors);
  const double iconSize = lines.playable ? M::kAudioIcon : M::kFileIcon;
  const QRectF icon(card.left() + M::kPadding, card.center().y() - iconSize / 2, iconSize,
                    iconSize);
  drawCardIcon(p, playing && lines.playable ? QStringLiteral("graphic_eq") : lines.icon, icon,
               iconInk);
  const QFont name = cardFont(M::kTitlePx, QFont::Medium);
  const QFont detail = cardFont(M::kDetailPx);
  const double left = icon.right() + 10;
  const double width = std::max(1.0, card.right() - M::kPadding - left);
  const double height = QFontMetricsF(name).height() +
                        (lines.detail.isEmpty() ? 0 : 2 + QFontMetricsF(detail).height());
  double y = card.center().y() - height / 2;
  y += drawCardLine(p, name, boardInkOn(colour, colors), {left, y}, width, lines.name) + 2;
  if (!lines.detail.isEmpty()) {
    drawCardLine(p, detail, boardMutedInkOn(colour, colors), {left, y}, width, lines.detail);
  }
}

void paintSection(QPainter& p, const QRectF& card, const BoardItem& item,
                  std::optional<QRgb> colour, const TarpinColors& colors, bool textInField) {
  const QRgb base = colour ? *colour : colors.accent;
  // A stroke is centred on its path, so moving in by half its width keeps it inside the card: an
  // edge of 2 is inset by 1.
  const double inset = M::kSectionEdgeWidth / 2;
  p.setBrush(withAlphaF(base, M::kSectionFillAlpha));
  p.setPen(QPen(withAlphaF(base, M::kSectionEdgeAlpha), M::kSectionEdgeWidth));
  p.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), M::kSectionRadius,
                    M::kSectionRadius);
  if (textInField) return;
  // A label of spaces alone counts as empty. The fallback is the same word BoardItemView stores
  // when a label is left blank.
  const QString label = item.label.trimmed().isEmpty() ? QStringLiteral("Section") : item.label;
  drawCardLine(p, cardFont(M::kSectionLabelPx, QFont::DemiBold), QColor::fromRgba(colors.text),
               {card.left() + M::kPadding, card.top() + M::kPadding},
               card.width() - 2 * M::kPadding, label);
}

}  // namespace

// The result keeps two failures apart: exists is false for an empty path, a folder or a missing
// file, while exists with a null image means the read failed.
BoardPicture loadBoardPicture(const QString& path) {
  BoardPicture picture{path, !path.isEmpty() && QFileInfo(path).isFile(), {}};
  if (!picture.exists) return picture;
  QImageReader reader(path);
  // Applies the orientation stored in the file, so photos taken with a turned camera appear
  // upright.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // The size is asked for before decoding, so a large picture is reduced as it is read and a small
  // one is never enlarged. With a limit of 1000, 4000 by 3000 becomes 1000 by 750. A format that
  // reports no size is read in full.
  if (size.isValid() && size.width() > M::kPictureDecodeWidth) {
    reader.setScaledSize(QSize(M::kPictureDecodeWidth,
                               std::max(1, size.height() * M::kPictureDecodeWidth / size.width())));
  }
  picture.image = reader.read();
  return picture;
}

void paintBoardItem(QPainter& painter, const BoardItem& item, const BoardItemPaintInputs& in) {
  const QRectF card(QPointF(0, 0), BoardItemX::size(item));
  const BoardItemKind kind = BoardItemX::itemKind(item);
  const std::optional<QRgb> colour = boardCardColour(item, in.colors);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (kind == BoardItemKind::section) {
    paintSection(painter, card, item, colour, in.colors, in.textInField);
    painter.restore();
    return;
  }
  paintShadow(painter, card, M::kCardRadius, in.colors.isDark());
  QPainterPath outline;
  outline.addRoundedRect(card, M::kCardRadius, M::kCardRadius);
  painter.fillPath(outline, QColor::fromRgba(colour ? *colour : in.colors.raised));
  // A second save limits the clip to the face; the edge drawn after the matching restore would
  // otherwise have its outer pixels trimmed by it.
  painter.save();
  painter.setClipPath(outline, Qt::IntersectClip);
  switch (kind) {
    case BoardItemKind::image:
      paintPicture(painter, card, item.content, in.picture, in.colors);
      break;
    case BoardItemKind::link:
      paintLink(painter, card, item, colour, in.colors);
      break;
    case BoardItemKind::note:
    case BoardItemKind::comment:
      paintNote(painter, card, item, colour, in.colors, kind == BoardItemKind::comment,
                in.textInField);
      break;
    case BoardItemKind::task:
      paintTask(painter, card, in.task, colour, in.colors);
      break;
    case BoardItemKind::file:
      paintFile(painter, card, item, in.audioPlaying, colour, in.colors);
      break;
    // Sections have already returned above; the case only completes the switch.
    case BoardItemKind::section:
      break;
  }
  painter.restore();
  const QColor edge = colour ? boardEdgeFor(*colour) : QColor::fromRgba(in.colors.border);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(Qt::NoBrush);
  // Half a pixel inward places the one-pixel line fully inside the card, and the radius shrinks by
  // the same amount so that the corners stay parallel to the fill.
  painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), M::kCardRadius - 0.5,
                          M::kCardRadius - 0.5);
  painter.restore();
}

}  // namespace nolvex
