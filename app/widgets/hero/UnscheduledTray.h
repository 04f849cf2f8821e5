#pragma once
// The dashboard's tray of tasks without a place on the timeline: a count, a button that adds
// another, and per row a button that puts the task on the timeline.

#include <QWidget>

#include "data/TaskQueries.h"
#include "theme/TarpinColors.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;
class HeroIconButton;

class UnscheduledTray final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 300;
  static constexpr int kRowsMaxHeight = 150;

  explicit UnscheduledTray(Container& container, QWidget* parent = nullptr);

  QString headerText() const;
  // The hint, shown only with an empty list.
  QLabel& hint() const { return *hint_; }
  QScrollArea& rows() const { return *scroll_; }
  HeroIconButton& addButton() const { return *add_; }
  // The titles of the rows, in order.
  QStringList rowTitles() const;
  // The "Put this on the timeline" button of the row of that task, or null.
  HeroIconButton* placeButton(const QString& id) const;

  void add();
  void place(const QString& id);

 private:
  void refresh();

  Container& container_;
  TarpinColors colors_;
  QLabel* header_;
  HeroIconButton* add_;
  QLabel* hint_;
  QScrollArea* scroll_;
  QWidget* rowsHost_;
  QVBoxLayout* rowsLayout_;
  TaskBlocks shown_;
};

}  // namespace nolvex
