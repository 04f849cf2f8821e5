#pragma once
// A read-only drawing of a board at zoom 1, for places that show a board small: straight strings
// between card centres under the cards, nothing to edit or drag.

#include <QRectF>
#include <QWidget>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"

namespace nolvex {

class Container;

class BoardSurface final : public QWidget {
  Q_OBJECT

 public:
  // bounds: the board rectangle shown, in board units; the surface is exactly its size.
  BoardSurface(Container& container, std::vector<BoardItem> items,
               std::vector<BoardConnection> connections, QRectF bounds, QWidget* parent = nullptr);

  // The strings are drawn only when there is at least one connection.
  bool hasStringsLayer() const { return !connections_.empty(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  std::vector<BoardItem> items_;
  std::vector<BoardConnection> connections_;
  QRectF bounds_;
};

}  // namespace nolvex
