#pragma once
// The chrome around one child of a group or toggle: an outlined box with a header that selects
// the child and drags it into or out of the group, over the child's own editor.

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace nolvex {

struct FrameChildInput {
  // The child's editor input: the child, the container's child change, the part builder, the
  // tree controls, the task and the page.
  BlockEditorInput editor;
  // Takes the width it is given; otherwise at most 320 where the parent leaves width free.
  bool grow = false;
};

// The header of a child: kind icon, label in capitals and "NOT IN PDF"; a tap selects, a drag
// carries the child's id.
class FrameChildHeader final : public QWidget {
  Q_OBJECT

 public:
  static const QString kAccessibleHint;

  FrameChildHeader(Container& container, QWidget* parent = nullptr);

  void setState(const PageBlock& block, const std::optional<BlockTreeControls>& controls);
  bool selected() const { return selected_; }
  bool dragging() const { return dragging_; }
  // "<Kind> block", with ", hidden from the PDF" for a hidden child.
  QString accessibleLabel() const;
  QSize sizeHint() const override;

  // Selects the child as a tap would; nothing without tree controls.
  void tap();
  // Drags the child from the grab point as a press and move past the drag distance would.
  void startDrag(QPoint grab);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Container& container_;
  PageBlock block_;
  std::optional<BlockTreeControls> controls_;
  bool selected_ = false;
  bool dragging_ = false;
  std::optional<QPoint> pressedAt_;
};

class FrameChild final : public QWidget {
  Q_OBJECT

 public:
  FrameChild(Container& container, FrameChildInput input, QWidget* parent = nullptr);

  void setInput(FrameChildInput input);
  const PageBlock& block() const { return input_.editor.block; }
  bool grow() const { return input_.grow; }
  bool selected() const;
  FrameChildHeader* header() const { return header_; }
  // The child's editor, or none when its kind draws nothing here.
  QWidget* editor() const { return editor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showState();

  Container& container_;
  FrameChildInput input_;
  QVBoxLayout* column_;
  FrameChildHeader* header_;
  QWidget* editor_ = nullptr;
  QGraphicsOpacityEffect* fade_;
};

}  // namespace nolvex
