#pragma once
// The drawing canvas's whole tool palette, shown while the canvas is open and the active surface:
// selection, artboards, drawing tools, eraser, fill, eyedropper, placed items, paper, ink,
// background, brush size, undo, clear and done. It fades out while the canvas is idle, ignoring
// presses then, and any pointer movement over it tells the canvas to wake.

#include <QWidget>
#include <memory>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"
#include "state/toolbar/CanvasToolbarController.h"

class QGraphicsOpacityEffect;
class QHBoxLayout;

namespace nolvex {

class Container;

class CanvasTools final : public QWidget {
  Q_OBJECT

 public:
  CanvasTools(Container& container, CanvasToolbarController handle, QWidget* parent = nullptr);

  // Rebuilds the row with the values and actions of handle, and fades towards its idle state.
  void setHandle(CanvasToolbarController handle);
  const CanvasToolbarController& handle() const { return handle_; }
  // The row's present opacity, 0 while faded out.
  double opacity() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void build();
  void watchChildren(QWidget* root);
  void fadeTo(double target);
  void frame();
  void pointerActivity();
  // A movement passed on from a button to the row is the same movement: told once.
  void pointerMoved(const QEvent* event);
  void pickBackground();

  Container& container_;
  CanvasToolbarController handle_;
  QHBoxLayout* line_;
  QWidget* content_ = nullptr;
  QGraphicsOpacityEffect* effect_;
  std::shared_ptr<FrameTicker> ticker_;
  Tween fade_{1.0};
  FrameSubscription frames_;
  quint64 lastMoveStamp_ = 0;
};

}  // namespace nolvex
