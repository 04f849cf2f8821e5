#pragma once
// One column of the kanban board: a rounded panel with its heading and its cards in a list that
// draws only the cards in view. From 140 px of height the heading stays and the cards scroll
// under it; below that the heading scrolls away with them.

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

#include "models/board/BoardColumns.h"
#include "theme/TarpinColors.h"
#include "widgets/board/KanbanColumnHeader.h"

class QListView;

namespace nolvex {

class KanbanCardCache;
class KanbanCardDelegate;
class KanbanCardModel;

class KanbanColumn final : public QWidget {
  Q_OBJECT

 public:
  using CardTapped = std::function<void(const QString& taskId)>;

  // Cards come from the given cache, shared by the board's columns; a column given none keeps
  // its own.
  KanbanColumn(BoardColumn column, CardTapped onTap, std::shared_ptr<KanbanCardCache> cards = {},
               QWidget* parent = nullptr);

  void setSelection(const QSet<QString>& selectedIds);
  void setColors(const TarpinColors& colors);

  const KanbanColumnHeading& heading() const;
  QListView* list() const { return list_; }
  KanbanCardModel* model() const { return model_; }
  bool headingScrollsAway() const;
  // The centre of the task's card in this widget's coordinates, when it is in view.
  std::optional<QPoint> cardCentre(const QString& taskId) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  void hoverAt(QPoint viewportPoint);

  CardTapped onTap_;
  KanbanCardModel* model_;
  KanbanCardDelegate* delegate_;
  QListView* list_;
  TarpinColors colors_;
};

}  // namespace nolvex
