/*
 * Draws the clickable choices of the appearance settings: font cards, text tiles and app icon
 * tiles. Each is a button that runs the action given to it on a click and leaves its selected
 * state to be set from outside through setSelected(). That call passes the state to a
 * SelectionFade, which runs a value between 0 and 1 and repaints its owner on frame ticks while it
 * moves. paintEvent reads the value of the moment and mixes the frame from it.
 */
#include "widgets/settings/AppearanceControls.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/shell/AppIconVariants.h"
#include "theme/AppFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/settings/AppearanceStyle.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {

namespace A = AppearanceStyle;

namespace {

// The frame of a choice: a subtle outline and no fill, easing to the accent outline and fill.
void paintChoiceFrame(QPainter& painter, const QRectF& box, double radius, double selected,
                      double fillAlpha, const TarpinColors& colors) {
  // The width grows from 1 to kSelectedBorder. Were that 2, a fade half way through would give
  // 1.5.
  const double border = 1 + (A::kSelectedBorder - 1) * selected;
  // A pen straddles its path, so the path moves in by half the width. Otherwise the outer half
  // would be cut off at the widget's edge.
  const QRectF frame = box.adjusted(border / 2, border / 2, -border / 2, -border / 2);
  const QColor subtle = withAlphaF(colors.border, A::kSubtleBorderAlpha);
  const QColor accent = QColor::fromRgba(colors.accent);
  QColor edge;
  // Alpha is mixed along with the colour channels, so the faint outline gains strength as it turns
  // to the accent.
  edge.setRgbF(subtle.redF() + (accent.redF() - subtle.redF()) * selected,
               subtle.greenF() + (accent.greenF() - subtle.greenF()) * selected,
               subtle.blueF() + (accent.blueF() - subtle.blueF()) * selected,
               subtle.alphaF() + (accent.alphaF() - subtle.alphaF()) * selected);
  painter.setPen(QPen(edge, border));
  painter.setBrush(withAlphaF(colors.accent, fillAlpha * selected));
  painter.drawRoundedRect(frame, radius, radius);
}

QFont fontOfFamily(const std::optional<QString>& family, int pixelSize, int weight) {
  QFont font;
  // Without a family the font keeps the application's default one.
  if (family) font.setFamily(*family);
  setLiftedPixelSize(font, pixelSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

// ---- SelectionFade ----

SelectionFade::SelectionFade(Container& container, QWidget& owner)
    : container_(container), ticker_(container.read(frameTickerProvider)) {
  QWidget* target = &owner;
  frames_ = ticker_->subscribe(
      [this, target](const FrameTick&) {
        // The repaint is asked for before the check, so the tick that finds the tween at rest
        // still gets the final value painted. Stopping first would save nothing and could leave
        // the last step undrawn.
        target->update();
        if (!tween_.movingAt(ticker_->now())) frames_.stop();
      },
      {}, &owner);
}

void SelectionFade::setSelected(bool selected) {
  const double target = selected ? 1 : 0;
  // Setting the same state again must not restart a fade that is under way.
  if (tween_.target() == target) return;
  const bool motion = container_.read(motionEnabledProvider);
  tween_.retarget(target, ticker_->now(),
                  motionSpan(motion, std::chrono::duration_cast<FrameTime>(A::kSelectionFade)),
                  QEasingCurve::OutCubic);
  // With no time to run, as when motion is off, the tween is already at its target and no ticks
  // are needed. The owner's own update() then shows the new state.
  if (tween_.movingAt(ticker_->now())) frames_.start();
}

// The value serves as a mixing factor and an alpha, both of which need the range 0 to 1, so it is
// held there.
double SelectionFade::value() const { return std::clamp(tween_.valueAt(ticker_->now()), 0.0, 1.0); }

// ---- FontChoice ----

FontChoice::FontChoice(Container& container, const AppFont& font, std::function<void()> action,
                       QWidget* parent)
    : QAbstractButton(parent),
      id_(font.id),
      label_(font.label),
      displayFamily_(font.displayFamily),
      bodyFamily_(font.family),
      colors_(settingsColors(container)),
      fade_(container, *this) {
  setText(font.label);
  setAccessibleName(font.label);
  setToolTip(font.description);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// The card's size is fixed, so new families need a repaint but no new layout.
void FontChoice::setFamilies(const QString& display, const std::optional<QString>& body) {
  if (display == displayFamily_ && body == bodyFamily_) return;
  displayFamily_ = display;
  bodyFamily_ = body;
  update();
}

void FontChoice::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  fade_.setSelected(selected);
  // Needed besides the fade, which asks for no repaint when it has no frames to run.
  update();
}

QSize FontChoice::sizeHint() const { return {A::kFontCardWidth, A::kFontCardHeight}; }

void FontChoice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintChoiceFrame(painter, rect(), A::kFontCardRadius, fade_.value(), A::kSelectedFillAlpha,
                   colors_);
  const QRectF inner = QRectF(rect()).adjusted(A::kFontCardPadding, A::kFontCardPadding,
                                               -A::kFontCardPadding, -A::kFontCardPadding);
  // The sample uses the display family and the caption the body family, so one card shows both
  // fonts of the choice.
  const QFont preview = fontOfFamily(displayFamily_, A::kFontCardPreviewSize, QFont::DemiBold);
  const QFont caption = fontOfFamily(bodyFamily_, A::kFontCardLabelSize, QFont::Normal);
  // The caption takes its own height at the bottom and the sample is centred in the rest: of 60
  // pixels inside, a caption of 14 leaves 46.
  const double captionHeight = QFontMetricsF(caption).height();
  painter.setPen(QColor::fromRgba(colors_.text));
  painter.setFont(preview);
  painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), inner.height() - captionHeight),
                   Qt::AlignCenter, QStringLiteral("Aa"));
  painter.setFont(caption);
  painter.setPen(QColor::fromRgba(colors_.textSecondary));
  painter.drawText(
      QRectF(inner.left(), inner.bottom() - captionHeight, inner.width(), captionHeight),
      Qt::AlignHCenter | Qt::AlignVCenter,
      QFontMetricsF(caption).elidedText(label_, Qt::ElideRight, inner.width()));
}

