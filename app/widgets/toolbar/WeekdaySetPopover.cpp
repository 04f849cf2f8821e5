/*
 * Lets the user pick a set of weekdays and writes it as the repeat rule of one task.
 * WeekdaySetButton turns the task into a tap that holds the task's id and current days; the tap
 * opens a WeekdaySetPopover, which edits its own copy of the set and redraws its chips after each
 * change. Nothing is stored until "Set" or "Stop repeating" runs the commit callback, which writes
 * to the repository, and the popover then closes. Days are numbered 1 for Monday to 7 for Sunday
 * throughout.
 */
#include "widgets/toolbar/WeekdaySetPopover.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "models/schedule/WeekdaySetRule.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// Day d has its label at index d - 1.
const std::array<const char*, 7> kWeekdayChipLabels = {"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};

struct WeekdayPreset {
  const char* label;
  std::set<int> days;
};

// The order fixes the chip positions: refresh() pairs preset i with chips_[7 + i], so a preset may
// be added at the end or moved here without touching the constructor. The array is built on the
// first call and shared by later ones.
const std::array<WeekdayPreset, 3>& weekdayPresets() {
  static const std::array<WeekdayPreset, 3> presets = {{
      {"Every weekday", {1, 2, 3, 4, 5}},
      {"Weekends", {6, 7}},
      {"Every day", {1, 2, 3, 4, 5, 6, 7}},
  }};
  return presets;
}

QToolButton* weekdayTextButton(const QString& text, QRgb colour, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, QColor::fromRgba(colour));
  button->setPalette(palette);
  return button;
}

}  // namespace

RecurrenceChip::RecurrenceChip(Container& container, const QString& label,
                               std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("RecurrenceChip"));
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  QFont labelFont = font();
  labelFont.setPixelSize(ToolbarStyle::kChipTextPx);
  setFont(labelFont);
  setText(label);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  // A repaint is enough after a theme change, because paintEvent reads the colours afresh and the
  // size does not depend on them.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void RecurrenceChip::setSelected(bool selected) {
  // refresh() calls this on every chip after each change; returning early limits the repaints to
  // the chips that flipped.
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

// Measures with the font set in the constructor; the Fixed size policy then holds the chip to this
// size.
QSize RecurrenceChip::sizeHint() const {
  return {ToolbarStyle::kChipPadX * 2 + QFontMetrics(font()).horizontalAdvance(text()),
          ToolbarStyle::kChipHeight};
}

void RecurrenceChip::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1-pixel border inside the widget and on whole pixels. At a
  // width of 60 the box runs from 0.5 to 59.5, so the pen covers 0 to 60; without the inset its
  // outer half would be cut off.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(QColor::fromRgba(selected_ ? colors.accent : colors.border), 1));
  painter.setBrush(selected_ ? withAlphaF(colors.accent, ToolbarStyle::kChipFillAlpha)
                             : QColor(Qt::transparent));
  painter.drawRoundedRect(box, ToolbarStyle::kChipRadius, ToolbarStyle::kChipRadius);
  painter.setPen(QColor::fromRgba(selected_ ? colors.accent : colors.textSecondary));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

