/*
 * Shows a link's preview from its provider cell as a painted card, or the bare address while the
 * cell holds none. A new preview enters through takePreview, which starts the picture's fetch,
 * refits the height and repaints; the picture arrives later and does the last two again. Measuring
 * and painting share cardWidth, textWidth and cardText, so the height fixed by fitHeight matches
 * what paintEvent draws. A click goes through tap to openLink.
 */
#include "widgets/common/LinkPreviewCard.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "state/webapi/LinkPreviewCells.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/LinkPreviewPicture.h"
#include "widgets/common/LinkPreviewStyle.h"
#include "widgets/common/OpenLink.h"

namespace nolvex {

namespace LP = LinkPreviewStyle;

namespace {

QFont linkPreviewFont(double size, QFont::Weight weight = QFont::Normal) {
  QFont font;
  // Rounded to whole pixels and kept at 1 or more, since QFont refuses a pixel size of 0.
  setLiftedPixelSize(font, std::max(1, int(std::lround(size))));
  font.setWeight(weight);
  return font;
}

int linkPreviewTextHeight(const QString& text, const QFont& font) {
  if (text.isEmpty()) return 0;
  // The text has its line breaks already, so its lines are the breaks plus one: a title with one
  // break counts as two lines.
  const int lines = int(text.count(QLatin1Char('\n'))) + 1;
  return int(std::ceil(QFontMetricsF(font).lineSpacing() * lines));
}

}  // namespace

LinkPreviewCard::LinkPreviewCard(Container& container, QString url, QWidget* parent)
    : QWidget(parent), container_(container), url_(std::move(url)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setToolTip(url_);
  const auto cell = linkPreviewProvider(url_);
  container.listen(cell, this, [this](const AsyncValue<std::optional<LinkPreview>>& value) {
    // A cell without a value, such as one still loading, counts as no preview.
    takePreview(value.hasValue() ? value.value() : std::nullopt);
  });
  // Takes what the cell holds already. Getting the same value from the listener as well does no
  // harm, as takePreview ignores a preview equal to the one shown.
  const AsyncValue<std::optional<LinkPreview>>& now = container.read(cell);
  takePreview(now.hasValue() ? now.value() : std::nullopt);
}

void LinkPreviewCard::takePreview(const std::optional<LinkPreview>& preview) {
  // A card that starts without a preview returns here, and its height is first fitted by
  // resizeEvent.
  if (preview == preview_) return;
  preview_ = preview;
  const QString address = preview && preview->image ? *preview->image : QString();
  if (address != pictureAddress_) {
    // Stored before the fetch starts, because the fetch may call back at once and the callback
    // compares against it. The old picture is dropped now, so it never shows beside the new text.
    pictureAddress_ = address;
    picture_ = QImage();
    if (!address.isEmpty()) {
      fetchLinkPreviewPicture(container_, address, this, [this, address](const QImage& picture) {
        // An answer for an earlier address is dropped when the preview has changed in the
        // meantime.
        if (address != pictureAddress_) return;
        picture_ = picture;
        fitHeight();
        update();
      });
    }
  }
  setToolTip(tapTarget());
  fitHeight();
  update();
}

void LinkPreviewCard::fitHeight() {
  const int needed = heightForWidth(width());
  // Fixing the height can cause a resize, which calls this again; the comparison ends that round
  // as soon as the height is right.
  if (minimumHeight() != needed || maximumHeight() != needed) setFixedHeight(needed);
}

void LinkPreviewCard::resizeEvent(QResizeEvent*) {
  fitHeight();
}

QString LinkPreviewCard::tapTarget() const {
  return preview_ ? preview_->url : url_;
}

void LinkPreviewCard::tap() {
  openLink(container_, this, tapTarget());
}

int LinkPreviewCard::cardWidth(int width) const {
  return std::min(width, LP::kCardMaxWidth);
}

int LinkPreviewCard::textWidth(int cardWidth) const {
  const int picture = picture_.isNull() ? 0 : LP::kPictureWidth + LP::kCardGap;
  // A picture takes its width and one gap from the text: a 560 px card leaves 560 - 24 - 108 = 428
  // px, or 536 without a picture. At least 1 stays, however narrow the card.
  return std::max(1, cardWidth - 2 * LP::kCardPadding - picture);
}

LinkPreviewCard::CardText LinkPreviewCard::cardText(int width) const {
  if (!preview_) return {};
  CardText text;
  if (!preview_->site.isEmpty()) {
    text.site = elidedLines(preview_->site, linkPreviewFont(LP::kSiteSize), width, 1);
  }
  text.title = elidedLines(preview_->title, linkPreviewFont(LP::kTitleSize, QFont::DemiBold),
                           width, LP::kTitleLines);
  if (!preview_->description.isEmpty()) {
    text.description = elidedLines(preview_->description, linkPreviewFont(LP::kDescriptionSize),
                                   width, LP::kDescriptionLines);
  }
  return text;
}

int LinkPreviewCard::cardHeight(int width) const {
  const CardText text = cardText(textWidth(width));
  int column = 0;
  int parts = 0;
  // The fonts here must be those paintEvent draws the same parts with, or the text no longer fits
  // the card.
  for (const auto& [part, font] :
       {std::pair{text.site, linkPreviewFont(LP::kSiteSize)},
        std::pair{text.title, linkPreviewFont(LP::kTitleSize, QFont::DemiBold)},
        std::pair{text.description, linkPreviewFont(LP::kDescriptionSize)}}) {
    if (part.isEmpty()) continue;
    // The gap comes before every part but the first, so three parts have two gaps, 6 px in all.
    column += linkPreviewTextHeight(part, font) + (parts++ > 0 ? LP::kLineGap : 0);
  }
  const int picture = picture_.isNull() ? 0 : LP::kPictureHeight;
  // The taller of text and picture decides: with a picture the card is at least 24 + 72 = 96 px
  // high.
  return 2 * LP::kCardPadding + std::max(column, picture);
}

int LinkPreviewCard::heightForWidth(int width) const {
  if (!preview_) {
    return int(std::ceil(QFontMetricsF(linkPreviewFont(LP::kLinkSize)).height()));
  }
  return cardHeight(cardWidth(width));
}

QSize LinkPreviewCard::sizeHint() const {
  // The bare address asks for its full width on one line; paintEvent elides it when it gets less.
  const int width = preview_ ? LP::kCardMaxWidth
                             : int(std::ceil(QFontMetricsF(linkPreviewFont(LP::kLinkSize))
                                                 .horizontalAdvance(url_)));
  return QSize(width, heightForWidth(width));
}

void LinkPreviewCard::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  if (!preview_) {
    // Without shape antialiasing the underline lands on whole pixels, crisp at any position.
    QFont font = linkPreviewFont(LP::kLinkSize);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(colors.accent2));
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(url_, Qt::ElideRight, width()));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const int width = cardWidth(this->width());
  // Inset by half a pixel so that the 1 px border fills whole pixels: at width 560 its centre runs
  // from 0.5 to 559.5 and the stroke covers 0 to 560.
  const QRectF card(0.5, 0.5, width - 1, cardHeight(width) - 1);
  QPainterPath shape;
  shape.addRoundedRect(card, LP::kCardRadius, LP::kCardRadius);
  if (pressed_) painter.fillPath(shape, withAlphaF(colors.accent2, LP::kPressFill));
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.drawPath(shape);

  const int column = textWidth(width);
  const CardText text = cardText(column);
  double y = LP::kCardPadding;
  const auto drawPart = [&](const QString& part, const QFont& font, QRgb color) {
    if (part.isEmpty()) return;
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(color));
    const int height = linkPreviewTextHeight(part, font);
    painter.drawText(QRectF(LP::kCardPadding, y, column, height), Qt::AlignLeft | Qt::AlignTop,
                     part);
    // Moves down only after a part that was drawn, so a missing site or description leaves no
    // hole.
    y += height + LP::kLineGap;
  };
  drawPart(text.site, linkPreviewFont(LP::kSiteSize), colors.textMuted);
  drawPart(text.title, linkPreviewFont(LP::kTitleSize, QFont::DemiBold), colors.accent2);
  drawPart(text.description, linkPreviewFont(LP::kDescriptionSize), colors.textSecondary);

  if (picture_.isNull()) return;
  const QRectF box(width - LP::kCardPadding - LP::kPictureWidth, LP::kCardPadding,
                   LP::kPictureWidth, LP::kPictureHeight);
  // The larger ratio makes the picture cover the box, and the overhang is cropped equally on both
  // sides. A 400 by 200 picture gives max(0.24, 0.36) = 0.36, so about 267 by 200 of it is shown,
  // starting near x = 67.
  const double scale = std::max(box.width() / picture_.width(), box.height() / picture_.height());
  const QSizeF source(box.width() / scale, box.height() / scale);
  const QRectF crop(QPointF((picture_.width() - source.width()) / 2,
                            (picture_.height() - source.height()) / 2),
                    source);
  QPainterPath rounded;
  rounded.addRoundedRect(box, LP::kPictureRadius, LP::kPictureRadius);
  // Save and restore keep the rounded clip to the picture alone.
  painter.save();
  painter.setClipPath(rounded);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(box, picture_, crop);
  painter.restore();
}

void LinkPreviewCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void LinkPreviewCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Cleared before the position is checked, so the press fill also goes when the button is
  // released outside the card, which opens nothing.
  const bool wasPressed = pressed_;
  pressed_ = false;
  update();
  if (wasPressed && rect().contains(event->position().toPoint())) tap();
}

}  // namespace nolvex
