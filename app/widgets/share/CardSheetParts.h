#pragma once
// The pieces the share and recap sheets have in common: the title row with its close button,
// the signature switch, the scrolling card area and the card preview that draws a card through
// its paint function.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "widgets/share/CardBackground.h"

class QPainter;
class QScrollArea;

namespace nolvex {

class Container;

// The title on the left and a close cross on the right.
QWidget* cardSheetTitleRow(Container& container, const QString& title,
                           std::function<void()> onClose, QWidget* parent);

// The sheet's scrolling area holding the content, see-through, with the theme's thin scroll bar.
QScrollArea* cardSheetScroll(Container& container, QWidget* content, QWidget* parent);

// A small on/off switch.
class CardSheetSwitch final : public QAbstractButton {
  Q_OBJECT

 public:
  CardSheetSwitch(Container& container, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb on_;
  QRgb off_;
};

// "Nolvex mark" beside its switch, which starts on.
QWidget* cardMarkSwitchRow(Container& container, std::function<void(bool)> onToggle,
                           CardSheetSwitch** switchOut, QWidget* parent);

// A 360 × 640 box painting a card; behind a transparent card, the checkerboard.
class CardPreview final : public QWidget {
  Q_OBJECT

 public:
  using Paint = std::function<void(QPainter&)>;
  CardPreview(Paint paint, QWidget* parent = nullptr);

  void setBackground(const CardBackground& background);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
  bool transparent_ = false;
};

}  // namespace nolvex
