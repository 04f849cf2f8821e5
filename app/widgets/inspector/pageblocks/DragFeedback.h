#pragma once
// The chip that follows the pointer while a block is dragged: the kind's icon and label in a
// raised, accent-bordered box with a soft shadow.

#include <QPixmap>
#include <QWidget>

#include "models/page/PageBlockKind.h"

namespace nolvex {

class Container;

class DragFeedback final : public QWidget {
  Q_OBJECT

 public:
  DragFeedback(Container& container, PageBlockKind kind, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The chip drawn on a transparent pixmap at the screen's pixel ratio.
  QPixmap render(qreal pixelRatio);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  PageBlockKind kind_;
};

}  // namespace nolvex
