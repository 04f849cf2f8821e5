#pragma once
// The month workspace view: the shown month's name with its navigation buttons, the weekday row
// and the grid of days with their task counts; a tap on a day goes to it on the timeline.

#include <QDate>
#include <QWidget>

#include "core/cells/Subscription.h"

class QLabel;
class QScrollArea;

namespace nolvex {

class Container;
class MonthGridView;
class MonthNavButton;
class MonthWeekdayRow;

class MonthView final : public QWidget {
  Q_OBJECT

 public:
  // Below this height the whole view scrolls as one column; from it on only the grid scrolls.
  static constexpr int kOwnScrollHeight = 260;

  explicit MonthView(Container& container, QWidget* parent = nullptr);

  MonthGridView* grid() const { return grid_; }
  QString monthTitle() const;
  MonthNavButton* todayButton() const { return today_; }
  MonthNavButton* previousButton() const { return previous_; }
  MonthNavButton* nextButton() const { return next_; }
  // True while the grid scrolls by itself under a fixed header.
  bool gridScrollsAlone() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void relayout();
  void applyColors();
  void showMonth(const QDate& month);
  // Listens to the tasks of that month alone, letting go of the month listened to before.
  void watchMonthTasks(const QDate& month);
  double textScale() const;

  Container& container_;
  QScrollArea* outer_;
  QWidget* page_;
  QLabel* title_;
  MonthNavButton* today_;
  MonthNavButton* previous_;
  MonthNavButton* next_;
  MonthWeekdayRow* weekdays_;
  QScrollArea* gridScroll_;
  MonthGridView* grid_;
  QDate todayDate_;
  QDate watchedMonth_;
  Subscription monthTasks_;
};

}  // namespace nolvex
