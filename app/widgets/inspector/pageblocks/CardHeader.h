#pragma once
// The thin header of a block card: drag handle, kind icon and label, "NOT IN PDF" and the
// arrange hint. A tap selects the block; dragging it carries the block's id to a drop slot.

#include <QPoint>
#include <QWidget>
#include <functional>

#include "models/page/PageBlock.h"
#include "widgets/common/EasedValue.h"

namespace nolvex {

class Container;

class CardHeader final : public QWidget {
  Q_OBJECT

 public:
  static const QString kHint;
  static const QString kAccessibleHint;

  CardHeader(Container& container, std::function<void()> onSelect, QWidget* parent = nullptr);

  void setState(const PageBlock& block, bool selected, bool hovered);
  const PageBlock& block() const { return block_; }
  bool selected() const { return selected_; }
  // How visible the arrange hint is now, 0 … 1.
  double hintOpacity() const { return hint_.value(); }
  bool dragging() const { return dragging_; }
  // "<Kind> block", with ", hidden from the PDF" for a hidden block.
  QString accessibleLabel() const;
  QSize sizeHint() const override;

  // Drags the block from the grab point as a press and move past the drag distance would.
  void startDrag(QPoint grab);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Container& container_;
  std::function<void()> onSelect_;
  PageBlock block_;
  bool selected_ = false;
  bool hovered_ = false;
  bool dragging_ = false;
  std::optional<QPoint> pressedAt_;
  EasedValue hint_;
};

}  // namespace nolvex
