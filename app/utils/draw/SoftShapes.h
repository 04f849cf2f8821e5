#pragma once
// Discs and ovals softened as by a normal blur, each drawn as one radial gradient (no buffer).
// They sit below the theme so that the theme's own painting (block textures) can use them.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace nolvex {

// The coverage (0..1) at that distance from the centre of a disc of that radius blurred with σ;
// sharp for σ near 0.
double softDiscCoverage(double radius, double sigma, double distance);

// Fills a disc of radius r whose edge is blurred with the given sigma (0 or less: sharp).
void fillSoftCircle(QPainter& painter, QPointF centre, double radius, const QColor& color,
                    double sigma);

// Fills the oval inscribed in the rectangle, blurred with the given sigma: the edge across the
// short axis has exactly that blur, the ends of the long axis a blur widened by the ratio of the
// axes (one gradient cannot do better).
void fillSoftOval(QPainter& painter, const QRectF& rect, const QColor& color, double sigma);

// Whether fillSoftOval keeps the oval's blur within two pixels of σ all round, so that it may
// stand for a true blur of the oval.
bool softOvalKeepsItsBlur(QSizeF size, double sigma);

}  // namespace nolvex
