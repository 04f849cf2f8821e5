/*
 * Draws and wires the checklist's small push controls, which are QAbstractButton subclasses that
 * paint themselves. Theme colours are read from the container for each paint, while a chip keeps
 * the colour it was made with. The tick box and the effort badge show the value they were built
 * with and have no setter for it, so a new value needs a new widget. Clicks run a callback handed
 * over at construction, except that the tick box leaves its click signal to its owner and
 * SnippetIconButton runs whatever setState stored last.
 */
#include "widgets/inspector/ChecklistParts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/ChecklistStyle.h"

namespace nolvex {

namespace {

// Callers use the reference within one call and do not store it, so no control holds on to an
// earlier palette.
const TarpinColors& checklistColors(Container& container) {
  return container.read(themeColorsProvider).state();
}

// Works on a copy, so the family and other traits of the base font stay. The size is set in pixels
// because the controls around the text are measured in pixels too.
QFont checklistPixelFont(const QFont& base, int px, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(px);
  font.setWeight(weight);
  return font;
}

}  // namespace

// The button is not checkable, so a click leaves done_ as it is and the owner has to act on the
// signal. The accessible name tells what the click will do, not the present state.
ChecklistTickBox::ChecklistTickBox(Container& container, bool done, int size, QWidget* parent)
    : QAbstractButton(parent), container_(container), done_(done), size_(size) {
  setObjectName(QStringLiteral("ChecklistTick"));
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the box but a mouse click does not focus it, so ticking a step with the mouse
  // leaves the keyboard focus where it was.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(done ? QStringLiteral("Untick step") : QStringLiteral("Tick step"));
  setFixedSize(size_, size_);
}

QRgb ChecklistTickBox::checkColorOn(QRgb accent) {
  // The comparison is strict: an accent exactly at the limit counts as dark and gets the light
  // check mark.
  return relativeLuminance(accent) > ChecklistStyle::kCheckLuminanceLimit
             ? ChecklistStyle::kCheckOnLightAccent
             : ChecklistStyle::kCheckOnDarkAccent;
}

QSize ChecklistTickBox::sizeHint() const {
  return {size_, size_};
}

void ChecklistTickBox::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = checklistColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset keeps the border and its smoothed edge inside the widget: a size of 18 leaves a box
  // of 16, from 1 to 17.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (!done_) {
    painter.setPen(QPen(QColor::fromRgba(colors.border), ChecklistStyle::kTickBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, ChecklistStyle::kTickRadius, ChecklistStyle::kTickRadius);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors.accent));
  painter.drawRoundedRect(box, ChecklistStyle::kTickRadius, ChecklistStyle::kTickRadius);
  // The points are shares of the box, so the mark scales with both tick sizes. For a box of 16
  // starting at 1, the stroke runs from (4.84, 9.32) down to (7.88, 12.2) and up to (13.32, 6.12).
  QPainterPath check;
  check.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
  check.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
  check.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.32);
  // The stroke grows with the box but never gets thinner than the border: a size of 18 asks for 18
  // / 9 = 2 pixels, and a small box falls back to kTickBorderWidth.
  QPen pen(QColor::fromRgba(checkColorOn(colors.accent)),
           std::max(ChecklistStyle::kTickBorderWidth, size_ / 9.0));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(check);
}

MiniAction::MiniAction(Container& container, const QString& glyph, const QString& tooltip,
                       std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), container_(container), glyph_(glyph) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  Tooltips::setWait(this, ChecklistStyle::kTooltipWaitMs);
  // An empty action is allowed: the button stays enabled and the click does nothing.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

// Goes through the normal constructor with an empty glyph and then sets chip_, so icon and chip
// share the click wiring. sizeHint and paintEvent branch on chip_ and do not use the glyph for a
// chip.
MiniAction* MiniAction::chip(Container& container, const QString& text, QRgb color,
                             const QString& tooltip, std::function<void()> action,
                             QWidget* parent) {
  auto* made = new MiniAction(container, QString(), tooltip, std::move(action), parent);
  made->chip_ = true;
  made->chipColor_ = color;
  made->setText(text);
  // The constructor named the button after its tooltip; without one, the chip would have no name
  // for a screen reader.
  if (tooltip.isEmpty()) made->setAccessibleName(text);
  // The font is set on the widget itself because sizeHint measures with font() and paintEvent
  // draws with it; the two must agree or the text would not fit the chip.
  made->setFont(checklistPixelFont(made->font(), ChecklistStyle::kChipPx, QFont::DemiBold));
  return made;
}

void MiniAction::setStrong(bool strong) {
  if (strong_ == strong) return;
  strong_ = strong;
  update();
}

QSize MiniAction::sizeHint() const {
  if (!chip_) return {ChecklistStyle::kMiniActionSize, ChecklistStyle::kMiniActionSize};
  return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * ChecklistStyle::kChipPaddingH,
          ChecklistStyle::kChipHeight};
}

void MiniAction::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = checklistColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (chip_) {
    // A radius of half the height gives round ends: a chip 20 pixels high has a box of 19 and a
    // radius of 9.5. The fill depends on the pointer being over the chip itself; strong_ plays no
    // part here.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(chipColor_, underMouse() ? ChecklistStyle::kChipHoverAlpha
                                                         : ChecklistStyle::kChipFillAlpha));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(QColor::fromRgba(chipColor_));
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
    return;
  }
  // Row hover arrives through strong_, while the pointer over the icon and keyboard focus count on
  // their own, so an icon reached with Tab stands out in a row that is not hovered.
  const bool strong = strong_ || underMouse() || hasFocus();
  const QColor color = strong ? QColor::fromRgba(colors.textSecondary)
                              : withAlphaF(colors.textMuted, ChecklistStyle::kIdleIconAlpha);
  ThemedIcon::paintGlyph(painter, QRectF(rect()), glyph_, ChecklistStyle::kMiniIconPx, color);
}

