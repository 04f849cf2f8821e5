/*
 * Paints a fixed-size card from the controller's current content and places up to two small
 * buttons on it. The constructor wires the tap, eye and remove actions; refresh sets the eye's
 * look from the hidden flag and asks for a repaint. Painting goes from back to front: toned
 * background, paper pattern, then an error text, a miniature with its count or an invitation, and
 * last the corner sign and outline. Nothing of the drawing is cached here, so a change shows only
 * after refresh.
 */
#include "widgets/common/PaintedButton.h"
#include "widgets/common/LiftedText.h"
#include "widgets/inspector/canvas/CollapsedCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/cells/Container.h"
#include "models/canvas/CanvasBounds.h"
#include "models/canvas/CanvasController.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasBackdropPainter.h"
#include "widgets/inspector/canvas/CanvasCardButton.h"
#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

constexpr double kCardButtonInset = 4;

QFont cardCaptionFont(QFont font, QFont::Weight weight = QFont::Medium) {
  setLiftedPixelSize(font, static_cast<int>(CanvasPaintStyle::kCardCaptionSize));
  font.setWeight(weight);
  return font;
}

}  // namespace

CollapsedCanvas::CollapsedCanvas(Container& container, CanvasController& canvas,
                                 std::function<void()> onTap, std::function<void()> onRemove,
                                 QWidget* parent)
    : QWidget(parent),
      container_(container),
      canvas_(canvas),
      onTap_(std::move(onTap)),
      eye_(new CanvasCardButton(container, this)) {
  setObjectName(QStringLiteral("CollapsedCanvas"));
  // The size is fixed first because the remove button below is placed from width().
  setFixedSize(sizeHint());
  // Without a tap action the card keeps the plain cursor and is not marked as a button, so it does
  // not look as if it opens.
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    markAsButton(*this, [this] { onTap_(); });
    setAccessibleName(QStringLiteral("Open drawing"));
  }
  const int inset = static_cast<int>(kCardButtonInset);
  const int button = static_cast<int>(CanvasPaintStyle::kCardButton);
  eye_->move(inset, inset);
  // The eye works on a locked page too: hiding from the PDF is not an edit of the drawing.
  connect(eye_, &QAbstractButton::clicked, this, [this] { canvas_.toggleHiddenFromPdf(); });
  // This test has to come before the std::move below, which hands the function over to the
  // connection.
  if (onRemove) {
    remove_ = new CanvasCardButton(container, this);
    // The button's right edge ends one inset (4) from the card's right edge, mirroring the eye on
    // the left.
    remove_->move(width() - inset - button, inset);
    remove_->setLook(QStringLiteral("close"),
                     container_.read(themeColorsProvider).state().textSecondary,
                     QStringLiteral("Remove from page"));
    connect(remove_, &QAbstractButton::clicked, this, std::move(onRemove));
  }
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  // Gives the eye its first look; until this call it has neither icon nor tooltip from here.
  refresh();
}

QSize CollapsedCanvas::sizeHint() const {
  return QSize(static_cast<int>(CanvasPaintStyle::kCardWidth),
               static_cast<int>(CanvasPaintStyle::kCardHeight));
}

QString CollapsedCanvas::countLabel(const CanvasContent& content) {
  // Three strokes, one text and two images give "Canvas · 6".
  const qsizetype count = content.strokes.size() + content.texts.size() + content.images.size() +
                          content.videos.size() + content.audios.size();
  return QStringLiteral("Canvas · %1").arg(count);
}

void CollapsedCanvas::refresh() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // The icon shows the present state, while the tooltip names what a click will do.
  if (canvas_.content().frame.hidden) {
    eye_->setLook(QStringLiteral("visibility_off"), colors.accent2, QStringLiteral("Show in PDF"));
  } else {
    eye_->setLook(QStringLiteral("visibility"), colors.textSecondary,
                  QStringLiteral("Hide from PDF"));
  }
  update();
}

void CollapsedCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the card cancels the tap. The onTap_ test is needed because calling an
  // empty std::function throws.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
}