WeekdaySetPopover::WeekdaySetPopover(Container& container, std::set<int> start, bool hasRule,
                                     std::function<void(const std::set<int>&)> commit,
                                     QWidget* parent)
    : QWidget(parent), selected_(std::move(start)), commit_(std::move(commit)) {
  setObjectName(QStringLiteral("WeekdaySetPopover"));
  setFixedWidth(ToolbarStyle::kWeekdayPopoverWidth);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kWeekdayPopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(ToolbarStyle::kWeekdayChipGap * 2);

  auto* title = new QLabel(QStringLiteral("Repeat on these days"), this);
  title->setTextFormat(Qt::PlainText);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  title->setPalette(titlePalette);
  column->addWidget(title);

  auto* days = new QGridLayout;
  days->setSpacing(ToolbarStyle::kWeekdayChipGap);
  for (int day = 1; day <= 7; ++day) {
    auto* chip = new RecurrenceChip(
        container, QString::fromUtf8(kWeekdayChipLabels[day - 1]), [this, day] { toggle(day); },
        this);
    // Four chips to a row: day 4 (Thu) gives row 0, column 3, and day 5 (Fri) gives row 1, column
    // 0.
    days->addWidget(chip, (day - 1) / 4, (day - 1) % 4);
    chips_ << chip;
  }
  column->addLayout(days);

  auto* presets = new QHBoxLayout;
  presets->setSpacing(ToolbarStyle::kWeekdayChipGap);
  for (const WeekdayPreset& p : weekdayPresets()) {
    const std::set<int> presetDays = p.days;
    auto* chip = new RecurrenceChip(
        container, QString::fromUtf8(p.label), [this, presetDays] { preset(presetDays); }, this);
    presets->addWidget(chip);
    chips_ << chip;
  }
  presets->addStretch(1);
  column->addLayout(presets);
  column->addStretch(1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  if (hasRule) {
    // Made only for a task that has a rule; otherwise stop_ stays null and stopButton() returns
    // null.
    stop_ = weekdayTextButton(QStringLiteral("Stop repeating"), colors.danger, this);
    connect(stop_, &QAbstractButton::clicked, this, [this] { commitSet({}); });
    actions->addWidget(stop_);
  }
  set_ = weekdayTextButton(QStringLiteral("Set"), colors.accent, this);
  // selected_ is read at the click, not when the button is made. With no day chosen this commits
  // the empty set, just as "Stop repeating" does.
  connect(set_, &QAbstractButton::clicked, this, [this] { commitSet(selected_); });
  actions->addWidget(set_);
  column->addLayout(actions);
  // Comes last because it indexes chips_, which must already hold the seven days followed by the
  // presets.
  refresh();
}

void WeekdaySetPopover::toggle(int day) {
  // erase returns how many elements it removed, so 0 means the day was not chosen and has to be
  // added. From {1, 3}, day 3 leaves {1}, and a second tap brings {1, 3} back.
  if (!selected_.erase(day)) selected_.insert(day);
  refresh();
}

void WeekdaySetPopover::preset(std::set<int> days) {
  // Replaces the whole choice: "Weekends" after {1, 2} gives {6, 7}, not their union.
  selected_ = std::move(days);
  refresh();
}

void WeekdaySetPopover::commitSet(const std::set<int>& days) {
  // days may be the popover's own set, which closing discards: commit a copy.
  const std::set<int> chosen = days;
  if (commit_) commit_(chosen);
  // Content that closes itself closes its popover.
  close();
}

// Derives every chip's state from selected_, so toggle() and preset() need not track chips
// themselves. A preset lights only on an exact match: {1, 2, 3, 4, 5} lights "Every weekday",
// adding 6 turns it off with no preset lit, and adding 7 as well lights "Every day".
void WeekdaySetPopover::refresh() {
  for (int day = 1; day <= 7; ++day) chips_[day - 1]->setSelected(selected_.count(day) > 0);
  for (qsizetype i = 0; i < static_cast<qsizetype>(weekdayPresets().size()); ++i) {
    chips_[7 + i]->setSelected(selected_ == weekdayPresets()[static_cast<size_t>(i)].days);
  }
}

WeekdaySetButton::WeekdaySetButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("WeekdaySetButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
  showTask(nullptr);
}

// Replaces all of the button's options on each call, so nothing of the previous task remains. With
// a null task the options carry no tap, which is also the state the constructor starts in.
void WeekdaySetButton::showTask(const TaskBlock* task) {
  // A stored rule that does not parse counts as none.
  const std::optional<WeekdaySetRule> rule =
      task ? WeekdaySetRule::parse(task->recurrenceRule.value_or(QString())) : std::nullopt;
  ToolIconOptions options{.icon = QStringLiteral("date_range"),
                          .tooltip = rule ? QStringLiteral("Repeats on ") + rule->label()
                                          : QStringLiteral("Repeat on chosen days"),
                          .active = rule.has_value()};
  if (task) {
    // The tap keeps copies of the id and the days instead of the task pointer, so it does not need
    // the task to outlive this call.
    const QString id = task->id;
    const std::set<int> start = rule ? rule->selected : std::set<int>();
    const bool hasRule = rule.has_value();
    options.onTap = [this, id, start, hasRule] { pickDays(id, start, hasRule); };
  }
  button_->setOptions(std::move(options));
}

void WeekdaySetButton::pickDays(const QString& id, std::set<int> start, bool hasRule) {
  // A local reference lets the commit callback capture the container and the id without this, so
  // the write does not depend on the button still existing.
  Container& c = container_;
  auto* popover =
      new WeekdaySetPopover(c, std::move(start), hasRule, [&c, id](const std::set<int>& days) {
        std::optional<WeekdaySetRule> rule;
        // An empty set leaves rule without a value, which is how the repository is told to remove
        // the repeat.
        if (!days.empty()) rule = WeekdaySetRule{days};
        const Status written =
            c.read(taskRepositoryProvider)->habits().setWeekdaySetRecurrence(id, rule);
        // A failed write is only printed. The popover closes either way, since commitSet() gets no
        // result back.
        if (!written)
          printDiagnostic(QStringLiteral("could not change the weekday repeat"), written.error());
      });
  showAbovePopover(c, button_, popover, ToolbarStyle::kWeekdayPopoverHeight);
}

}  // namespace nolvex
