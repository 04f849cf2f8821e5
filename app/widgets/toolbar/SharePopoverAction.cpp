/*
 * Draws and runs one row button: a glyph on the left and, beside it, a title with an optional
 * muted subtitle under it. The constructor keeps the title as the button's own text and ties the
 * click to the callback it is given. sizeHint and paintEvent both take their fonts from fontOf and
 * their spacing from ToolbarStyle, so a change to the row's geometry has to be made in both.
 */
#include "widgets/toolbar/SharePopoverAction.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

SharePopoverAction::SharePopoverAction(Container& container, QString icon, const QString& title,
                                       QString subtitle, std::function<void()> onTap, int height,
                                       QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      icon_(std::move(icon)),
      subtitle_(std::move(subtitle)),
      height_(height) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  // paintEvent asks underMouse, and this attribute is what makes Qt repaint the button when the
  // pointer enters or leaves.
  setAttribute(Qt::WA_Hover);
  setToolTip(QString());
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (!onTap) return;
    // The callback runs inside Qt's signal delivery, which exceptions must not cross, so a
    // std::exception ends here as a diagnostic.
    try {
      onTap();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("could not run a share entry"),
                      QString::fromUtf8(error.what()));
    }
  });
}

QFont SharePopoverAction::fontOf(int px, bool bold) const {
  QFont f = font();
  setLiftedPixelSize(f, px);
  f.setWeight(bold ? QFont::DemiBold : QFont::Normal);
  return f;
}

// Asks for the width of the longer text, each measured in the font it is painted in: a title of 80
// over a subtitle of 120 gives a textWidth of 120. At that width paintEvent gets the same
// textWidth back, so neither text is cut.
QSize SharePopoverAction::sizeHint() const {
  const int textWidth = std::max(
      QFontMetrics(fontOf(ToolbarStyle::kShareTitlePx, true)).horizontalAdvance(text()),
      QFontMetrics(fontOf(ToolbarStyle::kShareSubtitlePx, false)).horizontalAdvance(subtitle_));
  return {2 * ToolbarStyle::kShareRowPadX + ToolbarStyle::kShareRowIconPx +
              ToolbarStyle::kShareRowGap + textWidth,
          height_};
}

void SharePopoverAction::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || hasFocus()) {
    QColor hover = QColor::fromRgba(colors.text);
    hover.setAlphaF(ToolbarStyle::kActionHoverAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hover);
    painter.drawRoundedRect(rect(), ToolbarStyle::kActionRadius, ToolbarStyle::kActionRadius);
  }
  const int iconPx = ToolbarStyle::kShareRowIconPx;
  const int left = ToolbarStyle::kShareRowPadX;
  drawIconGlyph(painter, icon_, QPointF(left, (height() - iconPx) / 2.0), iconPx,
                QColor::fromRgba(colors.accent));

  const int textLeft = left + iconPx + ToolbarStyle::kShareRowGap;
  // Held at 0 for a row narrower than its icon, gap and padding.
  const int textWidth = std::max(0, width() - textLeft - ToolbarStyle::kShareRowPadX);
  const QFont titleFont = fontOf(ToolbarStyle::kShareTitlePx, true);
  const QFont subtitleFont = fontOf(ToolbarStyle::kShareSubtitlePx, false);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics subtitleMetrics(subtitleFont);
  const int block =
      titleMetrics.height() +
      (subtitle_.isEmpty() ? 0 : ToolbarStyle::kShareSubtitleGap + subtitleMetrics.height());
  // Title and subtitle are centred as one block: in a row 48 high, 18 + 2 + 14 = 34 puts top at 7,
  // while a title of 18 alone starts at 15.
  int top = (height() - block) / 2;
  painter.setFont(titleFont);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
  if (subtitle_.isEmpty()) return;
  top += titleMetrics.height() + ToolbarStyle::kShareSubtitleGap;
  painter.setFont(subtitleFont);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRect(textLeft, top, textWidth, subtitleMetrics.height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, textWidth));
}

}  // namespace nolvex
