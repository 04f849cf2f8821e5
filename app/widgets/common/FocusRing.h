#pragma once
// Draws the keyboard focus while the keyboard is in use: a ring in the theme's accent over the
// edge of whichever control holds the focus, painted controls included.

#include <QObject>
#include <QPointer>

class QWidget;

namespace nolvex {

class Container;
class FocusRingFace;

class FocusRing final : public QObject {
  Q_OBJECT

 public:
  FocusRing(Container& container, QObject* parent = nullptr);

  // A widget that takes the keys for a whole area (the home screen's keyboard layer, a game) is
  // not ringed: the ring marks controls.
  static void exclude(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  Container& container_;
  QPointer<QWidget> target_;
  QPointer<FocusRingFace> face_;
};

}  // namespace nolvex
