/*
 * Builds the controls that change how often a task repeats, and sends each tap straight to the
 * habit store. No control keeps the task pointer: showTask reads the row, sets the label or icon,
 * and hands the buttons actions that carry their own copies of what they need. The value a step
 * writes is worked out while showing, not while tapping, so a control must be shown the changed
 * task before another tap can go one further. A null task is accepted throughout and leaves
 * nothing to tap.
 */
#include "widgets/toolbar/RepeatControls.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// Looked up at each tap instead of being kept, so an action only has to hold the container.
HabitStore& habitStoreForRepeat(Container& container) {
  return container.read(taskRepositoryProvider)->habits();
}

// A successful write says nothing here; a failed one is only printed, and the control keeps its
// present label.
void reportRepeatWrite(const char* phrase, const Status& status) {
  if (!status) printDiagnostic(QString::fromUtf8(phrase), status.error());
}

// Folds a missing or negative interval into 0, the value these controls read as no repeat: a
// stored -3 is shown as "Never".
int repeatIntervalOf(const TaskBlock& task) {
  return std::max(0, static_cast<int>(task.recurrenceIntervalDays.value_or(0)));
}

}  // namespace

// Only exactly 7 reads as "Weekly"; other multiples fall through to the count, so 14 gives "14
// days".
QString repeatLabel(int days) {
  if (days < 1) return QStringLiteral("Never");
  if (days == 1) return QStringLiteral("Daily");
  if (days == 7) return QStringLiteral("Weekly");
  return QString::number(days) + QStringLiteral(" days");
}

QString weeklyTargetLabel(int goal) {
  if (goal < 1) return QStringLiteral("no goal");
  return QString::number(goal) + QStringLiteral("× / wk");
}

StepLabel::StepLabel(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("StepLabel"));
  // Fixed both ways, so the layout gives the label its size hint; this is why setContent has to
  // announce a change of geometry.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Colours are read while painting, so a new theme needs a repaint but no new layout.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

QFont StepLabel::labelFont() const {
  QFont f = font();
  setLiftedPixelSize(f, ToolbarStyle::kStepLabelPx);
  f.setWeight(look_ == Look::muted ? QFont::Normal : QFont::Bold);
  return f;
}

// The early return spares the row a new layout when the same content is set again.
void StepLabel::setContent(const QString& text, Look look, bool faded) {
  if (text == text_ && look == look_ && faded == faded_) return;
  text_ = text;
  look_ = look;
  faded_ = faded;
  updateGeometry();
  update();
}

QSize StepLabel::sizeHint() const {
  // Measured in the bold of the accent look, so a step between looks never cuts the text.
  QFont bold = labelFont();
  bold.setWeight(QFont::Bold);
  const QFontMetrics metrics(bold);
  // The pad counts once for each side, plus one pixel: a text 40 wide asks for 41 and two pads.
  return {metrics.horizontalAdvance(text_) + 2 * ToolbarStyle::kStepLabelPadX + 1,
          metrics.height()};
}

void StepLabel::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Muted is the starting colour and the accents replace it; fading comes last, so it works on
  // whichever was picked.
  QRgb colour = colors.textMuted;
  if (look_ == Look::accent) colour = colors.accent;
  if (look_ == Look::accent2) colour = colors.accent2;
  QPainter painter(this);
  painter.setFont(labelFont());
  painter.setPen(faded_ ? withAlphaF(colour, ToolbarStyle::kStepLabelFadedAlpha)
                        : QColor::fromRgba(colour));
  // Takes off the same side pads that sizeHint adds; changing one without the other would cramp or
  // loosen the text.
  const QRect box =
      rect().adjusted(ToolbarStyle::kStepLabelPadX, 0, -ToolbarStyle::kStepLabelPadX, 0);
  painter.drawText(box, Qt::AlignCenter, text_);
}

