#pragma once
// The outline and resize grip over the selected card on the moodboard canvas, in screen pixels;
// the card's turn is not applied. It takes no pointer input: the canvas finds grip presses itself
// through selectionGripRect.

#include <QRectF>
#include <QWidget>
#include <optional>

class QPainter;

#include "data/tables/BoardItems.h"
#include "models/board/BoardViewport.h"

namespace nolvex {

class Container;

struct SelectionChromeMetrics {
  static constexpr double kOutlineWidth = 1.8;
  static constexpr double kOutlineRadius = 10;
  static constexpr double kGripSide = 12;
  static constexpr double kGripRing = 2.2;
};

// The card's unturned rectangle on the screen.
QRectF selectionOutlineRect(const BoardItem& item, const BoardViewport& viewport);
// The grip's square, centred on the outline's bottom-right corner.
QRectF selectionGripRect(const QRectF& outline);

struct TarpinColors;
// Draws the outline and grip of the card with the painter in screen pixels.
void paintSelectionChrome(QPainter& painter, const BoardItem& item, const BoardViewport& viewport,
                          const TarpinColors& colors);

class SelectionChrome final : public QWidget {
  Q_OBJECT

 public:
  explicit SelectionChrome(Container& container, QWidget* parent = nullptr);

  // None draws nothing.
  void setItem(std::optional<BoardItem> item);
  void setViewport(const BoardViewport& viewport);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  std::optional<BoardItem> item_;
  BoardViewport viewport_;
};

}  // namespace nolvex
