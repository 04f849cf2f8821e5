/*
 * Shows one icon whose colour follows the active theme pack. The tint is worked out at
 * construction and again on each pack change, and painting only reads it. The static paint routine
 * serves other callers too and picks between line-drawn icons and the font.
 */
#include "widgets/common/icons/ThemedIcon.h"

#include <QFont>
#include <cmath>

#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "widgets/common/icons/PathIcons.h"

namespace nolvex {

ThemedIcon::ThemedIcon(Container& container, QString icon, double size, QRgb color, QWidget* parent)
    : QWidget(parent),
      icon_(std::move(icon)),
      size_(size),
      own_(color),
      tint_(tintFor(container.read(activeThemePackProvider), color)) {
  registerBundledFonts();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Works from the icon's own colour, not the last tint, so a pack without a tint brings that
  // colour back.
  container.listen(activeThemePackProvider, this, [this](const ThemePack& pack) {
    tint_ = tintFor(pack, own_);
    update();
  });
}

QSize ThemedIcon::sizeHint() const {
  // Rounded up so that a fractional size isn't cut off: 20.5 asks for 21.
  const int side = static_cast<int>(std::ceil(size_));
  return {side, side};
}

void ThemedIcon::paintGlyph(QPainter& painter, const QRectF& rect, const QString& icon, double size,
                            const QColor& color) {
  if (paintPathIcon(painter, rect, icon, size, color)) return;
  QFont font(kIconFontFamily);
  // A font's pixel size must be a whole number above zero.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter, icon);
  painter.restore();
}

void ThemedIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGlyph(painter, rect(), icon_, size_, QColor::fromRgba(tint_));
}

}  // namespace nolvex
