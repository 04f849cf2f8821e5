/*
 * Each message is measured, the bar is sized and placed inside its parent to fit, and a
 * single-shot timer then hides it. Measuring in place() and drawing in paintEvent() share
 * messageFont(), kSnackTextFlags and the horizontal padding: change them for one only and the text
 * no longer fits its box.
 */
#include "widgets/common/SnackBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {
namespace {

constexpr int kTextSize = 13;
constexpr int kPadX = 16;
constexpr int kPadY = 9;
constexpr int kHeight = 36;
constexpr int kBottomGap = 16;
constexpr int kSideGap = 16;
constexpr int kSnackTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
constexpr double kRadius = 8;

QFont messageFont(QFont font) {
  setLiftedPixelSize(font, kTextSize);
  return font;
}

}  // namespace

SnackBar::SnackBar(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hideTimer_.setSingleShot(true);
  hideTimer_.setTimerType(Qt::PreciseTimer);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  // An explicitly hidden child stays hidden when its parent is shown, so no empty bar appears
  // before the first message.
  hide();
}

void SnackBar::showMessage(const QString& message, int milliseconds) {
  message_ = message;
  place();
  show();
  raise();
  update();
  hideTimer_.start(milliseconds);
}

void SnackBar::place() {
  // Measured in the font it will be drawn in, which polishing settles.
  ensurePolished();
  const QWidget* host = parentWidget();
  // A message wider than the window wraps to further lines rather than losing its end.
  const int room = std::max(1, host->width() - 2 * kSideGap - 2 * kPadX);
  const QRect text = QFontMetrics(messageFont(font())).boundingRect(QRect(0, 0, room, 0),
                                                                   kSnackTextFlags, message_);
  // In a host 400 wide, room is 336; text filling it gives a bar of 368, leaving 16 at each side.
  // A word too long to wrap can exceed room, hence the cap.
  const int width = std::min(text.width() + 2 * kPadX, host->width());
  // Text up to 18 high keeps the height of 36; taller text makes the bar grow upwards, its bottom
  // gap unchanged.
  const int height = std::max(kHeight, text.height() + 2 * kPadY);
  setGeometry((host->width() - width) / 2, host->height() - height - kBottomGap, width, height);
}

void SnackBar::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(QColor::fromRgba(colors.raised));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  const QFont font = messageFont(painter.font());
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(rect().adjusted(kPadX, 0, -kPadX, 0), kSnackTextFlags, message_);
}

}  // namespace nolvex
