#pragma once
// The adaptive review sheet: asks how a task with adaptive spacing went, and grades it (which
// completes it and schedules the next review) or turns its spacing off; a failure keeps the
// sheet open and says so.

#include <QWidget>

#include "data/tables/TaskBlocks.h"
#include "theme/TarpinColors.h"
#include "utils/dates/AdaptiveReview.h"

class QAbstractButton;

namespace nolvex {

class Container;

class AdaptiveReviewSheet final : public QWidget {
  Q_OBJECT

 public:
  AdaptiveReviewSheet(Container& container, TaskBlock task, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The task's trimmed title, or "Untitled task".
  QString shownTitle() const;
  QAbstractButton* gradeButton(AdaptiveGrade grade) const;
  QAbstractButton* turnOffButton() const { return turnOff_; }

  // Grades the task and closes the sheet once the next review is scheduled.
  void grade(AdaptiveGrade grade);
  // Clears the task's spacing and closes the sheet.
  void turnOffSpacing();

 private:
  void closeIfOpen();
  void reportFailure(const QString& sentence, const QString& phrase, const QString& error);

  Container& container_;
  TaskBlock task_;
  TarpinColors colors_;
  QAbstractButton* grades_[4] = {};
  QAbstractButton* turnOff_ = nullptr;
};

}  // namespace nolvex
