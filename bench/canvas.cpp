// The drawing canvas's hot paths: a full repaint of 2,000 pen strokes of 200 points each on a
// 1920 × 1080 raster, plain paper at zoom 0.36 on a 3840 × 2160 raster (about 83,000 dots), and
// one eraser step over those strokes.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>

#include "models/canvas/CanvasController.h"
#include "widgets/inspector/canvas/CanvasBackdropPainter.h"
#include "widgets/inspector/canvas/StrokeLayerCache.h"
#include "widgets/inspector/canvas/StrokePainting.h"

namespace nolvex {
namespace {

constexpr int kBenchStrokes = 2000;
constexpr int kBenchPoints = 200;

// Handwriting-like scribbles spread over a 1920 × 1080 area, in the six ink colours: each
// point about 3 units from the last, the direction turning a little at every step.
QList<CanvasStroke> scribbles() {
  QRandomGenerator random(44);
  const quint32 inks[] = {0xFF8B5CF6, 0xFF2DD4C7, 0xFFF5A623, 0xFFEF4A6E, 0xFF34D399, 0xFF231F20};
  QList<CanvasStroke> strokes;
  strokes.reserve(kBenchStrokes);
  for (int s = 0; s < kBenchStrokes; ++s) {
    CanvasStroke stroke;
    stroke.color = inks[s % 6];
    stroke.width = 2.4;
    QPointF at(random.bounded(1920.0), random.bounded(1080.0));
    double heading = random.bounded(6.283);
    for (int p = 0; p < kBenchPoints; ++p) {
      heading += random.bounded(0.6) - 0.3;
      at += QPointF(3 * std::cos(heading), 3 * std::sin(heading));
      stroke.points.append(at);
    }
    strokes.append(std::move(stroke));
  }
  return strokes;
}

void BM_PaintStrokes(benchmark::State& state) {
  const QList<CanvasStroke> strokes = scribbles();
  QImage raster(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    raster.fill(Qt::white);
    QPainter painter(&raster);
    paintStrokes(painter, strokes);
    painter.end();
    benchmark::DoNotOptimize(raster.constBits());
  }
}
BENCHMARK(BM_PaintStrokes)->Unit(benchmark::kMillisecond);

// A frame while drawing over the same drawing: the kept stroke layer plus a 200-point stroke in
// progress.
void BM_PaintStrokesKeptLayer(benchmark::State& state) {
  const QList<CanvasStroke> strokes = scribbles();
  const QList<CanvasStroke> drawing = {strokes.first()};
  QImage raster(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  StrokeLayerCache layer;
  {
    QPainter warm(&raster);
    layer.paint(warm, strokes, QPointF(), 1.0, raster.size());
  }
  for (auto _ : state) {
    raster.fill(Qt::white);
    QPainter painter(&raster);
    layer.paint(painter, strokes, QPointF(), 1.0, raster.size());
    paintStrokes(painter, drawing);
    painter.end();
    benchmark::DoNotOptimize(raster.constBits());
  }
  state.counters["renders"] = layer.renders();
}
BENCHMARK(BM_PaintStrokesKeptLayer)->Unit(benchmark::kMillisecond);

void BM_PaintPlainPaper(benchmark::State& state) {
  QImage raster(3840, 2160, QImage::Format_ARGB32_Premultiplied);
  const CanvasBackdrop paper{QPointF(13, 7), 0.36, QColor(120, 120, 140, 46), false, QColor()};
  for (auto _ : state) {
    raster.fill(Qt::white);
    QPainter painter(&raster);
    paper.paint(painter, QSizeF(raster.size()));
    painter.end();
    benchmark::DoNotOptimize(raster.constBits());
  }
}
BENCHMARK(BM_PaintPlainPaper)->Unit(benchmark::kMillisecond);

void BM_EraseStep(benchmark::State& state) {
  CanvasContent content;
  content.strokes = scribbles();
  const std::optional<QString> stored = content.encode();
  CanvasController canvas(stored, true, {});
  canvas.toggleEraser();
  QRandomGenerator random(7);
  for (auto _ : state) {
    // A press over empty space, so every step tests every stroke and removes nothing.
    benchmark::DoNotOptimize(canvas.eraseAt(QPointF(-500 - random.bounded(100.0), -500)));
  }
}
BENCHMARK(BM_EraseStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
