#pragma once
// The moodboard canvas's painted layers that stand apart from the cards: the dot grid, the A4
// pages, the multi-selection outlines, the marquee, the empty-board hint and the zoom badge.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "models/board/Artboard.h"
#include "models/board/BoardViewport.h"

class QPainter;

namespace nolvex {

struct TarpinColors;

struct MoodboardLayerMetrics {
  static constexpr double kGridStep = 40;
  static constexpr double kGridMinPx = 12;
  static constexpr double kGridMaxPx = 400;
  static constexpr double kDotRadius = 1.1;
  static constexpr double kDotMin = 0.6;
  static constexpr double kDotMax = 1.8;
  static constexpr double kPageGridStep = 24;
  static constexpr double kPageGridMinPx = 6;
  static constexpr double kPageBorder = 1.5;
  static constexpr double kPageLabelPx = 12;
  static constexpr double kPageLabelGap = 5;
  static constexpr double kOutlineWidth = 1.6;
  static constexpr double kOutlineRadius = 8;
  static constexpr double kBadgeMargin = 10;
  static constexpr double kBadgePx = 11;
  static constexpr double kBadgeRadius = 12;
  static constexpr double kBadgePadX = 8;
  static constexpr double kBadgePadY = 4;
};

struct BoardGridLook {
  BoardViewport viewport;
  QColor dot;
  QColor background;
  bool showLines = false;
  QColor line;
};
// The positions of the grid's columns (or rows) along one axis; empty when the step is outside
// the drawn range.
QList<double> boardGridLines(double offset, double scale, double extent);
double boardGridDotRadius(double scale);
void paintBoardGrid(QPainter& painter, QSizeF size, const BoardGridLook& look);

struct BoardArtboardLook {
  QColor fill;
  QColor border;
  QColor innerGrid;
  QColor label;
};
// The page's label box on the screen, the box the canvas also drags it by.
QRectF artboardLabelRect(const Artboard& page, int index, const BoardViewport& viewport);
void paintBoardArtboards(QPainter& painter, QSizeF size, const QList<Artboard>& pages,
                         const BoardViewport& viewport, const BoardArtboardLook& look);

void paintMultiSelectionOutline(QPainter& painter, const QRectF& unturned, const QColor& accent);
void paintMarquee(QPainter& painter, QPointF a, QPointF b, const QColor& accent);
void paintEmptyBoardHint(QPainter& painter, QSizeF size, const TarpinColors& colors);
// "<n>%" when the scale differs from 1 by more than 0.01; none otherwise.
std::optional<QString> zoomBadgeText(double scale);
void paintZoomBadge(QPainter& painter, QSizeF size, double scale, const TarpinColors& colors);

}  // namespace nolvex
