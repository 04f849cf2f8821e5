#pragma once
// The background of a group block: a swatch button that shows the fill (a cross without one) and
// the popover in which colours are tried on a wheel, or the background removed.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "models/page/PageFrame.h"

namespace nolvex {

class ColorWheel;
class Container;
class PopoverAction;

class FrameFillButton final : public QAbstractButton {
  Q_OBJECT

 public:
  FrameFillButton(Container& container, PageFrame frame,
                  std::function<void(const PageFrame&)> setFrame, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void open();

  Container& container_;
  PageFrame frame_;
  std::function<void(const PageFrame&)> setFrame_;
};

// Keeps the fill it shows; each colour tried is one call of setFrame with the frame it was opened
// with. It stays open until a tap outside it.
class FrameFillPopover final : public QWidget {
  Q_OBJECT

 public:
  FrameFillPopover(Container& container, PageFrame frame,
                   std::function<void(const PageFrame&)> setFrame, QWidget* parent = nullptr);

  quint32 fill() const { return fill_; }
  ColorWheel* wheel() const { return wheel_; }
  PopoverAction* noBackground() const { return none_; }

  // Shows argb as the fill and passes it on; 0 removes the background.
  void set(quint32 argb);

 private:
  void refresh();

  Container& container_;
  PageFrame frame_;
  std::function<void(const PageFrame&)> setFrame_;
  quint32 fill_;
  ColorWheel* wheel_;
  PopoverAction* none_;
};

}  // namespace nolvex
