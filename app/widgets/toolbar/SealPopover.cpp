/*
 * Shows the lock button of a task row and the popover behind it, which has two forms chosen once,
 * when it is built. Without a stored code hash it offers delay chips and a pad that sets a seal;
 * with one it shows a running status line and a pad that takes the seal off. Both pads hand their
 * code to the task field store, stay in the working state until the answer comes back, and close
 * the popover on success. The popover works on its own copy of the task, so later changes to the
 * row do not reach it.
 */
#include "widgets/toolbar/SealPopover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/SealCodes.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/timeline/TimelineClock.h"
#include "theme/ThemeColors.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/common/icons/PopoverGlyph.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// Zero has to be tested first, since it also divides by 60 and would read "0h". 60 gives "1h",
// while 90 is no whole hour and gives "90m".
QString delayChipLabel(int minutes) {
  if (minutes == 0) return QStringLiteral("Now");
  if (minutes % 60 == 0) return QString::number(minutes / 60) + QStringLiteral("h");
  return QString::number(minutes) + QStringLiteral("m");
}

}  // namespace

// The sealed test comes before the delay, because a seal already in force makes the delay
// meaningless. A missing or negative delay reads like 0; 1 gives "Seals 1 minute after" and 15
// gives "Seals 15 minutes after".
QString sealStatusLine(const TaskBlock& task, const QDateTime& now) {
  if (TaskBlockX::isSealedAt(task, now)) return QStringLiteral("Sealed now");
  const int minutes = task.sealDelayMinutes.value_or(0);
  if (minutes <= 0) return QStringLiteral("Will seal as soon as this task is marked done");
  return QStringLiteral("Seals %1 minute%2 after this task is marked done")
      .arg(minutes)
      .arg(minutes == 1 ? QString() : QStringLiteral("s"));
}

// The chips are built in this order and chooseDelay matches them by position, so list and chips
// must stay in step.
const QList<int>& SealPopover::delayChoices() {
  static const QList<int> choices = {0, 5, 15, 60};
  return choices;
}

