#pragma once
// A popover that opens just above the control that asked for it, as an overlay of the control's
// window: on the raised colour with a thin border and rounded corners, closed by a click outside
// it, by Escape, or by its content closing itself. Every caller gets the same behaviour.

#include <QPointer>
#include <functional>

#include "widgets/common/ModalLayer.h"

namespace nolvex {

class Container;

class AbovePopover final : public ModalLayer {
  Q_OBJECT

 public:
  // Takes child. height is the caller's estimate of the popover's height.
  AbovePopover(Container& container, QWidget* control, QWidget* child, int height);

  QWidget* child() const { return child_; }
  QWidget* cardWidget() const { return card_; }
  // The caller's estimate of the popover's height.
  int estimatedHeight() const { return height_; }

  // Where a popover of that size goes for a control at controlRect (in the overlay's
  // coordinates) with the height estimate: its left edge at the control's left and its top
  // height above the control's top, never closer than 8 pixels to an edge of the overlay.
  static QRect placement(const QRect& controlRect, const QSize& overlay, const QSize& popover,
                         int height);

 protected:
  QWidget* card() const override { return card_; }
  void placeCard() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> control_;
  QWidget* child_;
  QWidget* card_;
  int height_;
};

// Opens child in a popover above control and calls onClosed once it has closed. Without a
// control on screen nothing is shown, child is deleted and onClosed runs at once.
QPointer<AbovePopover> showAbovePopover(Container& container, QWidget* control, QWidget* child,
                                        int height, std::function<void()> onClosed = {});

}  // namespace nolvex
