/*
 * Paints a small pill-shaped button whose text is the canvas zoom in percent. showZoom sets the
 * text, the visibility and the size, and paintEvent draws that text in the current theme colours.
 * Measuring and drawing share one font helper, so the pill fits its text.
 */
#include "widgets/inspector/canvas/CanvasZoomBadge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

namespace {

constexpr double kZoomBadgeShownBeyond = 0.01;
constexpr double kZoomBadgePadding = 10;

QFont zoomBadgeFont(QFont font) {
  setLiftedPixelSize(font, static_cast<int>(CanvasPaintStyle::kBadgeTextSize));
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

CanvasZoomBadge::CanvasZoomBadge(Container& container, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setObjectName(QStringLiteral("CanvasZoomBadge"));
  setToolTip(QStringLiteral("Reset zoom and pan"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  hide();
}

void CanvasZoomBadge::showZoom(double zoom) {
  // A zoom of 1.256 reads 126%, rounded to the nearest whole percent. The text must be set before
  // the resize below, because sizeHint measures it.
  setText(QString::number(std::lround(zoom * 100)) + QLatin1Char('%'));
  setVisible(std::abs(zoom - 1) > kZoomBadgeShownBeyond);
  resize(sizeHint());
  update();
}

QSize CanvasZoomBadge::sizeHint() const {
  const QFontMetricsF metrics(zoomBadgeFont(font()));
  // The width is rounded up so that a fraction of a pixel does not cut the text: an advance of
  // 31.2 gives 31.2 + 20, so 52.
  return QSize(
      static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * kZoomBadgePadding)),
      static_cast<int>(CanvasPaintStyle::kBadgeHeight));
}

void CanvasZoomBadge::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards, the 1-wide outline covers whole pixels and stays inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(
      QColor::fromRgba(underMouse() ? lerpRgb(colors.raised, colors.focus, 0.2) : colors.raised));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(zoomBadgeFont(font()));
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  painter.drawText(box, Qt::AlignCenter, text());
}

}  // namespace nolvex
