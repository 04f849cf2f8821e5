/*
 * Paints a rounded track and, over it, an accent fill as wide as the stored fraction of the
 * widget; setting a new fraction or a change of theme colours just asks for a repaint, and each
 * paint reads the colours afresh.
 */
#include "widgets/inspector/VoiceProgressBar.h"

#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/VoiceNoteStyle.h"

namespace nolvex {

VoiceProgressBar::VoiceProgressBar(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setFixedHeight(VoiceNoteStyle::kBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void VoiceProgressBar::setFraction(double fraction) {
  const double clamped = std::clamp(fraction, 0.0, 1.0);
  // Compared after clamping, so going from 1.0 to 1.2 counts as no change and costs no repaint.
  if (clamped == fraction_) return;
  fraction_ = clamped;
  update();
}

void VoiceProgressBar::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double radius = height() / 2.0;
  QColor track = QColor::fromRgba(colors.border);
  // Replaces whatever alpha the border colour carries, so the track stays half transparent in
  // every theme.
  track.setAlphaF(static_cast<float>(VoiceNoteStyle::kBarTrackAlpha));
  painter.setBrush(track);
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
  if (fraction_ <= 0) return;
  painter.setBrush(QColor::fromRgba(colors.accent));
  painter.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), radius, radius);
}

}  // namespace nolvex
