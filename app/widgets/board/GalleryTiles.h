#pragma once
// The gallery's grid of task tiles, painted: only the rows in view are drawn, so thousands of
// tasks scroll as lightly as a few; a tap hands the tile's task id to the owner.

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/board/GalleryGrid.h"
#include "theme/TarpinColors.h"
#include "widgets/common/TapTracker.h"

class QVariantAnimation;

namespace nolvex {

class Container;
class SelectionState;

class GalleryTiles final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  using TileTapped = std::function<void(const QString& taskId)>;

  GalleryTiles(Container& container, TileTapped onTap, QWidget* parent = nullptr);
  ~GalleryTiles() override;

  // The tasks in gallery order.
  void setTasks(std::vector<TaskBlock> tasks);
  void setSelection(const SelectionState& selection);
  void setColors(const TarpinColors& colors);

  const std::vector<TaskBlock>& tasks() const { return tasks_; }
  const GalleryGrid& grid() const { return grid_; }
  // The tile of the index in viewport coordinates (after scrolling).
  QRectF tileInView(int index) const;
  // Scrolls to the content offset (clamped).
  void scrollTo(int offset);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void relayout();
  std::optional<int> indexAt(QPointF viewportPoint) const;
  void setHovered(std::optional<int> index);
  void startInk(int index);
  const QString& titleLinesFor(int index);

  Container& container_;
  TileTapped onTap_;
  std::vector<TaskBlock> tasks_;
  // The wrapped and cut title of each tile, made when it is first drawn at this width and in
  // this state of the small-text lift.
  std::vector<std::optional<QString>> titleLines_;
  bool titleLinesLifted_ = false;
  QSet<QString> selected_;
  TarpinColors colors_;
  GalleryGrid grid_;
  std::optional<int> hovered_;
  TapTracker<int> taps_;
  std::optional<int> inked_;
  double ink_ = 0;
  QPointer<QVariantAnimation> inkFade_;
};

}  // namespace nolvex
