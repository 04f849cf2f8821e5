/*
 * Paints a rounded button in the theme's accent colour, with either its centred label or a child
 * spinner in the middle. setBusy flips one flag that both shows the spinner and makes paintEvent
 * leave the label out. The accent is read afresh at each paint, so a theme change needs just a
 * repaint to recolour the fill and label.
 */
#include "widgets/account/FilledButton.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/account/SignInStyle.h"
#include "widgets/common/BusySpinner.h"

namespace nolvex {

namespace {

constexpr double kFilledDisabledOpacity = 0.55;
constexpr QRgb kFilledLabelOnDark = 0xFFFFFFFF;
constexpr QRgb kFilledLabelOnLight = 0xFF15151A;
constexpr int kFilledLightFillGray = 150;

// The label and ring stay readable on both light and dark accents.
QRgb filledLabelOn(QRgb fill) {
  // qGray weighs green most and blue least: pure yellow gives 215 and gets the dark label, pure
  // blue gives 39 and gets the white one.
  return qGray(fill) > kFilledLightFillGray ? kFilledLabelOnLight : kFilledLabelOnDark;
}

}  // namespace

SignInFilledButton::SignInFilledButton(Container& container, const QString& label,
                                       QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      ring_(new BusySpinner(container, SignInStyle::kRingSide,
                            filledLabelOn(container.read(themeColorsProvider).state().accent),
                            this, SignInStyle::kRingStroke)) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QFont f = font();
  f.setPixelSize(SignInStyle::kButtonPx);
  f.setWeight(QFont::DemiBold);
  setFont(f);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ring_->hide();
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

// Changes the look and leaves the enabled state to the caller, as JoinForm::refresh does with its
// own setEnabled call.
void SignInFilledButton::setBusy(bool busy) {
  busy_ = busy;
  ring_->setVisible(busy);
  update();
}

QSize SignInFilledButton::sizeHint() const {
  return {fontMetrics().horizontalAdvance(text()) + 48, SignInStyle::kButtonHeight};
}

void SignInFilledButton::resizeEvent(QResizeEvent*) {
  ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
}

void SignInFilledButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The spinner is a child widget with its own painting, so this dimming reaches the fill and the
  // label but not the ring.
  if (!isEnabled() || busy_) painter.setOpacity(kFilledDisabledOpacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors.accent));
  painter.drawRoundedRect(QRectF(rect()), SignInStyle::kButtonRadius, SignInStyle::kButtonRadius);
  if (busy_) return;
  painter.setPen(QColor::fromRgba(filledLabelOn(colors.accent)));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
