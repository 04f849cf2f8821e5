/*
 * Paints a labelled pill whose width follows its text and whose height follows the top bar.
 * Colours are read from the container at each paint, so a theme change needs just a repaint. The
 * button starts with the desktop metrics' bar height until setBarHeight() gives another.
 */
#include "widgets/home/BarButton.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"

namespace nolvex {

namespace {

constexpr int kBarPillInset = 8;
constexpr int kBarPillMinHeight = 22;
constexpr int kBarPillMaxHeight = 34;
constexpr int kBarPillPadding = 12;
constexpr int kBarPillFontPx = 12;
constexpr int kBarPillIdleAlpha = 22;
constexpr int kBarPillHoverAlpha = 40;

}  // namespace

BarButton::BarButton(Container& container, const QString& label, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      pillHeight_(pillHeightFor(UiMetrics::desktop().topBarHeight)) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  // The button can be reached with Tab, but a click does not take the focus from another widget.
  setFocusPolicy(Qt::TabFocus);
  QFont f = font();
  f.setPixelSize(kBarPillFontPx);
  f.setWeight(QFont::DemiBold);
  setFont(f);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  resize(sizeHint());
}

int BarButton::pillHeightFor(double topBarHeight) {
  // A bar of 40 gives 32, one of 28 is raised from 20 to 22, and one of 50 is cut from 42 to 34.
  return std::clamp(static_cast<int>(topBarHeight) - kBarPillInset, kBarPillMinHeight,
                    kBarPillMaxHeight);
}

void BarButton::setBarHeight(double topBarHeight) {
  pillHeight_ = pillHeightFor(topBarHeight);
  updateGeometry();
  // updateGeometry() informs a layout; the resize serves a button that no layout manages.
  resize(sizeHint());
}

QSize BarButton::sizeHint() const {
  return {fontMetrics().horizontalAdvance(text()) + 2 * kBarPillPadding, pillHeight_};
}

void BarButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel of inset keeps the one-pixel outline wholly inside the widget.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = QColor::fromRgba(colors.text);
  fill.setAlpha(hovered_ || isDown() ? kBarPillHoverAlpha : kBarPillIdleAlpha);
  painter.setBrush(fill);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

void BarButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void BarButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace nolvex
