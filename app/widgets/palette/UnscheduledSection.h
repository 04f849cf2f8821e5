#pragma once
// The tray at the top of the files sheet: every unscheduled task with a button that puts it on
// the timeline; a row opens its task. It takes no space while the tray is empty.

#include <QWidget>

#include "data/TaskQueries.h"
#include "theme/TarpinColors.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;

class UnscheduledSection final : public QWidget {
  Q_OBJECT

 public:
  UnscheduledSection(Container& container, const TarpinColors& colors, QWidget* parent = nullptr);

  QString headerText() const;
  const TaskBlocks& tasks() const { return tasks_; }
  // Selects the task and closes the sheet.
  void open(const QString& id);
  // Puts the task on the timeline, selects it, centres on its new span and closes the sheet.
  void schedule(const QString& id);

 signals:
  // A short sentence for the sheet to show.
  void failed(const QString& sentence);

 private:
  void refill();

  Container& container_;
  TarpinColors colors_;
  TaskBlocks tasks_;
  QLabel* header_;
  QScrollArea* scroll_;
  QWidget* rows_;
  QVBoxLayout* column_;
};

}  // namespace nolvex
