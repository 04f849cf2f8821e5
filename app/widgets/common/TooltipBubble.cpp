#include "widgets/common/TooltipBubble.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {
namespace {

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;
// Kept between the bubble and the screen's edges, and between the pointer and a bubble above it.
constexpr int kScreenMargin = 4;

QRect textBounds(const QFont& font, const QString& text) {
  return QFontMetrics(font).boundingRect(QRect(0, 0, TooltipLook::kMaxTextWidth, 10000), kTextFlags,
                                         text);
}

}  // namespace

TooltipBubble::TooltipBubble(Container& container)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), container_(container) {
  setObjectName(QStringLiteral("TooltipBubble"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A window with an alpha channel: some X servers without a compositor leave an opaque tooltip
  // window unpainted (a black box) when it lies wholly over another window of the planner.
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
}

QFont TooltipBubble::textFont() const {
  QFont font = QGuiApplication::font();
  if (const auto& family = AppTheme::bodyFamily()) font.setFamily(*family);
  setLiftedPixelSize(font, TooltipLook::kTextPx);
  return font;
}

QSize TooltipBubble::sizeFor(const QString& text) const {
  const QRect bounds = textBounds(textFont(), text);
  return {bounds.width() + 2 * (TooltipLook::kPaddingX + TooltipLook::kBorderWidth),
          bounds.height() + 2 * (TooltipLook::kPaddingY + TooltipLook::kBorderWidth)};
}

void TooltipBubble::showText(const QString& text, const QPoint& globalPos) {
  text_ = text;
  resize(sizeFor(text));
  // Rounded corners without relying on a compositor: what lies outside the outline is not part
  // of the window.
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect()), TooltipLook::kRadius, TooltipLook::kRadius);
  setMask(QRegion(outline.toFillPolygon().toPolygon()));
  place(globalPos);
  update();
  show();
  raise();
}

void TooltipBubble::place(const QPoint& globalPos) {
  QPoint at = globalPos + QPoint(TooltipLook::kPointerOffsetX, TooltipLook::kPointerOffsetY);
  const QScreen* screen = QGuiApplication::screenAt(globalPos);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry().adjusted(kScreenMargin, kScreenMargin,
                                                            -kScreenMargin, -kScreenMargin);
    // No room below the pointer: the bubble stands above it instead.
    if (at.y() + height() > area.bottom()) at.setY(globalPos.y() - height() - kScreenMargin);
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
  }
  move(at);
}

void TooltipBubble::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  // The whole window first: the pixels the mask keeps beyond the smooth outline stay in the fill.
  painter.fillRect(rect(), QColor::fromRgba(colors.raised));
  painter.setRenderHint(QPainter::Antialiasing);
  const double inset = TooltipLook::kBorderWidth / 2.0;
  painter.setPen(QPen(QColor::fromRgba(colors.border), TooltipLook::kBorderWidth));
  painter.setBrush(QColor::fromRgba(colors.raised));
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                          TooltipLook::kRadius, TooltipLook::kRadius);
  painter.setFont(textFont());
  painter.setPen(QColor::fromRgba(colors.text));
  const int edgeX = TooltipLook::kPaddingX + TooltipLook::kBorderWidth;
  const int edgeY = TooltipLook::kPaddingY + TooltipLook::kBorderWidth;
  painter.drawText(rect().adjusted(edgeX, edgeY, -edgeX, -edgeY), kTextFlags, text_);
}

}  // namespace nolvex
