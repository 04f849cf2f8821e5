/*
 * Shows how the instances of a repeat series went, as counts and a strip of small day cells. The
 * subscription and the single read at construction both end in showInstances, which hides the row
 * when there is no history and otherwise builds the cells anew. Each cell handles its own click:
 * it centres the timeline on its instance and then selects it, and the selection carries the
 * change to the inspector.
 */
#include "widgets/inspector/RecurrenceHistoryRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/inspector/SeriesRows.h"
#include "models/task/TaskEnums.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr QRgb kSeriesDoneFill = 0xFF34D399;
constexpr QRgb kSeriesMissedFill = 0xFFEF4A6E;
constexpr QRgb kSeriesPartialFill = 0xFFF5A623;
constexpr int kSeriesCellGap = 4;
constexpr int kSeriesCaptionPx = 10;
constexpr double kSeriesCellRadius = 3;
constexpr double kSeriesRingWidth = 2;

}  // namespace

// The cell keeps the id and state it was built with and watches no instance data. A changed
// instance is shown by replacing the cell.
SeriesDayCell::SeriesDayCell(Container& container, const TaskBlock& instance, bool current,
                             QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      instanceId_(instance.id),
      state_(instance.state),
      current_(current) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setToolTip(formatDate(instance.start) + QStringLiteral(" · ") +
             seriesStateWord(BlockStateX::fromName(instance.state)));
  // The click handler holds its own copies of the id and start, so it does not read them through a
  // cell that the selection may cause to be replaced.
  const QString id = instance.id;
  const Instant start = instantFrom(instance.start);
  connect(this, &QAbstractButton::clicked, this, [&container, id, start] {
    // Centred first: selecting moves the inspector, which may replace this row.
    container.read(timelineViewportProvider).centerOn(start);
    container.read(selectionProvider).selectOnly(id);
  });
}

QColor SeriesDayCell::fillColor() const {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  switch (BlockStateX::fromName(state_)) {
    case BlockState::completed:
      return QColor::fromRgba(kSeriesDoneFill);
    case BlockState::missed:
      return QColor::fromRgba(kSeriesMissedFill);
    case BlockState::partial:
      return QColor::fromRgba(kSeriesPartialFill);
    case BlockState::cancelled:
      return QColor::fromRgba(colors.border);
    // Any state not named above gets the plain surface fill, so a newly added state would look
    // like this until it has a case of its own.
    default:
      return QColor::fromRgba(colors.surface);
  }
}

void SeriesDayCell::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on the outline, so the box shrinks by half the pen width to keep the stroke
  // inside the widget. In a 16 pixel cell the 2 pixel ring leaves a 14 pixel box, and the ordinary
  // 1 pixel border leaves 15.
  const double inset = current_ ? kSeriesRingWidth / 2 : 0.5;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  painter.setBrush(fillColor());
  painter.setPen(current_ ? QPen(QColor::fromRgba(colors.focus), kSeriesRingWidth)
                          : QPen(QColor::fromRgba(colors.border), 1));
  painter.drawRoundedRect(box, kSeriesCellRadius, kSeriesCellRadius);
}

RecurrenceHistoryRow::RecurrenceHistoryRow(Container& container, QString taskId, QWidget* parent)
    : QWidget(parent), container_(container), taskId_(std::move(taskId)) {
  setObjectName(QStringLiteral("RecurrenceHistoryRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* caption = new QHBoxLayout;
  caption->addWidget(dialogText(QStringLiteral("HOW IT HAS GONE"), kSeriesCaptionPx,
                                colors.textMuted, this, QFont::DemiBold));
  caption->addStretch(1);
  counts_ = dialogText(QString(), kSeriesCaptionPx, colors.textSecondary, this);
  caption->addWidget(counts_);
  column->addLayout(caption);
  cellBox_ = new QWidget(this);
  // The layout is not kept in a member; showInstances reaches it through cellBox_->layout().
  new FlowLayout(kSeriesCellGap, cellBox_);
  cellBox_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(cellBox_);
  // Stays hidden until showInstances finds a history, so nothing shows while the data is still
  // loading.
  hide();
  // An update without a value is passed over, which leaves the last strip standing.
  watch_ = container_.subscribe(recurrenceFamilyProvider(taskId_), [this](const auto& stream) {
    if (stream.hasValue()) showInstances(stream.value());
  });
  // Shows a value that is already there at once instead of waiting for the next change.
  const auto& now = container_.read(recurrenceFamilyProvider(taskId_));
  if (now.hasValue()) showInstances(now.value());
}

QString RecurrenceHistoryRow::countsText() const { return counts_->text(); }

// Deletes the old cells immediately, so pointers taken from cells() hold only until the next value
// arrives. Without a history the row ends up hidden and with no cells.
void RecurrenceHistoryRow::showInstances(const std::vector<TaskBlock>& instances) {
  qDeleteAll(cells_);
  cells_.clear();
  const std::optional<SeriesHistory> history = seriesHistoryFor(instances);
  setVisible(history.has_value());
  if (!history) return;
  counts_->setText(seriesCountsText(*history));
  // These are indexes into the instances vector, not days: positions 2 and 3 pick instances[2] and
  // instances[3]. The access is unchecked, so history and vector have to belong together, as they
  // do here.
  for (const int at : history->cellPositions) {
    const TaskBlock& instance = instances[static_cast<size_t>(at)];
    // The instance whose id is the inspected task's own gets the focus ring.
    auto* cell = new SeriesDayCell(container_, instance, instance.id == taskId_, cellBox_);
    cellBox_->layout()->addWidget(cell);
    cells_.append(cell);
  }
}

}  // namespace nolvex
