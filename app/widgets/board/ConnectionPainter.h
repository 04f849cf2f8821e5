#pragma once
// Draws the connections of the open board in screen pixels, with arrowheads, label pills, the
// selected connection's halo and the dashed line that follows the pointer in connect mode.

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "models/board/BoardViewport.h"

class QPainter;
class QPainterPath;

namespace nolvex {

struct ConnectionPainterMetrics {
  static constexpr double kCordWidth = 2.0;
  static constexpr double kSelectedCordWidth = 2.6;
  static constexpr double kHaloExtra = 4.0;
  static constexpr double kHaloOpacity = 0.22;
  static constexpr double kArrowLength = 8.5;
  static constexpr double kArrowSpread = 0.42;
  static constexpr double kLabelPx = 11;
  static constexpr double kLabelLineHeight = 1.1;
  static constexpr double kLabelMaxWidth = 150;
  static constexpr double kPillPadX = 6;
  static constexpr double kPillPadY = 3.5;
  static constexpr double kPillRadius = 6;
  static constexpr double kPillBorderOpacity = 0.35;
  static constexpr double kDash = 7;
  static constexpr double kDashGap = 5;
  static constexpr double kPendingWidth = 1.6;
};

// The label's one line, cut with "…" to the widest a pill may hold, and its pill centred on c.
struct ConnectionLabelBox {
  QString text;
  QRectF pill;
};
// None for a blank label.
std::optional<ConnectionLabelBox> connectionLabelBox(const QString& label, QPointF centre);

class ConnectionPainter {
 public:
  const std::vector<BoardConnection>* connections = nullptr;
  const QHash<QString, BoardItem>* itemsById = nullptr;
  BoardViewport viewport;
  QColor cordColour;
  QColor accentColour;
  QColor labelInk;
  QColor labelFill;
  std::optional<QString> selectedConnectionId;
  // Board point: the centre of the connect start card.
  std::optional<QPointF> pendingFrom;
  // Screen point: the pointer.
  std::optional<QPointF> pendingTo;

  void paint(QPainter& painter) const;

 private:
  // Ropes whose control points lie wholly outside reach are skipped.
  void paintRope(QPainter& painter, const BoardConnection& connection, const QRectF& from,
                 const QRectF& to, const QColor& colour, bool selected,
                 const QRectF& reach) const;
  void paintElbowRope(QPainter& painter, const BoardConnection& connection, const QRectF& from,
                      const QRectF& to, const QColor& colour, bool selected,
                      const QRectF& reach) const;
  void strokeCord(QPainter& painter, const QPainterPath& path, const QColor& colour,
                  bool selected) const;
  void paintArrowhead(QPainter& painter, QPointF from, QPointF tip, const QColor& colour) const;
  void paintLabel(QPainter& painter, const QString& label, QPointF centre) const;
  void paintPending(QPainter& painter) const;
};

}  // namespace nolvex
