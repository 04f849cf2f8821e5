/*
 * Draws a check box row whose tick is set from outside. A click only reports the value wanted
 * through onToggle_; the row looks different once its owner calls setOn(). The button's own
 * checked state is not used, on_ takes its place.
 */
#include "widgets/toolbar/PopoverCheckRow.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

PopoverCheckRow::PopoverCheckRow(Container& container, const QString& label, bool on,
                                 bool fadeLabelWhenOff, std::function<void(bool)> onToggle,
                                 QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      on_(on),
      fadeLabelWhenOff_(fadeLabelWhenOff),
      onToggle_(std::move(onToggle)) {
  setObjectName(QStringLiteral("PopoverCheckRow"));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont labelFont = font();
  labelFont.setPixelSize(ToolbarStyle::kCheckRowTextPx);
  // Set on the widget, so that font() in sizeHint() and the painter, which starts with the
  // widget's font, use the same size.
  setFont(labelFont);
  setText(label);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // on_ stays as it is here: an owner that turns the change down needs to do nothing to undo it.
    if (onToggle_) onToggle_(!on_);
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void PopoverCheckRow::setOn(bool on) {
  // Owners may call this for every row after each change; only rows that differ repaint.
  if (on == on_) return;
  on_ = on;
  update();
}

QSize PopoverCheckRow::sizeHint() const {
  return {ToolbarStyle::kCheckRowIconPx + ToolbarStyle::kCheckRowGap +
              QFontMetrics(font()).horizontalAdvance(text()),
          ToolbarStyle::kCheckRowHeight};
}

void PopoverCheckRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int icon = ToolbarStyle::kCheckRowIconPx;
  const QColor boxColour = QColor::fromRgba(on_ ? colors.accent : colors.textMuted);
  // Centred vertically at the left edge. Dividing by 2.0 keeps the half pixel: height 29 with an
  // 18-pixel icon gives 5.5.
  drawIconGlyph(painter,
                on_ ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                QPointF(0, (height() - icon) / 2.0), icon, boxColour);
  // The label is muted only when the row is off and fading was asked for; in the other three cases
  // it has the full text colour.
  painter.setPen(QColor::fromRgba(!on_ && fadeLabelWhenOff_ ? colors.textMuted : colors.text));
  const QRect textRect = rect().adjusted(icon + ToolbarStyle::kCheckRowGap, 0, 0, 0);
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textRect.width()));
}

}  // namespace nolvex
