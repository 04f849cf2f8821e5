#pragma once
// The board workspace view: the user's own tasks as cards in side-by-side columns, grouped by
// day, priority, status, tag or a chosen field. A tap on a card selects that task alone.

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

#include "models/board/BoardColumns.h"

class QLabel;
class QScrollArea;
class QTimer;

namespace nolvex {

class Container;
class KanbanCardCache;
class KanbanChip;
class KanbanColumn;
class ScrollableToolbarRow;

class BoardView final : public QWidget {
  Q_OBJECT

 public:
  explicit BoardView(Container& container, QWidget* parent = nullptr);

  // The grouping chips, then the field chips while grouping by field.
  QList<KanbanChip*> chips() const { return chips_; }
  // The columns in board order; a column's widget is made when it comes near the view, or when
  // asked for here.
  int columnCount() const;
  KanbanColumn* columnAt(int index);
  // "1 task", "<n> tasks": all the user's tasks, whatever the columns hold.
  QString countText() const;
  // True while "Nothing to show yet." stands in for the columns.
  bool isEmptyShown() const;
  QScrollArea* body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void rebuildChips();
  void rebuildColumns();
  void revealEmphasisedColumn();
  void makeColumnsInView();
  // Where the column stands on the scrolling row.
  QRect columnRect(int index) const;
  void applySelection();
  void applyColors();
  void relayout();
  void chooseGrouping(int index);

  Container& container_;
  ScrollableToolbarRow* chipRow_;
  QLabel* count_;
  QScrollArea* body_;
  QLabel* empty_;
  QTimer* rebuildSoon_;
  // The cards of all columns, kept across rebuilds.
  std::shared_ptr<KanbanCardCache> cards_;
  QList<KanbanChip*> chips_;
  // The columns whose widgets are not made yet; a made one's entry is left empty.
  std::vector<BoardColumn> pending_;
  std::vector<bool> emphasised_;
  std::vector<KanbanColumn*> columnViews_;
  QDate today_;
  // Until the columns are first shown, and again after the user picks another grouping or
  // field: the columns start from the left, with the emphasised one (today, high priority,
  // active) brought into view.
  bool freshArrangement_ = true;
};

}  // namespace nolvex