// The form is fixed by whether a code hash is present, not by whether the seal is in force yet: a
// task still inside its delay already gets the removal form. The chips exist only in the setting
// form and the status label only in the sealed one, so shared methods must cope with either
// missing.
SealPopover::SealPopover(Container& container, const TaskBlock& task, QWidget* parent)
    : QWidget(parent), container_(container), task_(task), sealed_(task.sealCodeHash.has_value()) {
  setObjectName(QStringLiteral("SealPopover"));
  setFixedWidth(ToolbarStyle::kSealPopoverWidth);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kSealPopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(ToolbarStyle::kWeekdayChipGap + 2);

  if (!sealed_) {
    column->addWidget(popoverCaption(container, QStringLiteral("SEAL THIS TASK"), this));
    column->addWidget(popoverBody(
        QStringLiteral("Hides this task behind the emoji code you tap below, once it's done. A "
                       "privacy screen, not encryption — the data itself isn't encrypted, only "
                       "hidden from view in the app."),
        colors.textSecondary, ToolbarStyle::kPopoverBodyPx, this));
    column->addWidget(
        popoverBody(QStringLiteral("Seal after"), colors.text, ToolbarStyle::kPopoverBodyPx, this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(ToolbarStyle::kWeekdayChipGap);
    for (int minutes : delayChoices()) {
      auto* chip = new DelayChip(
          container, delayChipLabel(minutes), [this, minutes] { chooseDelay(minutes); }, this);
      chip->setObjectName(QStringLiteral("DelayChip"));
      chips->addWidget(chip);
      chips_ << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);
    pad_ = new EmojiCodePad(
        container, QStringLiteral("Set code"), [this](const QString& code) { setCode(code); },
        this);
    column->addWidget(pad_);
    // Marks the "Now" chip, which can only be done once the chips exist; this is also the delay
    // used if none is tapped.
    chooseDelay(0);
  } else {
    auto* head = new QHBoxLayout;
    head->setSpacing(ToolbarStyle::kWeekdayChipGap);
    head->addWidget(
        new PopoverGlyph(QStringLiteral("lock"), ToolbarStyle::kSealLockPx, colors.accent, this));
    head->addWidget(popoverCaption(container, QStringLiteral("SEALED"), this));
    head->addStretch(1);
    column->addLayout(head);
    status_ = popoverBody(QString(), colors.text, ToolbarStyle::kPopoverBodyPx, this);
    status_->setObjectName(QStringLiteral("SealStatus"));
    column->addWidget(status_);
    column->addWidget(popoverBody(QStringLiteral("Enter the code to remove the seal"),
                                  colors.textSecondary, ToolbarStyle::kPopoverBodyPx, this));
    pad_ = new EmojiCodePad(
        container, QStringLiteral("Remove seal"),
        [this](const QString& code) { removeWithCode(code); }, this);
    column->addWidget(pad_);
    // The status line follows the planner's one-second clock.
    clockWatch_ =
        container.subscribe(timelineClockProvider, [this](const auto&) { refreshStatus(); });
    // A stream starts ticking once read.
    static_cast<void>(container.read(timelineClockProvider));
    // Fills the label, which was created empty, without waiting for the first tick.
    refreshStatus();
  }
  // Shared by both forms and hidden until showError has something to say.
  error_ = popoverBody(QString(), colors.danger, ToolbarStyle::kPopoverBodyPx, this);
  error_->setObjectName(QStringLiteral("SealError"));
  error_->hide();
  column->addWidget(error_);
  column->addStretch(1);
}

// Asks for the hidden flag and not for visibility, so the answer is right even while the popover
// itself is not on screen.
QString SealPopover::errorText() const {
  return error_->isHidden() ? QString() : error_->text();
}

QString SealPopover::statusText() const {
  return status_ ? status_->text() : QString();
}

// Runs on each clock tick, so the text is set only when it differs; most seconds leave the line as
// it was. The setting form has no label and returns at once.
void SealPopover::refreshStatus() {
  if (!status_) return;
  const QString line = sealStatusLine(task_, container_.read(clockProvider)->now());
  if (line != status_->text()) status_->setText(line);
}

void SealPopover::chooseDelay(int minutes) {
  delay_ = minutes;
  for (qsizetype i = 0; i < chips_.size(); ++i) {
    chips_[i]->setSelected(delayChoices()[i] == minutes);
  }
}

// The pad is set working before the store is called and released first thing in the answer, so it
// is freed on failure too. Only a successful write closes the popover.
void SealPopover::setCode(const QString& code) {
  pad_->setWorking(true);
  container_.read(taskRepositoryProvider)
      ->fields()
      .setSeal(task_.id, code, delay_, this, [this](const Status& written) {
        pad_->setWorking(false);
        if (!written) {
          printDiagnostic(QStringLiteral("could not set the seal"), written.error());
          return;
        }
        close();
      });
}

// Goes through three steps: the wait after wrong codes, the check of the code, and only then the
// clearing of the seal. A refusal at either of the first two ends in showError and leaves the seal
// in place.
void SealPopover::removeWithCode(const QString& code) {
  TaskFieldStore& fields = container_.read(taskRepositoryProvider)->fields();
  // While a wait after repeated wrong codes lasts, no try is made, and the popover says why, as
  // the sealed view does.
  if (fields.sealWaitSeconds(task_.id) > 0) return showError(SealCheck::waiting);
  pad_->setWorking(true);
  fields.checkSealCode(task_, code, this, [this](SealCheck check) {
    pad_->setWorking(false);
    if (check != SealCheck::right) return showError(check);
    // The repository is read again because the answer arrives later; the reference taken above is
    // not carried into the callback.
    const Status cleared = container_.read(taskRepositoryProvider)->fields().clearSeal(task_.id);
    if (!cleared) {
      printDiagnostic(QStringLiteral("could not remove the seal"), cleared.error());
      return;
    }
    close();
  });
}

// Callers pass only refusals: whatever is neither busy nor waiting is worded as a wrong code, so a
// right one must not get here. Busy is passed over and leaves the present text alone.
void SealPopover::showError(SealCheck check) {
  if (check == SealCheck::busy) return;
  error_->setText(check == SealCheck::waiting ? QStringLiteral("Too many tries — wait a moment")
                                              : QStringLiteral("That's not the code"));
  error_->show();
}

SealButton::SealButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("SealButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
  // Starts hidden and without an action until a row is bound.
  showTask(nullptr);
}

void SealButton::showTask(const TaskBlock* task) {
  // Only a completed task can be sealed; any other takes no room.
  const bool completed = task && TaskBlockX::blockState(*task) == BlockState::completed;
  setVisible(completed);
  // Setting fresh options also drops the earlier action, and with it the copy of the task shown
  // before.
  if (!completed) {
    button_->setOptions({.icon = QStringLiteral("lock_open")});
    return;
  }
  const bool hasSeal = task->sealCodeHash.has_value();
  Container& c = container_;
  // The action needs its own copy, since it runs long after the pointer was handed in.
  const TaskBlock row = *task;
  button_->setOptions(
      {.icon = hasSeal ? QStringLiteral("lock") : QStringLiteral("lock_open"),
       .tooltip =
           hasSeal
               ? QStringLiteral("Seal — an emoji code hides this task once its grace period passes")
               : QStringLiteral("Set a seal — hide this task behind an emoji code once it's done"),
       .onTap =
           [&c, this, row] {
             // Opening the popover starts the clock, whose tick may replace this very action:
             // nothing captured is used after that.
             Container& container = c;
             // The container and this button are moved to locals, and the popover gets a temporary
             // copy of the row, because its constructor reads the clock and may thereby destroy
             // the captures.
             SealButton* self = this;
             auto* popover = new SealPopover(container, TaskBlock(row));
             self->popover_ = popover;
             showAbovePopover(container, self->button_, popover, ToolbarStyle::kSealPopoverHeight);
           },
       .active = hasSeal});
}

}  // namespace nolvex
