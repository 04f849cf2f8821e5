#include "widgets/common/SnackBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"

namespace nolvex {
namespace {

constexpr int kTextSize = 13;
constexpr int kPadX = 16;
constexpr int kHeight = 36;
constexpr int kBottomGap = 16;
constexpr double kRadius = 8;

QFont messageFont(QFont font) {
  font.setPixelSize(kTextSize);
  return font;
}

}  // namespace

SnackBar::SnackBar(Container& container, QWidget* parent) : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hideTimer_.setSingleShot(true);
  hideTimer_.setTimerType(Qt::PreciseTimer);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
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
  const QWidget* host = parentWidget();
  const int textWidth = QFontMetrics(messageFont(font())).horizontalAdvance(message_);
  const int width = std::min(textWidth + 2 * kPadX, host->width());
  setGeometry((host->width() - width) / 2, host->height() - kHeight - kBottomGap, width, kHeight);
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
  const QRect text = rect().adjusted(kPadX, 0, -kPadX, 0);
  painter.drawText(text, Qt::AlignCenter,
                   QFontMetrics(font).elidedText(message_, Qt::ElideRight, text.width()));
}

}  // namespace nolvex
