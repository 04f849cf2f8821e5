/*
 * Collects the text a widget draws by rendering it onto a paint device that has a size and
 * resolution but no pixels. The device hands QPainter an engine that ignores shapes and pixmaps
 * and appends each text item to a list, which paintedRuns copies out before the device goes.
 */
#include "support/PaintedText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace nolvex::testing {
namespace {

class TextKeepingEngine final : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating missing ones, so drawing reaches the
  // engine directly.
  TextKeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    const QFont font = item.font();
    // pixelSize() is -1 for a font sized in points, so the size is converted at 96 dots per inch:
    // 9 points become 12 pixels. This must agree with the resolution metric() reports.
    runs.push_back({item.text(), font.pixelSize() > 0 ? font.pixelSize()
                                                      : font.pointSizeF() * 96.0 / 72.0});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<PaintedRun> runs;
};

class TextKeepingDevice final : public QPaintDevice {
 public:
  explicit TextKeepingDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<PaintedRun>& runs() const { return engine_.runs; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      case PdmWidthMM:
        // Millimetres at 96 dots per inch, in whole numbers: 25.4 / 96 is 254 / 960, so 960 pixels
        // give 254.
        return size_.width() * 254 / 960;
      case PdmHeightMM:
        return size_.height() * 254 / 960;
    }
    return 0;
  }

 private:
  QSize size_;
  // Mutable because paintEngine() is const yet must hand out an engine that painting changes.
  mutable TextKeepingEngine engine_;
};

}  // namespace

std::vector<PaintedRun> paintedRuns(QWidget& widget) {
  TextKeepingDevice device(widget.size());
  widget.render(&device);
  return device.runs();
}

QStringList paintedTexts(QWidget& widget) {
  QStringList texts;
  for (const PaintedRun& run : paintedRuns(widget)) texts << run.text;
  return texts;
}

}  // namespace nolvex::testing
