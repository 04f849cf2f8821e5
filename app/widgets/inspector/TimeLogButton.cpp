/*
 * Sizes and paints a button from one cached string, the formatted total of its spans. refresh()
 * rebuilds that string, and sizeHint(), ink() and paintEvent() read it, so an empty string puts
 * all three in the icon-only form together. A click opens the log dialog with the callback held at
 * that moment.
 */
#include "widgets/inspector/TimeLogButton.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "models/inspector/TimeLog.h"
#include "theme/ThemeColors.h"
#include "utils/format/DurationFormat.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/HeaderStyle.h"

namespace nolvex {

namespace {

QFont timeLogButtonFont(QFont font) {
  setLiftedPixelSize(font, HeaderStyle::kTimeLogTextPx);
  return font;
}

}  // namespace

TimeLogButton::TimeLogButton(Container& container, QList<CompletedSegment> spans,
                             TimeLogCallback log, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      spans_(std::move(spans)),
      log_(std::move(log)) {
  setObjectName(QStringLiteral("InspectorTimeLogButton"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Tooltips::setWait(this, HeaderStyle::kTimeLogTooltipWaitMs);
  connect(this, &QAbstractButton::clicked, this,
          [this] { openTimeLogDialog(container_, this, log_); });
  // Colours are looked up while painting, so a theme change needs a repaint but no new size.
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  refresh();
}

void TimeLogButton::setSpans(const QList<CompletedSegment>& spans) {
  if (spans == spans_) return;
  spans_ = spans;
  refresh();
}

void TimeLogButton::setLog(TimeLogCallback log) {
  log_ = std::move(log);
}

void TimeLogButton::refresh() {
  const auto total = timeLogTotal(spans_);
  // A total of zero or less becomes an empty string, not a formatted zero, and the other methods
  // take that as nothing logged.
  total_ = total > std::chrono::milliseconds{0} ? formatDuration(total) : QString();
  setToolTip(timeLogButtonTooltip(spans_));
  // The width follows the text, so the layout has to ask sizeHint() again; update() alone would
  // paint the new total in the old width.
  updateGeometry();
  update();
}

QRgb TimeLogButton::ink() const {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  return total_.isEmpty() ? colors.textMuted : colors.textSecondary;
}

QSize TimeLogButton::sizeHint() const {
  int width = HeaderStyle::kIconButtonSize;
  if (!total_.isEmpty()) {
    width = HeaderStyle::kTimeLogPaddingH * 2 + HeaderStyle::kIconGlyphSize +
            HeaderStyle::kTimeLogGap +
            QFontMetrics(timeLogButtonFont(font())).horizontalAdvance(total_);
  }
  return {width, HeaderStyle::kIconButtonSize};
}

void TimeLogButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = QColor::fromRgba(ink());
  const double size = HeaderStyle::kIconGlyphSize;
  // Without a total the icon is centred; with one it sits at the left padding that sizeHint()
  // counted.
  const double left = total_.isEmpty() ? (width() - size) / 2 : HeaderStyle::kTimeLogPaddingH;
  drawIconGlyph(painter, QStringLiteral("timelapse"), QPointF(left, (height() - size) / 2), size,
                color);
  if (total_.isEmpty()) return;
  painter.setFont(timeLogButtonFont(font()));
  painter.setPen(color);
  const QRectF text(left + size + HeaderStyle::kTimeLogGap, 0,
                    width() - left - size - HeaderStyle::kTimeLogGap, height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, total_);
}

}  // namespace nolvex
