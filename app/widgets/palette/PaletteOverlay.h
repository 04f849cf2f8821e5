#pragma once
// The modal layer of a quick sheet over a window: a dimmed backdrop and the palette card in its
// upper middle; Escape or a click on the backdrop dismisses it.

#include "widgets/common/ModalLayer.h"

namespace nolvex {

class Container;
class PaletteShell;

class PaletteOverlay final : public ModalLayer {
  Q_OBJECT

 public:
  // Covers the window that holds over and takes ownership of the sheet.
  PaletteOverlay(Container& container, QWidget* over, QWidget* sheet);

  PaletteShell* shell() const { return shell_; }
  // Fits the card to its sheet again after the sheet's height has changed.
  void refit();

 protected:
  QWidget* card() const override;
  void placeCard() override;

 private:
  PaletteShell* shell_;
};

// Opens the sheet over the window of over; the overlay closes itself on Escape or a backdrop
// click and can be closed by the sheet with dismiss().
PaletteOverlay* showPalette(Container& container, QWidget* over, QWidget* sheet);

// The overlay that holds the widget, or none once it is closing.
PaletteOverlay* openOverlayOf(const QWidget* widget);

}  // namespace nolvex
