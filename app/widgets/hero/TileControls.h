#pragma once
// The controls over a placed dashboard tile: the round drag handle and dock button, and the
// resize grips along the right edge, the bottom edge and the corner. Each fades in and out and
// takes input only while shown.

#include <QAbstractButton>
#include <QPointF>
#include <functional>
#include <memory>

namespace nolvex {

class Container;
class EasedValue;

// A dark 18-px circle with a glyph: the drag handle (pointer travel, or the arrow keys) or the
// dock button (click).
class TileControlButton final : public QAbstractButton {
  Q_OBJECT

 public:
  struct Drag {
    std::function<void()> start;
    // The travel since the press, summed from each pointer delta.
    std::function<void(QPointF)> update;
    std::function<void()> end;
    // A move by that much at once, from the arrow keys: one step of the canvas grid, five with
    // Shift.
    std::function<void(QPointF)> step;
  };

  TileControlButton(Container& container, QString glyph, QString tooltip, QWidget* parent);
  ~TileControlButton() override;

  // Makes the button a handle: presses drag instead of clicking.
  void setDrag(Drag drag);
  void setShown(bool shown);
  bool shown() const { return shown_; }
  const QString& glyph() const { return glyph_; }
  double opacity() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void endDrag();

  QString glyph_;
  std::unique_ptr<EasedValue> fade_;
  std::optional<Drag> drag_;
  bool dragging_ = false;
  QPointF lastGlobal_;
  QPointF travel_;
  bool shown_ = false;
};

// A strip or corner that resizes its tile; it passes only the travel along its axes.
class ResizeGrip final : public QWidget {
  Q_OBJECT

 public:
  enum class Axes { horizontal, vertical, both };

  ResizeGrip(Container& container, Axes axes, QWidget* parent);
  ~ResizeGrip() override;

  std::function<void()> onStart;
  std::function<void(QPointF)> onUpdate;
  std::function<void()> onEnd;

  Axes axes() const { return axes_; }
  void setShown(bool shown);
  bool shown() const { return shown_; }
  // The delta it passes on for a pointer delta.
  QPointF passed(QPointF delta) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void end();

  Axes axes_;
  std::unique_ptr<EasedValue> fade_;
  bool pressed_ = false;
  QPointF lastGlobal_;
  bool shown_ = false;
};

}  // namespace nolvex
