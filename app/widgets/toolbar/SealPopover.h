#pragma once
// The seal of a completed task: the lock button of the task rows, and the popover that sets a
// seal behind an emoji code with a delay, or takes it off again with the code.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "core/cells/Subscription.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/SealCodes.h"
#include "widgets/toolbar/TaskBoundControl.h"
#include "widgets/toolbar/WeekdaySetPopover.h"

class QLabel;

namespace nolvex {

class Container;
class EmojiCodePad;
class ToolIcon;

// The delay chips look like the repeat chips: accent border, label and light fill while chosen.
using DelayChip = RecurrenceChip;

// The sealed form's status line for the task at the time: "Sealed now", "Will seal as soon as
// this task is marked done" for no delay, else "Seals N minute(s) after this task is marked done".
QString sealStatusLine(const TaskBlock& task, const QDateTime& now);

class SealPopover final : public QWidget {
  Q_OBJECT

 public:
  // The delay choices in minutes, in chip order: "Now", "5m", "15m", "1h".
  static const QList<int>& delayChoices();

  SealPopover(Container& container, const TaskBlock& task, QWidget* parent = nullptr);

  bool isSealedForm() const { return sealed_; }
  int chosenDelay() const { return delay_; }
  const QList<DelayChip*>& delayChips() const { return chips_; }
  EmojiCodePad* pad() const { return pad_; }
  // None until a code was refused; then why.
  QString errorText() const;
  QString statusText() const;
  // Reads the planner's clock again for the status line.
  void refreshStatus();

 private:
  void chooseDelay(int minutes);
  // Both work the code out off the window's thread; the pad shows it meanwhile.
  void setCode(const QString& code);
  void removeWithCode(const QString& code);
  void showError(SealCheck check);

  Container& container_;
  TaskBlock task_;
  bool sealed_;
  int delay_ = 0;
  QList<DelayChip*> chips_;
  EmojiCodePad* pad_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* error_ = nullptr;
  Subscription clockWatch_;
};

class SealButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit SealButton(Container& container, QWidget* parent = nullptr);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }
  // The popover opened last, while it is open.
  SealPopover* popover() const { return popover_; }

 private:
  Container& container_;
  ToolIcon* button_;
  QPointer<SealPopover> popover_;
};

}  // namespace nolvex
