/*
 * Draws one frame of a looping demo for a given moment t, with no state carried over between
 * frames. The frame's opacity comes from t first; at zero just the background is drawn, at one the
 * scene goes straight to the canvas, and in between it goes through an image. The scene code calls
 * back into the drawing operations here, which all use the painter bound for the duration of the
 * frame. With a trace attached, blocks, texts and marks are also recorded as they are drawn.
 */
#include "widgets/onboarding/DemoPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/onboarding/TourDemoStyle.h"
#include "widgets/onboarding/TourScenes.h"

namespace nolvex {

namespace Style = TourDemoStyle;

bool DemoTrace::hasText(const QString& text) const {
  return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
}

// Compares the alpha too, so a translucent mark is not found by its opaque colour.
int DemoTrace::marksOf(QRgb colour) const {
  return static_cast<int>(
      std::count_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.colour == colour; }));
}

DemoColours DemoColours::from(const TarpinColors& colours) {
  // The values fill the fields in declaration order. All are QRgb, so reordering the struct would
  // swap colours without a compile error.
  return {colours.background, withAlphaF(colours.textMuted, Style::kGridAlpha).rgba(),
          colours.text, colours.textMuted, colours.accent};
}

double easeInOutCubic(double x) {
  x = std::clamp(x, 0.0, 1.0);
  // The halves mirror each other: 0.25 gives 4 * 0.25³ = 0.0625, 0.75 gives 1 - 0.5³ / 2 = 0.9375,
  // and they meet at 0.5.
  return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
}

DemoPainter::DemoPainter(TourDemo demo, double t, DemoColours colours, DemoTrace* trace)
    : demo_(demo), t_(t), colours_(colours), trace_(trace) {}

void DemoPainter::paint(QPainter& painter, QSizeF size) {
  size_ = size;
  painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(colours_.background));
  const double envelope = life();
  // At the very ends of the loop the scene does not run, so the trace stays empty as well.
  if (envelope <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (envelope >= 1) {
    painter_ = &painter;
    paintTourScene(*this);
  } else {
    // The scene fades as a whole, so overlapping marks do not show through one another.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The image is sized in device pixels to stay sharp: a 300 by 200 canvas at ratio 2 gets 600
    // by 400, while the scene keeps drawing in 300 by 200 coordinates.
    QImage layer((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    layerPainter.setRenderHint(QPainter::TextAntialiasing);
    painter_ = &layerPainter;
    paintTourScene(*this);
    // Drawing has to be finished before the image is used as a source.
    layerPainter.end();
    painter.setOpacity(envelope);
    painter.drawImage(QPointF(0, 0), layer);
  }
  // The layer's painter is already gone here and the caller's belongs to the caller, so no pointer
  // is kept past the frame.
  painter_ = nullptr;
  painter.restore();
}

// The binding stays until the next bind() or paint(), so the given painter must live as long as
// operations are called.
void DemoPainter::bind(QPainter& painter, QSizeF size) {
  size_ = size;
  painter_ = &painter;
  painter.setRenderHint(QPainter::Antialiasing);
}

// Needs a < b, since equal bounds divide by zero. At t = 0.3, p(0.2, 0.6) is a quarter of the way
// and gives 0.0625.
double DemoPainter::p(double a, double b) const { return easeInOutCubic((t_ - a) / (b - a)); }

double DemoPainter::life() const {
  // The smaller of the fade-in and fade-out ramps wins. With a span of 0.06, both t = 0.03 and t =
  // 0.97 give about 0.5.
  return std::min(std::clamp(t_ / Style::kFadeSpan, 0.0, 1.0),
                  std::clamp((1 - t_) / Style::kFadeSpan, 0.0, 1.0));
}

void DemoPainter::block(const QRectF& rect, QRgb colour, const std::optional<QString>& label,
                        double alpha) {
  if (rect.width() < Style::kBlockMinWidth) return;
  // Records the colour without the alpha, and the label even when the block is too narrow to show
  // it.
  if (trace_) trace_->blocks.push_back({rect, colour, label.value_or(QString())});
  QPainter& pen = *painter_;
  pen.setPen(Qt::NoPen);
  pen.setBrush(withAlphaF(colour, Style::kBlockFillAlpha * alpha));
  pen.drawRoundedRect(rect, Style::kBlockRadius, Style::kBlockRadius);
  QPen hairline(withAlphaF(0xFFFFFFFF, Style::kBlockEdgeAlpha * alpha));
  // Width 0 is Qt's cosmetic pen, one device pixel wide at any scale.
  hairline.setWidthF(0);
  pen.setPen(hairline);
  pen.setBrush(Qt::NoBrush);
  pen.drawRoundedRect(rect, Style::kBlockRadius, Style::kBlockRadius);
  if (label && rect.width() > Style::kBlockLabelMinWidth) {
    text(*label, QPointF(rect.left() + 8, rect.center().y() - 7), withAlphaF(0xFFFFFFFF, alpha),
         11, rect.width() - 12, 600);
  }
}

void DemoPainter::text(const QString& text, QPointF origin, const QColor& colour, double size,
                       double maxWidth, int weight) {
  // Recorded before the cut below, so a trace holds the full text even where the canvas shows an
  // ellipsis.
  if (trace_) trace_->texts.push_back({text, origin, colour.rgba()});
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  const QFontMetricsF metrics(font);
  const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(maxWidth, 0.0));
  QPainter& pen = *painter_;
  pen.setFont(font);
  pen.setPen(colour);
  // drawText() takes the baseline, so the ascent turns the top-left origin into one.
  pen.drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), shown);
}

