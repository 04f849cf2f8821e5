/*
 * Fills the pane with the surface colour and writes two centred lines, the view's name and a fixed
 * note, on either side of the middle. Colours are read at each paint, so a theme change needs only
 * a repaint.
 */
#include "widgets/home/PlaceholderPane.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

namespace {

constexpr int kNameSize = 14;
constexpr int kNoteSize = 12;

}  // namespace

PlaceholderPane::PlaceholderPane(Container& container, QString viewName, QWidget* parent)
    : QWidget(parent), container_(container), viewName_(std::move(viewName)) {
  setObjectName(QStringLiteral("PlaceholderPane"));
  setAccessibleName(viewName_);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void PlaceholderPane::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(colors.surface));
  QFont name = font();
  setLiftedPixelSize(name, kNameSize);
  name.setWeight(QFont::Medium);
  QFont note = font();
  setLiftedPixelSize(note, kNoteSize);
  // The name rests on the bottom of the upper half and the note hangs from the top of the lower
  // one, so the pair stays centred at different heights. At a height of 200 the upper box ends at
  // 100 and the lower starts at 102.
  const QRect top(0, 0, width(), height() / 2);
  const QRect bottom(0, height() / 2 + 2, width(), height() / 2 - 2);
  painter.setFont(name);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, viewName_);
  painter.setFont(note);
  painter.setPen(withAlphaF(colors.textMuted, 0.8));
  painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Not part of this build yet"));
}

}  // namespace nolvex
