/*
 * Paints an icon and an optional text in the theme's muted text colour, with no handling of
 * clicks. The constructor and later callers both go through setContent(), which stores the content
 * and asks for a new layout and a repaint. sizeHint() and paintEvent() use the same paddings, so
 * they have to change together.
 */
#include "widgets/toolbar/ToolbarNote.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

ToolbarNote::ToolbarNote(Container& container, QString icon, QString label, QWidget* parent)
    : QWidget(parent), container_(container) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  QFont labelFont = font();
  labelFont.setPixelSize(ToolbarStyle::kNoteTextPx);
  setFont(labelFont);
  // A repaint is enough, because the colour is read from the container at paint time and not
  // stored.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  setContent(std::move(icon), std::move(label));
}

void ToolbarNote::setContent(QString icon, QString label) {
  icon_ = std::move(icon);
  label_ = std::move(label);
  setAccessibleName(label_);
  // The width depends on the label, so the layout has to ask for the size hint again.
  updateGeometry();
  update();
}

// A label 40 pixels wide gives 4 * 2 + 17 + 5 + 40 = 70; without a label the gap goes too, leaving
// 25.
QSize ToolbarNote::sizeHint() const {
  int width = ToolbarStyle::kNotePadX * 2 + ToolbarStyle::kNoteIconPx;
  if (!label_.isEmpty()) {
    width += ToolbarStyle::kNoteGap + QFontMetrics(font()).horizontalAdvance(label_);
  }
  return {width, ToolbarStyle::kPillHeight};
}

void ToolbarNote::paintEvent(QPaintEvent*) {
  const QColor ink = QColor::fromRgba(container_.read(themeColorsProvider).state().textMuted);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  drawIconGlyph(painter, icon_,
                QPointF(ToolbarStyle::kNotePadX, (height() - ToolbarStyle::kNoteIconPx) / 2.0),
                ToolbarStyle::kNoteIconPx, ink);
  if (label_.isEmpty()) return;
  painter.setPen(ink);
  painter.setFont(font());
  const int textLeft = ToolbarStyle::kNotePadX + ToolbarStyle::kNoteIconPx + ToolbarStyle::kNoteGap;
  painter.drawText(QRect(textLeft, 0, width() - textLeft, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label_);
}

}  // namespace nolvex
