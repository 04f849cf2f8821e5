/*
 * Draws the add-lane row by hand and, when clicked, asks the repository's lane store for the next
 * lane. A failure is only logged. The row repaints on a theme change because its colour is read
 * from the theme cell while painting.
 */
#include "widgets/timeline/gutter/AddTrackButton.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TrackQueries.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/timeline/gutter/GutterStyle.h"

namespace nolvex {
namespace {

constexpr int kIconGap = 4;

}  // namespace

AddTrackButton::AddTrackButton(Container& container, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setCursor(Qt::PointingHandCursor);
  // Reachable with Tab, but a click does not take the keyboard focus from where it was.
  setFocusPolicy(Qt::TabFocus);
  setText(QStringLiteral("Add lane"));
  connect(this, &QAbstractButton::clicked, this, &AddTrackButton::addLane);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

QSize AddTrackButton::sizeHint() const {
  // No width of its own: the names column sets the geometry and stretches the row across itself.
  return {0, GutterStyle::kAddRowHeight};
}

void AddTrackButton::addLane() {
  const Result<Track> added = container_.read(taskRepositoryProvider)->lanes().addNextTrack();
  if (!added.ok()) printDiagnostic(QStringLiteral("adding a lane failed"), added.error());
}

void AddTrackButton::paintEvent(QPaintEvent*) {
  const QColor muted = QColor::fromRgba(container_.read(themeColorsProvider).state().textMuted);
  QPainter painter(this);
  const double icon = GutterStyle::kAddIconSize;
  const double left = GutterStyle::kInset;
  // Centred by height: in a row of 34 the icon of 14 starts at y 10.
  drawIconGlyph(painter, QStringLiteral("add"), QPointF(left, (height() - icon) / 2), icon, muted);
  QFont font = painter.font();
  setLiftedPixelSize(font, GutterStyle::kAddLabelSize);
  painter.setFont(font);
  painter.setPen(muted);
  // The label starts at 10 + 14 + 4 = 28, so a row 100 wide leaves 100 - 10 - 28 = 62 for it.
  const int textLeft = static_cast<int>(left + icon) + kIconGap;
  const int textWidth = width() - GutterStyle::kInset - textLeft;
  // A very narrow row shows just the icon.
  if (textWidth <= 0) return;
  painter.drawText(QRect(textLeft, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, textWidth));
}

}  // namespace nolvex
