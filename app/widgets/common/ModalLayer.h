#pragma once
// The modal layer of a sheet or dialog over a window: a dimmed backdrop covering the window and a
// card that the subclass places on it. Escape or a click on the backdrop dismisses it, and it
// follows the window's size. Closed, it gives the keyboard back to where it was before it opened.

#include <QPointer>
#include <QWidget>

namespace nolvex {

class ModalLayer : public QWidget {
  Q_OBJECT

 public:
  // Closes the layer (once): finished is emitted and the layer deleted later.
  void dismiss();
  bool isClosing() const { return closing_; }

 signals:
  void finished();

 protected:
  // Covers the window that holds over; the subclass builds its card, then calls open.
  ModalLayer(QWidget* over, double backdropOpacity);

  // Places the card, shows the layer above the window's other children and focuses focus.
  void open(QWidget* focus);
  virtual QWidget* card() const = 0;
  // Sets the card's geometry for the layer's present size.
  virtual void placeCard() = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab walks the card's controls and stays on the card.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  double backdropOpacity_;
  bool closing_ = false;
  QPointer<QWidget> returnFocus_;
};

}  // namespace nolvex
