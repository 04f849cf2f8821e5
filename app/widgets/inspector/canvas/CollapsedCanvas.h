#pragma once
// The drawing of a page as a small card in the inspector: its paper, a miniature and the count,
// or a sketch invitation; the hide-from-PDF eye, the open-in-full sign and the remove button.

#include <QWidget>
#include <functional>

#include "widgets/inspector/canvas/CanvasSurface.h"

namespace nolvex {

class CanvasCardButton;
class CanvasController;
class Container;

class CollapsedCanvas final : public QWidget {
  Q_OBJECT

 public:
  // onTap is none on a locked page, onRemove none unless the page's section list offers it.
  CollapsedCanvas(Container& container, CanvasController& canvas, std::function<void()> onTap,
                  std::function<void()> onRemove, QWidget* parent = nullptr);

  // Shows the drawing and its hidden flag again.
  void refresh();
  // "Canvas · N": strokes, texts, images, videos and audio clips; artboards are not counted.
  static QString countLabel(const CanvasContent& content);

  CanvasCardButton* eyeButton() const { return eye_; }
  // None when no remove operation was given.
  CanvasCardButton* removeButton() const { return remove_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Container& container_;
  CanvasController& canvas_;
  std::function<void()> onTap_;
  CanvasCardButton* eye_;
  CanvasCardButton* remove_ = nullptr;
  CanvasSurface miniature_;
};

}  // namespace nolvex
