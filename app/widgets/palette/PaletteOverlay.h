#pragma once
// The modal layer of a quick sheet over a window: a dimmed backdrop and the palette card in its
// upper middle; Escape or a click on the backdrop dismisses it.

#include <QPointer>
#include <QWidget>

namespace nolvex {

class Container;
class PaletteShell;

class PaletteOverlay final : public QWidget {
  Q_OBJECT

 public:
  // Covers the window that holds over and takes ownership of the sheet.
  PaletteOverlay(Container& container, QWidget* over, QWidget* sheet);

  PaletteShell* shell() const { return shell_; }
  // Closes the overlay (once); finished is emitted and the overlay deleted later.
  void dismiss();
  bool isClosing() const { return closing_; }

 signals:
  void finished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeCard();

  PaletteShell* shell_;
  bool closing_ = false;
};

// Opens the sheet over the window of over; the overlay closes itself on Escape or a backdrop
// click and can be closed by the sheet with dismiss().
PaletteOverlay* showPalette(Container& container, QWidget* over, QWidget* sheet);

// The overlay that holds the widget, or none once it is closing.
PaletteOverlay* openOverlayOf(const QWidget* widget);

}  // namespace nolvex
