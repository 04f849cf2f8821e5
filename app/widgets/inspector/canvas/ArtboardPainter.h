#pragma once
// Paints A4 artboards in canvas coordinates: a sheet with a grid, a border and its name above.

#include <QColor>
#include <QList>

#include "models/board/Artboard.h"

class QPainter;

namespace nolvex {

struct ArtboardPainter {
  QColor fill;
  QColor border;
  QColor grid;
  QColor label;

  // In list order, so a later sheet covers an earlier one, label included.
  void paint(QPainter& painter, const QList<Artboard>& artboards) const;
};

}  // namespace nolvex