EffortBadge::EffortBadge(Container& container, TaskEffort effort, std::function<void()> next,
                         QWidget* parent)
    : QAbstractButton(parent), container_(container), effort_(effort) {
  setObjectName(QStringLiteral("EffortBadge"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setText(letterFor(effort));
  setToolTip(tooltipFor(effort));
  setAccessibleName(tooltipFor(effort));
  Tooltips::setWait(this, ChecklistStyle::kTooltipWaitMs);
  setFont(checklistPixelFont(font(), ChecklistStyle::kEffortPx, QFont::Bold));
  setFixedSize(ChecklistStyle::kEffortSize, ChecklistStyle::kEffortSize);
  // The click does not touch effort_; choosing and storing the next effort is left to the
  // callback.
  connect(this, &QAbstractButton::clicked, this, [next = std::move(next)] {
    if (next) next();
  });
}

QString EffortBadge::letterFor(TaskEffort effort) {
  switch (effort) {
    case TaskEffort::none:
      return QString();
    case TaskEffort::low:
      return QStringLiteral("L");
    case TaskEffort::medium:
      return QStringLiteral("M");
    case TaskEffort::high:
      return QStringLiteral("H");
  }
  // Reached just for a value outside the enumerators. With no default case, a compiler can warn
  // when a new effort is missing from the switch.
  return QString();
}

QString EffortBadge::tooltipFor(TaskEffort effort) {
  switch (effort) {
    case TaskEffort::none:
      return QStringLiteral("Tag effort");
    case TaskEffort::low:
      return QStringLiteral("Low effort");
    case TaskEffort::medium:
      return QStringLiteral("Medium effort");
    case TaskEffort::high:
      return QStringLiteral("High effort");
  }
  return QStringLiteral("Tag effort");
}

// Gives the ring colour for no effort, and both the letter and its faint fill for a set one.
QRgb EffortBadge::color() const {
  const TarpinColors& colors = checklistColors(container_);
  switch (effort_) {
    case TaskEffort::none:
      return colors.textMuted;
    case TaskEffort::low:
      return colors.success;
    case TaskEffort::medium:
      return colors.accent2;
    case TaskEffort::high:
      return colors.danger;
  }
  return colors.textMuted;
}

void EffortBadge::setStrong(bool strong) {
  if (strong_ == strong) return;
  strong_ = strong;
  update();
}

QSize EffortBadge::sizeHint() const {
  return {ChecklistStyle::kEffortSize, ChecklistStyle::kEffortSize};
}

void EffortBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QRgb own = color();
  // No effort draws a bare ring, faint until the row, the pointer or the focus makes it strong. A
  // set effort looks the same in either state.
  if (effort_ == TaskEffort::none) {
    const bool strong = strong_ || underMouse() || hasFocus();
    painter.setPen(QPen(withAlphaF(own, strong ? 1.0 : ChecklistStyle::kIdleIconAlpha),
                        ChecklistStyle::kEffortRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(own, ChecklistStyle::kEffortFillAlpha));
  painter.drawEllipse(circle);
  painter.setPen(QColor::fromRgba(own));
  painter.setFont(font());
  painter.drawText(circle, Qt::AlignCenter, text());
}

SnippetIconButton::SnippetIconButton(Container& container, const QString& glyph,
                                     const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), container_(container), glyph_(glyph) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  Tooltips::setWait(this, ChecklistStyle::kTooltipWaitMs);
  setFixedSize(ChecklistStyle::kSnippetButtonSize, ChecklistStyle::kSnippetButtonSize);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // A copy: the action may replace this button's state.
    if (const std::function<void()> action = action_) action();
  });
}

// Whether action_ is empty decides everything at once: the enabled state, works(), the dimmed
// colour and the hover disc. Change it through here so that they stay in step.
void SnippetIconButton::setState(bool active, std::function<void()> action) {
  active_ = active;
  action_ = std::move(action);
  // A disabled button emits no click, so an empty action is not reached from the mouse or the
  // keyboard.
  setEnabled(static_cast<bool>(action_));
  update();
}

QRgb SnippetIconButton::color() const {
  const TarpinColors& colors = checklistColors(container_);
  // Active is tested first, so a button whose mode is open shows the accent even without an
  // action.
  if (active_) return colors.accent2;
  // rgba() carries the reduced alpha into the QRgb, and paintEvent restores it with fromRgba; a
  // plain QColor(QRgb) would drop it and lose the dimming.
  if (!action_) return withAlphaF(colors.textMuted, ChecklistStyle::kDimmedAlpha).rgba();
  return colors.textMuted;
}

QSize SnippetIconButton::sizeHint() const {
  return {ChecklistStyle::kSnippetButtonSize, ChecklistStyle::kSnippetButtonSize};
}

void SnippetIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (action_ && (underMouse() || hasFocus())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        withAlphaF(checklistColors(container_).textMuted, ChecklistStyle::kButtonHoverAlpha));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  ThemedIcon::paintGlyph(painter, QRectF(rect()), glyph_, ChecklistStyle::kSnippetIconPx,
                         QColor::fromRgba(color()));
}

}  // namespace nolvex
