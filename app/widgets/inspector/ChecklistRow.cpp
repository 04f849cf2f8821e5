/*
 * Builds one row of the checklist from a copy of its step and shades it while hovered. The
 * constructor decides which controls exist from the step's parent, its checkpoint and canIndent,
 * so a changed step needs a new row. Clicks go out through the callbacks in ChecklistRowActions,
 * and nothing here alters the step. Hover goes the other way, from the row's enter and leave
 * events down to its small controls.
 */
#include "widgets/inspector/ChecklistRow.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/ChecklistStyle.h"

namespace nolvex {

namespace {

// The short dash that starts a sub-step.
class SubStepDash final : public QWidget {
 public:
  SubStepDash(QRgb color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(ChecklistStyle::kDashWidth, ChecklistStyle::kTickSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(QColor::fromRgba(color_), ChecklistStyle::kDashWidthPx, Qt::SolidLine, Qt::RoundCap));
    const double middle = height() / 2.0;
    // The line stops a pixel short of both edges to leave room for the round caps.
    painter.drawLine(QPointF(1, middle), QPointF(width() - 1, middle));
  }

 private:
  QRgb color_;
};

}  // namespace

ChecklistRow::ChecklistRow(Container& container, const ChecklistItem& step, bool canIndent,
                           ChecklistRowActions actions, QWidget* parent)
    : QWidget(parent), container_(container), step_(step) {
  setObjectName(QStringLiteral("ChecklistRow"));
  setAttribute(Qt::WA_Hover);
  setMinimumHeight(ChecklistStyle::kRowHeight);
  // Text, dash and chip colours are taken once, here; the hover shade and the small controls read
  // the theme when they paint.
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  const bool subStep = step.parentId.has_value();

  auto* layout = new QHBoxLayout(this);
  // Just the left margin grows for a sub-step, so the controls at the right end line up across
  // both levels.
  layout->setContentsMargins(
      ChecklistStyle::kRowPaddingH + (subStep ? ChecklistStyle::kSubStepIndent : 0), 0,
      ChecklistStyle::kRowPaddingH, 0);
  layout->setSpacing(ChecklistStyle::kRowSpacing);
  if (subStep) layout->addWidget(new SubStepDash(colors.textMuted, this));

  tick_ = new ChecklistTickBox(
      container, step.done, subStep ? ChecklistStyle::kSubStepTickSize : ChecklistStyle::kTickSize,
      this);
  connect(tick_, &QAbstractButton::clicked, this, [tick = actions.tick] {
    if (tick) tick();
  });
  layout->addWidget(tick_);

  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("ChecklistStepText"));
  // Keeps a step text such as "<b>x</b>" literal instead of letting the label detect it as rich
  // text.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setText(step.text);
  // The scaled size is rounded and held at 1 or more, since Qt refuses a pixel size of zero or
  // less. A base of 12 at scale 1.5 would give 18.
  QFont textFont = text_->font();
  // Step texts follow the page's text size, as the rest of the page content does.
  textFont.setPixelSize(
      std::max(1, qRound(ChecklistStyle::kTextPx * container.read(contentScaleProvider))));
  textFont.setStrikeOut(step.done);
  text_->setFont(textFont);
  // HexArgb writes the alpha as well, so a translucent theme colour keeps it in the style sheet.
  // The transparent background lets the row's hover shade show behind the text.
  text_->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;")
          .arg(QColor::fromRgba(step.done ? colors.textMuted : colors.text).name(QColor::HexArgb)));
  text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The text is the one item with stretch: it takes the spare width and pushes the controls to the
  // right edge.
  layout->addWidget(text_, 1);

  // One slot serves both cases: with a time set, the chip's click clears it; without one, the
  // clock's click asks for it. From this row, a set time is therefore cleared before another is
  // picked.
  if (step.targetAt) {
    checkpoint_ =
        MiniAction::chip(container, formatClock(*step.targetAt), colors.accent2,
                         QStringLiteral("Clear checkpoint"), actions.clearCheckpoint, this);
  } else {
    checkpoint_ =
        new MiniAction(container, QStringLiteral("schedule"),
                       QStringLiteral("Set a checkpoint time"), actions.pickCheckpoint, this);
  }
  checkpoint_->setObjectName(QStringLiteral("ChecklistCheckpoint"));
  layout->addWidget(checkpoint_);

  effort_ = new EffortBadge(container, step.effort, actions.nextEffort, this);
  layout->addWidget(effort_);

  // A sub-step can just move out, whatever canIndent says. A top-level step with nothing to go
  // under gets no button, and nesting_ stays null.
  if (subStep) {
    nesting_ = new MiniAction(container, QStringLiteral("format_indent_decrease"),
                              QStringLiteral("Move out"), actions.moveOut, this);
  } else if (canIndent) {
    nesting_ = new MiniAction(container, QStringLiteral("format_indent_increase"),
                              QStringLiteral("Make a sub-step"), actions.makeSubStep, this);
  }
  if (nesting_) {
    nesting_->setObjectName(QStringLiteral("ChecklistNesting"));
    layout->addWidget(nesting_);
  }

  delete_ = new MiniAction(container, QStringLiteral("close"), QStringLiteral("Delete step"),
                           actions.remove, this);
  delete_->setObjectName(QStringLiteral("ChecklistDelete"));
  layout->addWidget(delete_);
}

// Needs the controls the constructor made; nesting_ alone may be null. The early return spares
// repaints when the state is unchanged.
void ChecklistRow::setHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  checkpoint_->setStrong(hovered);
  effort_->setStrong(hovered);
  if (nesting_) nesting_->setStrong(hovered);
  delete_->setStrong(hovered);
  update();
}

void ChecklistRow::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QWidget::enterEvent(event);
}

// Qt sends no leave event to the row when the pointer moves onto one of its children, so the shade
// holds while a button in the row is used.
void ChecklistRow::leaveEvent(QEvent* event) {
  setHovered(false);
  QWidget::leaveEvent(event);
}

// Children paint after their parent, so the shade lies beneath the text and the controls.
void ChecklistRow::paintEvent(QPaintEvent*) {
  if (!hovered_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(container_.read(themeColorsProvider).state().text,
                              ChecklistStyle::kRowHoverAlpha));
  painter.drawRoundedRect(QRectF(rect()), ChecklistStyle::kRowRadius, ChecklistStyle::kRowRadius);
}

}  // namespace nolvex
