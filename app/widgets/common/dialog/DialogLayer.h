#pragma once
// The modal layer of a dialog over a window: a dimmed backdrop and, centred on it, a card in the
// raised colour with rounded corners holding the dialog. Escape or a click on the backdrop closes
// it; a dialog opened from another stacks above it.

#include <QSize>

#include "widgets/common/ModalLayer.h"

namespace nolvex {

class Container;

class DialogLayer final : public ModalLayer {
  Q_OBJECT

 public:
  // Covers the window of over and takes ownership of content. The card takes size, held inside
  // the window's height times maxHeightShare.
  DialogLayer(Container& container, QWidget* over, QWidget* content, QSize size,
              double maxHeightShare = 1.0);

  QWidget* content() const { return content_; }

  // The open layer holding the widget, or none once it is closing.
  static DialogLayer* of(const QWidget* widget);

 protected:
  QWidget* card() const override { return card_; }
  void placeCard() override;

 private:
  QWidget* card_;
  QWidget* content_;
  QSize size_;
  double maxHeightShare_;
};

}  // namespace nolvex
