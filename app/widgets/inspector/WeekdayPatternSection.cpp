/*
 * Draws one small bar with a letter beneath for each entry that weekdayBarsFor makes from seven
 * weekday shares. The section subscribes to the task's weekday pattern and hands each value to
 * showShares, which throws the old bars away, builds new ones and decides whether the section is
 * visible. Each bar widget keeps its own copy of its entry and works out its rectangle and colours
 * from it when painting.
 */
#include "widgets/inspector/WeekdayPatternSection.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr int kWeekdayCaptionPx = 10;
constexpr int kWeekdayLabelPx = 10;
constexpr double kWeekdayFlatHeight = 2;
constexpr double kWeekdayBarRadius = 3;

}  // namespace

WeekdayDayBar::WeekdayDayBar(Container& container, WeekdayBar bar, QWidget* parent)
    : QWidget(parent), container_(container), bar_(std::move(bar)) {
  setToolTip(bar_.tooltip);
  setMinimumHeight(static_cast<int>(kWeekdaySlotHeight) + kLabelHeight);
}

QSize WeekdayDayBar::sizeHint() const {
  return {kBarWidth * 2, static_cast<int>(kWeekdaySlotHeight) + kLabelHeight};
}

QRectF WeekdayDayBar::barRect() const {
  // A flat bar ignores its own height and gets a 2 px stub, so the day still shows a mark. With a
  // widget 28 wide the bar starts at x = 7; y grows downward, so subtracting the height from the
  // slot's puts its foot on the slot's bottom edge.
  const double height = bar_.flat ? kWeekdayFlatHeight : bar_.height;
  return QRectF((width() - kBarWidth) / 2.0, kWeekdaySlotHeight - height, kBarWidth, height);
}

QColor WeekdayDayBar::barColor() const {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Flat is tested before best, so a stub takes the border colour whatever the best flag says.
  if (bar_.flat) return QColor::fromRgba(colors.border);
  return QColor::fromRgba(bar_.best ? colors.success : colors.accent);
}

void WeekdayDayBar::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(barColor());
  painter.drawRoundedRect(barRect(), kWeekdayBarRadius, kWeekdayBarRadius);
  QFont font = painter.font();
  setLiftedPixelSize(font, kWeekdayLabelPx);
  font.setBold(bar_.best);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(bar_.best ? colors.success : colors.textMuted));
  painter.drawText(QRectF(0, kWeekdaySlotHeight, width(), kLabelHeight), Qt::AlignCenter,
                   bar_.letter);
}

WeekdayPatternSection::WeekdayPatternSection(Container& container, QString taskId,
                                             QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("WeekdayPatternSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(dialogText(QStringLiteral("BY WEEKDAY"), kWeekdayCaptionPx,
                               container_.read(themeColorsProvider).state().textMuted, this,
                               QFont::DemiBold));
  barBox_ = new QWidget(this);
  auto* row = new QHBoxLayout(barBox_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  column->addWidget(barBox_);
  // Stays hidden until showShares gets shares that yield bars.
  hide();
  // An error hides the section; a stream with neither value nor error changes nothing, so bars
  // already shown stay up.
  watch_ = container_.subscribe(weekdayPatternProvider(taskId), [this](const auto& stream) {
    if (stream.hasValue()) {
      showShares(stream.value());
    } else if (stream.hasError()) {
      hide();
    }
  });
  // Takes a value that is already there, without waiting for the next change. Showing the same
  // shares twice is harmless, as showShares rebuilds from scratch.
  const auto& now = container_.read(weekdayPatternProvider(taskId));
  if (now.hasValue()) showShares(now.value());
}

void WeekdayPatternSection::showShares(const std::array<double, 7>& shares) {
  // Deleting a bar also takes it out of its parent and the row layout. The list must be cleared
  // with it, and pointers got earlier from bars() are dangling from here on.
  qDeleteAll(bars_);
  bars_.clear();
  const std::optional<QList<WeekdayBar>> bars = weekdayBarsFor(shares);
  setVisible(bars.has_value());
  if (!bars) return;
  for (const WeekdayBar& bar : *bars) {
    auto* view = new WeekdayDayBar(container_, bar, barBox_);
    // The equal stretch gives all bars the same share of the width. The cast holds because the
    // constructor gives barBox_ a QHBoxLayout.
    static_cast<QHBoxLayout*>(barBox_->layout())->addWidget(view, 1);
    bars_.append(view);
  }
}

}  // namespace nolvex
