#pragma once
// The ink colour of the canvas row: a bordered dot in the ink colour, and the popover with a
// colour wheel and the canvas's preset swatches. The popover keeps the colour it shows, acts
// through the handle it was opened with and stays open until a tap outside it.

#include <QAbstractButton>
#include <QWidget>
#include <vector>

#include "state/toolbar/CanvasToolbarController.h"

namespace nolvex {

class ColorWheel;
class Container;

class InkColorButton final : public QAbstractButton {
  Q_OBJECT

 public:
  InkColorButton(Container& container, CanvasToolbarController handle, QWidget* parent = nullptr);

  // The dot's colour: the ink, or the text 3 colour while erasing.
  QRgb dotColour() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  CanvasToolbarController handle_;
};

// A preset ink colour, ringed while it is the chosen one.
class InkSwatch final : public QAbstractButton {
  Q_OBJECT

 public:
  InkSwatch(Container& container, QRgb colour, bool ringed, QWidget* parent = nullptr);

  QRgb colour() const { return colour_; }
  bool isRinged() const { return ringed_; }
  void setRinged(bool ringed);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QRgb colour_;
  bool ringed_;
};

class InkColorPopover final : public QWidget {
  Q_OBJECT

 public:
  InkColorPopover(Container& container, CanvasToolbarController handle, QWidget* parent = nullptr);

  QRgb colour() const { return colour_; }
  ColorWheel* wheel() const { return wheel_; }
  const std::vector<InkSwatch*>& swatches() const { return swatches_; }

  // Shows colour as chosen and passes it to the canvas, which also turns the eraser off.
  void set(QRgb colour);

 private:
  CanvasToolbarController handle_;
  QRgb colour_;
  ColorWheel* wheel_;
  std::vector<InkSwatch*> swatches_;
};

}  // namespace nolvex
