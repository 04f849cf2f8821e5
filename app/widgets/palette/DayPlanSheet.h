#pragma once
// The day plan sheet: what did not happen yesterday, what is on today and what waits in the
// tray, rebuilt from the day's tasks and the clock on every change; rows act through the
// repository and keep the sheet open, a row of today opens its task on the timeline.

#include <QDate>
#include <QWidget>

#include "core/cells/Subscription.h"
#include "models/palette/DayPlan.h"
#include "theme/TarpinColors.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class Container;
class SheetLine;

class DayPlanSheet final : public QWidget {
  Q_OBJECT

 public:
  explicit DayPlanSheet(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  const DayPlan& plan() const { return plan_; }
  QString title() const;
  QString headline() const;
  // "<duration> booked", or "" when nothing is booked.
  QString booked() const;

  // The row actions: a copy of a leftover placed from now, a leftover cancelled, a tray task
  // scheduled at the next half hour; each new task becomes the only selection.
  void bringToToday(const QString& id);
  void letGo(const QString& id);
  void schedule(const QString& id);
  // Selects the task, centres the timeline on its start and closes the sheet.
  void openOnTimeline(const TaskBlock& task);

 private:
  void rebuild();
  // Follows the tasks of that local day (and the tray) from now on.
  void watchDay(const QDate& day);
  void fillBody();
  // One short sentence in the window's snack bar and the diagnostic line; the sheet stays open.
  void reportFailure(const QString& sentence, const QString& phrase, const QString& error);

  Container& container_;
  TarpinColors colors_;
  DayPlan plan_;
  QDate watchedDay_;
  Subscription dayTasks_;
  SheetLine* title_;
  SheetLine* headline_;
  QLabel* booked_;
  QWidget* rows_;
  QVBoxLayout* rowsColumn_;
};

}  // namespace nolvex
