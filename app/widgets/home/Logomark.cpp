/*
 * Draws the name as text, centred in a box worked out from size_ rather than from the widget's
 * real size. The same box is the size hint and the basis of the font size, so both scale together.
 * The colour is read afresh at each paint, so the theme listeners need only ask for a repaint.
 */
#include "widgets/home/Logomark.h"

#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/AppTheme.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"

namespace nolvex {

Logomark::Logomark(Container& container, double size, QWidget* parent)
    : QWidget(parent), container_(container), size_(size) {
  setObjectName(QStringLiteral("Logomark"));
  setAccessibleName(QStringLiteral("nolvex"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  container_.listen(activeThemePackProvider, this, [this](const auto&) { update(); });
}

void Logomark::setMarkSize(double size) {
  size_ = size;
  // The layout must be told that the hint changed; the repaint covers the case where the geometry
  // stays as it was.
  updateGeometry();
  update();
}

QColor Logomark::tint() const {
  const auto& pack = container_.read(activeThemePackProvider);
  return QColor::fromRgba(
      pack.wordmark.color.value_or(container_.read(themeColorsProvider).state().focus));
}

QSize Logomark::sizeHint() const {
  // A size of 20 gives a height of 24.8 and a width of about 165.99, rounded up to 166 by 25; the
  // font is then 23 pixels.
  const double height = size_ * 1.24;
  return QSize(static_cast<int>(std::ceil(height * kAspect)), static_cast<int>(std::ceil(height)));
}

void Logomark::paintEvent(QPaintEvent*) {
  // The lock-up is lettered in the display face, filling the wordmark's box.
  const QSize box = sizeHint();
  QFont font(AppTheme::displayFamily());
  font.setPixelSize(static_cast<int>(std::round(box.height() * 0.92)));
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::PercentageSpacing, 112);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(tint());
  const QRect target((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(),
                     box.height());
  painter.drawText(target, Qt::AlignCenter, QStringLiteral("nolvex"));
}

}  // namespace nolvex
