#pragma once
// A task's board inside its page: a small card with a live drawing of the board (or "Visual
// board" while it is empty) that opens the board full screen when tapped.

#include <QWidget>
#include <functional>
#include <memory>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"

namespace nolvex {

class BoardSurface;
class Container;

class TaskBoardRow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 150;
  static constexpr int kCardHeight = 96;

  // openable: false while the task is locked. remove: given only where the row stands among
  // the section chips.
  TaskBoardRow(Container& container, QString taskId, bool openable,
               std::function<void()> remove = {}, QWidget* parent = nullptr);
  ~TaskBoardRow() override;

  void setOpenable(bool openable);
  // The board rectangle the thumbnail shows: the frame's crop, else the cards' bounds grown by
  // 16 board units; none without cards.
  std::optional<QRectF> shownArea() const;
  // "Board · <n>" with cards, "Visual board" without.
  QString caption() const;
  // The board surface drawn scaled into the card; null without cards.
  const BoardSurface* surface() const { return surface_.get(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void rebuild();
  QRectF removeBox() const;
  void open();

  Container& container_;
  QString taskId_;
  bool openable_;
  std::function<void()> remove_;
  std::vector<BoardItem> items_;
  std::vector<BoardConnection> connections_;
  std::unique_ptr<BoardSurface> surface_;
};

}  // namespace nolvex
