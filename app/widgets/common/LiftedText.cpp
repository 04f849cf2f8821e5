/*
 * Font sizes pass through liftedTextPixels, which picks the touch or desktop metrics by one flag
 * shared by the whole process. Fonts made before the flag changes keep their old size.
 */
#include "widgets/common/LiftedText.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include "theme/UiMetrics.h"

namespace nolvex {
namespace {

bool lifted = false;

double screenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

bool smallTextLifted() {
  return lifted;
}

void setSmallTextLifted(bool on) {
  lifted = on;
}

double liftedTextPixels(double pixels) {
  return (lifted ? UiMetrics::touchPreset() : UiMetrics::desktop()).textSize(pixels);
}

void setLiftedPixelSize(QFont& font, int pixels) {
  const double shown = liftedTextPixels(pixels);
  if (pixels <= 0 || shown == pixels) {
    font.setPixelSize(pixels);
  } else {
    // QFont takes whole pixels only, so a fraction goes in as points: 13.5 px at 96 dpi is 10.125
    // pt.
    font.setPointSizeF(shown * 72.0 / screenDpi());
  }
}

void setLiftedPointSize(QFont& font, double points) {
  if (!lifted) {
    font.setPointSizeF(points);
    return;
  }
  const double dpi = screenDpi();
  font.setPointSizeF(liftedTextPixels(points * dpi / 72.0) * 72.0 / dpi);
}

QFont liftedFont(QFont font) {
  // A font sized in points reports a pixelSize of -1.
  if (font.pixelSize() > 0) {
    setLiftedPixelSize(font, font.pixelSize());
  } else if (font.pointSizeF() > 0) {
    setLiftedPointSize(font, font.pointSizeF());
  }
  return font;
}

}  // namespace nolvex