void CollapsedCanvas::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const CanvasContent& content = canvas_.content();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(card, CanvasPaintStyle::kCardRadius, CanvasPaintStyle::kCardRadius);
  // The drawing's own background wins over the theme's; either is then mixed towards the raised
  // colour by kCardTone.
  const QRgb background = content.backgroundColor.value_or(colors.background);
  painter.fillPath(
      shape, QColor::fromRgba(lerpRgb(background, colors.raised, CanvasPaintStyle::kCardTone)));
  painter.save();
  // Clips the paper pattern and everything up to the matching restore to the rounded corners.
  painter.setClipPath(shape);
  CanvasBackdrop{QPointF(), CanvasPaintStyle::kCardPaperZoom,
                 withAlphaF(colors.textMuted, CanvasPaintStyle::kCardDotOpacity),
                 content.paper == CanvasPaper::ruled,
                 withAlphaF(colors.border, CanvasPaintStyle::kCardRuleOpacity)}
      .paint(painter, QSizeF(size()));

  // The side margin is used on the left, top and right; the larger share below is left free for
  // the count caption.
  const QRectF box(
      CanvasPaintStyle::kCardMarginSide, CanvasPaintStyle::kCardMarginSide,
      width() - 2 * CanvasPaintStyle::kCardMarginSide,
      height() - CanvasPaintStyle::kCardMarginSide - CanvasPaintStyle::kCardMarginBottom);
  // Tested before the content, so an unreadable drawing shows the error rather than the invitation
  // of an empty one.
  if (!canvas_.isReadable()) {
    painter.setFont(cardCaptionFont(font()));
    painter.setPen(QColor::fromRgba(colors.danger));
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("This drawing could not be read"));
  } else if (content.hasContent()) {
    const QRectF bounds = previewRectFor(content);
    // A drawing of only videos, audio clips or artboards has nothing to bound: no miniature.
    if (!bounds.isEmpty()) {
      // The smaller ratio keeps the proportions and fits both sides: bounds of 400 x 100 in a box
      // of 200 x 100 give min(0.5, 1) = 0.5, a miniature of 200 x 50. Bounds smaller than the box
      // are enlarged. The isEmpty test above also rules out a division by zero.
      const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
      painter.save();
      // Intersecting keeps the rounded clip in force while adding the box.
      painter.setClipRect(box, Qt::IntersectClip);
      // Moves before scaling, so the offset is in card pixels; in the example above it leaves 25
      // free above and below the miniature.
      painter.translate(box.center().x() - bounds.width() * scale / 2,
                        box.center().y() - bounds.height() * scale / 2);
      painter.scale(scale, scale);
      miniature_.paint(painter, content, bounds, colors);
      painter.restore();
    }
    // Drawn after the inner restore, so the caption is not scaled with the miniature.
    painter.setFont(cardCaptionFont(font()));
    painter.setPen(QColor::fromRgba(colors.textSecondary));
    painter.drawText(
        QRectF(CanvasPaintStyle::kCardMarginSide, height() - CanvasPaintStyle::kCardMarginBottom,
               width(), CanvasPaintStyle::kCardMarginBottom - 2),
        Qt::AlignLeft | Qt::AlignVCenter, countLabel(content));
  } else {
    // The rectangle spans the full width so that the glyph is centred sideways; starting 22 above
    // the middle leaves room for the caption under it.
    const QRectF icon(0, height() / 2 - 22, width(), CanvasPaintStyle::kCardEmptyIcon);
    ThemedIcon::paintGlyph(painter, icon, QStringLiteral("gesture"),
                           CanvasPaintStyle::kCardEmptyIcon, QColor::fromRgba(colors.textMuted));
    painter.setFont(cardCaptionFont(font()));
    painter.setPen(QColor::fromRgba(colors.textSecondary));
    painter.drawText(QRectF(0, icon.bottom() + 4, width(), 16), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Sketch canvas"));
  }
  // The open-in-full sign: a sign only, the card itself opens.
  const double sign = CanvasPaintStyle::kCardButton;
  ThemedIcon::paintGlyph(
      painter,
      QRectF(width() - kCardButtonInset - sign, height() - kCardButtonInset - sign, sign, sign),
      QStringLiteral("open_in_full"), CanvasPaintStyle::kCardIcon,
      QColor::fromRgba(colors.textMuted));
  // Drops the rounded clip before the outline, whose outer half would otherwise be cut away.
  painter.restore();
  painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

}  // namespace nolvex