void DemoPainter::timeline(const QStringList& hours) {
  QPainter& pen = *painter_;
  const double w = width();
  const double h = height();
  const auto n = hours.size();
  QPen line(QColor::fromRgba(colours_.grid));
  line.setWidthF(1);
  for (qsizetype i = 0; i < n; ++i) {
    const double x = w / static_cast<double>(n) * static_cast<double>(i) + 14;
    // Set again for each column because text() leaves its own pen on the painter.
    pen.setPen(line);
    pen.drawLine(QPointF(x, 24), QPointF(x, h));
    text(hours[i], QPointF(x + 3, 7), QColor::fromRgba(colours_.muted), 10);
  }
  pen.setPen(line);
  pen.drawLine(QPointF(0, 24), QPointF(w, 24));
}

void DemoPainter::pointer(QPointF point, bool pressed) {
  QPainter& pen = *painter_;
  // The press halo goes first so that the arrow lies on top of it.
  if (pressed) {
    pen.setPen(Qt::NoPen);
    pen.setBrush(withAlphaF(colours_.accent, Style::kPointerPressAlpha));
    pen.drawEllipse(point, Style::kPointerPressRadius, Style::kPointerPressRadius);
  }
  static const QPointF kArrow[] = {{0, 0},     {0, 16}, {4.2, 12.2}, {7.4, 18.4},
                                   {10, 17},   {7, 11}, {12, 10.6}};
  QPainterPath arrow;
  // The first corner is (0, 0), which puts the arrow's tip exactly on the point.
  arrow.moveTo(point + kArrow[0]);
  for (const QPointF& corner : kArrow) arrow.lineTo(point + corner);
  arrow.closeSubpath();
  pen.fillPath(arrow, Qt::white);
  QPen edge(QColor::fromRgba(Style::kPointerEdge));
  edge.setWidthF(Style::kPointerEdgeWidth);
  edge.setJoinStyle(Qt::RoundJoin);
  pen.strokePath(arrow, edge);
}

QRgb DemoPainter::on(QRgb colour) {
  return relativeLuminance(colour) > Style::kInkLuminanceSplit ? Style::kInkOnLight
                                                               : Style::kInkOnDark;
}

QBrush DemoPainter::fill(const QColor& colour) { return QBrush(colour, Qt::SolidPattern); }

void DemoPainter::fillRounded(const QRectF& rect, double radius, const QColor& colour) {
  if (trace_) trace_->marks.push_back({rect, colour.rgba()});
  QPainter& pen = *painter_;
  pen.setPen(Qt::NoPen);
  pen.setBrush(fill(colour));
  pen.drawRoundedRect(rect, radius, radius);
}

}  // namespace nolvex
