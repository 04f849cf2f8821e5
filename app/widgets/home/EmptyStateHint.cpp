/*
 * Paints an icon and two centred lines of text as one block in the middle of the widget. Each
 * paint measures the block at its natural size, derives one scale from the room there is, and then
 * draws around the origin under that scale. Nothing is cached between paints, so a change of theme
 * needs only a repaint.
 */
#include "widgets/home/EmptyStateHint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {

namespace {

constexpr double kIconSize = 28;
constexpr double kTitleSize = 15;
constexpr double kHintLineSize = 12;
constexpr double kGap = 6;

}  // namespace

EmptyStateHint::EmptyStateHint(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("EmptyStateHint"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // No background is filled, so what lies under the hint stays visible between its glyphs.
  setAttribute(Qt::WA_NoSystemBackground);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void EmptyStateHint::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QFont title = font();
  setLiftedPixelSize(title, static_cast<int>(kTitleSize));
  title.setWeight(QFont::Medium);
  QFont line = font();
  setLiftedPixelSize(line, static_cast<int>(kHintLineSize));
  const QString titleText = QString::fromUtf8(kTitle);
  const QString lineText = QString::fromUtf8(kLine);
  const QFontMetricsF titleMetrics(title);
  const QFontMetricsF lineMetrics(line);
  const double naturalWidth =
      std::max(titleMetrics.horizontalAdvance(titleText), lineMetrics.horizontalAdvance(lineText));
  const double naturalHeight =
      kIconSize + kGap + titleMetrics.height() + kGap / 2 + lineMetrics.height();
  // Scaled down when space is short, never up.
  const double scale =
      std::min({1.0, width() / std::max(1.0, naturalWidth), height() / naturalHeight});

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(width() / 2.0, height() / 2.0);
  painter.scale(scale, scale);
  double y = -naturalHeight / 2;
  ThemedIcon::paintGlyph(painter, QRectF(-kIconSize / 2, y, kIconSize, kIconSize),
                         QStringLiteral("gesture"), kIconSize, withAlphaF(colors.textMuted, 0.5));
  y += kIconSize + kGap;
  painter.setFont(title);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRectF(-naturalWidth / 2, y, naturalWidth, titleMetrics.height()),
                   Qt::AlignCenter, titleText);
  y += titleMetrics.height() + kGap / 2;
  painter.setFont(line);
  painter.setPen(withAlphaF(colors.textMuted, 0.7));
  painter.drawText(QRectF(-naturalWidth / 2, y, naturalWidth, lineMetrics.height()),
                   Qt::AlignCenter, lineText);
}

}  // namespace nolvex