// ---- ChoiceTile ----

ChoiceTile::ChoiceTile(Container& container, const QString& text, QSize size,
                       double selectedFillAlpha, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent),
      size_(size),
      fillAlpha_(selectedFillAlpha),
      colors_(settingsColors(container)),
      fade_(container, *this) {
  setText(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(size);
  // The font until setTextFont() gives another.
  font_.setPixelSize(A::kRowSubtitleSize + 1);
  font_.setWeight(QFont::DemiBold);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void ChoiceTile::setTextFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  update();
}

void ChoiceTile::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  fade_.setSelected(selected);
  update();
}

void ChoiceTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintChoiceFrame(painter, rect(), A::kTileRadius, fade_.value(), fillAlpha_, colors_);
  // Lifted at painting and not when stored, so setTextFont() compares the caller's font with the
  // one it was given before.
  painter.setFont(liftedFont(font_));
  // The text changes colour at once, while the frame around it fades.
  painter.setPen(QColor::fromRgba(selected_ ? colors_.accent : colors_.text));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

// ---- AppIconTile ----

AppIconTile::AppIconTile(Container& container, const QString& id, const QString& name,
                         std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent),
      id_(id),
      picture_(appIconResource(id)),
      colors_(settingsColors(container)),
      fade_(container, *this) {
  setText(name);
  setAccessibleName(name);
  setToolTip(name);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
  // The picture is kept at twice its shown size for sharp drawing on dense screens. For a
  // kIconPictureSize of 48 it is scaled to 96 pixels, and the ratio of 2 makes it count as 48
  // again. Scaling here once spares paintEvent the work.
  const qreal ratio = 2;
  picture_ = picture_.scaled(QSize(A::kIconPictureSize, A::kIconPictureSize) * ratio,
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
  picture_.setDevicePixelRatio(ratio);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void AppIconTile::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  fade_.setSelected(selected);
  update();
}

QSize AppIconTile::sizeHint() const {
  // Room for the frame is kept even when unselected, so selecting shifts nothing. A picture of 48
  // with a border of 2 and padding of 3 gives 48 + 2 * 5 = 58, and paintEvent insets the picture
  // by the same 5.
  const int side = A::kIconPictureSize + 2 * (A::kIconFrameBorder + A::kIconFramePadding);
  return {side, side};
}

void AppIconTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double border = A::kIconFrameBorder;
  const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  // The picture's corner radius plus the distance out to the edge, so the two curves run alongside
  // each other.
  const double radius = A::kIconPictureRadius + A::kIconFramePadding + border;
  // Only the alpha follows the fade, so an unselected tile has no visible frame, unlike the cards
  // and text tiles with their faint outline.
  painter.setPen(QPen(withAlphaF(colors_.accent, fade_.value()), border));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(frame, radius, radius);
  const double inset = A::kIconFrameBorder + A::kIconFramePadding;
  const QRectF pictureBox(inset, inset, A::kIconPictureSize, A::kIconPictureSize);
  QPainterPath clip;
  clip.addRoundedRect(pictureBox, A::kIconPictureRadius, A::kIconPictureRadius);
  // Set after the frame is drawn, since the clip to the picture's rounded box would cut the frame
  // away.
  painter.setClipPath(clip);
  painter.drawImage(pictureBox, picture_);
}

}  // namespace nolvex