LabelledStepper::LabelledStepper(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      minus_(new ToolIcon(container, {}, this)),
      label_(new StepLabel(container, this)),
      plus_(new ToolIcon(container, {}, this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(minus_, 0, Qt::AlignVCenter);
  row->addWidget(label_, 0, Qt::AlignVCenter);
  row->addWidget(plus_, 0, Qt::AlignVCenter);
}

// Replaces both actions on each call, so neither button keeps one made for the task shown before.
// An empty function marks the end of the range on that side.
void LabelledStepper::setParts(const QString& lessTip, std::function<void()> less,
                               const QString& moreTip, std::function<void()> more) {
  minus_->setOptions(
      {.icon = QStringLiteral("remove"), .tooltip = lessTip, .onTap = std::move(less)});
  plus_->setOptions({.icon = QStringLiteral("add"), .tooltip = moreTip, .onTap = std::move(more)});
}

RepeatStepper::RepeatStepper(Container& container, QWidget* parent)
    : LabelledStepper(container, parent) {
  setObjectName(QStringLiteral("RepeatStepper"));
  showTask(nullptr);
}

// Fewer days between repeats means more often, so minus lowers the interval. At 7 days minus
// writes 6 and plus writes 8; at 1 minus writes 0, which ends the repeat. At 0 there is no minus,
// and from kMaxDays upwards no plus.
void RepeatStepper::showTask(const TaskBlock* task) {
  const int days = task ? repeatIntervalOf(*task) : 0;
  // Reads through the task pointer at once, so it may be called only behind the null tests below;
  // the action it returns holds just the id and the finished value.
  const auto stepTo = [this, task](int next) -> std::function<void()> {
    const QString id = task->id;
    Container& c = container_;
    return [&c, id, next] {
      reportRepeatWrite("could not change the repeat",
                        habitStoreForRepeat(c).setRepeatEvery(id, next));
    };
  };
  setParts(QStringLiteral("Repeat more often"), task && days > 0 ? stepTo(days - 1) : nullptr,
           QStringLiteral("Repeat less often"),
           task && days < kMaxDays ? stepTo(days + 1) : nullptr);
  label()->setContent(repeatLabel(days),
                      days < 1 ? StepLabel::Look::muted : StepLabel::Look::accent, task == nullptr);
}

WeeklyTargetStepper::WeeklyTargetStepper(Container& container, QWidget* parent)
    : LabelledStepper(container, parent) {
  setObjectName(QStringLiteral("WeeklyTargetStepper"));
  showTask(nullptr);
}

void WeeklyTargetStepper::showTask(const TaskBlock* task) {
  // Hiding leaves the old actions on the buttons; they are replaced below before the control is
  // shown again.
  if (!task || repeatIntervalOf(*task) < 1) {
    hide();
    return;
  }
  // A missing or negative goal counts as 0. From 1, minus writes 0 and the label becomes "no
  // goal"; at kMaxGoal plus has no action.
  const int goal = std::max(0, static_cast<int>(task->weeklyTarget.value_or(0)));
  const QString id = task->id;
  const auto setTo = [this, id](int next) -> std::function<void()> {
    Container& c = container_;
    return [&c, id, next] {
      reportRepeatWrite("could not change the weekly goal",
                        habitStoreForRepeat(c).setWeeklyTarget(id, next));
    };
  };
  setParts(QStringLiteral("Fewer times a week"), goal >= 1 ? setTo(goal - 1) : nullptr,
           QStringLiteral("More times a week"), goal < kMaxGoal ? setTo(goal + 1) : nullptr);
  label()->setContent(weeklyTargetLabel(goal),
                      goal < 1 ? StepLabel::Look::muted : StepLabel::Look::accent2, false);
  show();
}

AdaptiveReviewButton::AdaptiveReviewButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("AdaptiveReviewButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
  showTask(nullptr);
}

// The presence of an adaptive interval, whatever its value, picks the form: with one the button
// opens the review, without one it turns spacing on.
void AdaptiveReviewButton::showTask(const TaskBlock* task) {
  Container& c = container_;
  const QString id = task ? task->id : QString();
  if (task && task->adaptiveIntervalDays) {
    // The action keeps a copy of the whole task for the review, but asks for the window only when
    // tapped.
    button_->setOptions(
        {.icon = QStringLiteral("event_repeat"),
         .tooltip = QStringLiteral("Review — grade how it went, and space the next one out"),
         .onTap = [&c, self = this,
                   reviewed = *task] { showAdaptiveReview(c, self->window(), reviewed); },
         .active = true});
    return;
  }
  ToolIconOptions off{.icon = QStringLiteral("history"),
                      .tooltip = QStringLiteral(
                          "Space this out — come back to it further apart each time it goes well")};
  if (task) {
    // Nothing is redrawn here after the write; the review form appears once showTask is given a
    // task that has the interval.
    off.onTap = [&c, id] {
      const auto written = habitStoreForRepeat(c).enableAdaptiveSpacing(id);
      if (!written)
        printDiagnostic(QStringLiteral("could not turn on adaptive spacing"), written.error());
    };
  }
  button_->setOptions(std::move(off));
}

}  // namespace nolvex
