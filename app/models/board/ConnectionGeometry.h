#pragma once
// Where a connection leaves and enters its two cards, the shape of its line for each style, where
// its label sits, and which connection lies under a pointer; what is drawn is what can be clicked.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "models/board/BoardConnectionStyle.h"

namespace nolvex {

// The cubic curve of a bezier or straight connection, running from start to end.
struct ConnectionGeometry {
  QPointF start;
  QPointF end;
  QPointF startControl;
  QPointF endControl;
};

// Whether a connection joins a and b in either direction.
bool connectionExists(const std::vector<BoardConnection>& connections, const QString& a,
                      const QString& b);
// The curve between two unrotated card rectangles.
ConnectionGeometry connectionGeometry(const QRectF& from, const QRectF& to,
                                      BoardConnectionStyle style);
// The point of the cubic curve at t in 0 .. 1.
QPointF pointOnConnection(const ConnectionGeometry& geometry, double t);
// The 3 or 4 corners of the elbow path, the first and last on the cards.
QList<QPointF> elbowPoints(const QRectF& from, const QRectF& to);
// Where the label of a connection of that style sits: halfway along its line.
QPointF connectionLabelAnchor(const QRectF& from, const QRectF& to, BoardConnectionStyle style);
// The connection nearest the point, strictly closer than the tolerance; connections whose cards
// are missing are never hit.
std::optional<BoardConnection> connectionAt(const std::vector<BoardConnection>& connections,
                                            const QHash<QString, BoardItem>& items, QPointF point,
                                            double tolerance);

}  // namespace nolvex
