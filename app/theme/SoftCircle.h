#pragma once
// A filled circle softened as by a normal blur, drawn as a radial gradient.

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace nolvex {

// Fills a disc of radius r whose edge is blurred with the given sigma.
void fillSoftCircle(QPainter& painter, QPointF centre, double radius, const QColor& color,
                    double sigma);

}  // namespace nolvex
