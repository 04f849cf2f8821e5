/*
 * Paints task tiles in a scrolling grid and turns taps into calls with the task's id. New tasks
 * and resizes go through relayout, which works out the grid and the scroll range; painting and hit
 * testing then convert between content and viewport with the scroll bar's value. Titles are
 * wrapped on first painting and cached by index, so the cache is reset when the tasks, the tile
 * width or the text lift change. Hover and ink are held as indices too, and a new task list clears
 * them.
 */
#include "widgets/board/GalleryTiles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVariantAnimation>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/task/TaskBlockX.h"
#include "state/shell/Selection.h"
#include "theme/AppTheme.h"
#include "widgets/board/GalleryStyle.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

namespace {

// Scales the alpha the colour already has instead of replacing it: alpha 0.5 at opacity 0.16 gives
// 0.08.
QColor galleryAlpha(QRgb rgb, double opacity) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

// The band's outline: rounded at the top, square at the bottom.
QPainterPath galleryBandPath(const QRectF& band, double radius) {
  QPainterPath path;
  path.moveTo(band.left(), band.bottom());
  path.lineTo(band.left(), band.top() + radius);
  // Qt measures arc angles counterclockwise from three o'clock, so 180 with a sweep of -90 runs
  // clockwise from the left edge to the top. The second arc goes on from 90 to the right edge.
  path.arcTo(QRectF(band.left(), band.top(), 2 * radius, 2 * radius), 180, -90);
  path.lineTo(band.right() - radius, band.top());
  path.arcTo(QRectF(band.right() - 2 * radius, band.top(), 2 * radius, 2 * radius), 90, -90);
  path.lineTo(band.right(), band.bottom());
  path.closeSubpath();
  return path;
}

}  // namespace

GalleryTiles::GalleryTiles(Container& container, TileTapped onTap, QWidget* parent)
    : QAbstractScrollArea(parent),
      container_(container),
      onTap_(std::move(onTap)),
      colors_(TarpinColors::darkDefault()) {
  setObjectName(QStringLiteral("GalleryTiles"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Without tracking, move events arrive only while a button is held, and hovering would go
  // unnoticed.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(24);
}

GalleryTiles::~GalleryTiles() = default;

void GalleryTiles::setTasks(std::vector<TaskBlock> tasks) {
  tasks_ = std::move(tasks);
  // One empty slot for each task; titleLinesFor indexes this vector without a bounds check, so its
  // size must follow tasks_.
  titleLines_.assign(tasks_.size(), std::nullopt);
  hovered_.reset();
  // A fade still running may go on changing ink_, but without an inked index no tile shows it.
  inked_.reset();
  relayout();
  viewport()->update();
}

void GalleryTiles::setSelection(const SelectionState& selection) {
  // Kept as a set because paintEvent looks up the id of each tile it draws.
  selected_ = QSet<QString>(selection.ids().begin(), selection.ids().end());
  viewport()->update();
}

void GalleryTiles::setColors(const TarpinColors& colors) {
  colors_ = colors;
  verticalScrollBar()->setStyleSheet(AppTheme::styleSheet(colors));
  viewport()->update();
}

QRectF GalleryTiles::tileInView(int index) const {
  return grid_.tileRect(index).translated(0, -verticalScrollBar()->value());
}

void GalleryTiles::scrollTo(int offset) {
  verticalScrollBar()->setValue(offset);
}

void GalleryTiles::relayout() {
  const GalleryGrid grid = GalleryGrid::forViewWidth(viewport()->width());
  // Wrapping depends on the tile's width, so a change of height alone keeps the cached titles.
  if (grid.columns != grid_.columns || grid.tileWidth != grid_.tileWidth) {
    titleLines_.assign(tasks_.size(), std::nullopt);
  }
  grid_ = grid;
  const int content =
      static_cast<int>(std::ceil(grid_.contentHeight(static_cast<int>(tasks_.size()))));
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(viewport()->height());
  // Content of 1000 pixels in a viewport of 400 scrolls from 0 to 600; content that fits gets the
  // range 0 to 0. A changed range can show or hide the bar, which resizes the viewport and leads
  // back here with the new width.
  bar->setRange(0, std::max(0, content - viewport()->height()));
}

void GalleryTiles::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void GalleryTiles::scrollContentsBy(int, int) {
  viewport()->update();
}

// Adds the scroll offset before asking the grid: a point at y 30 with the bar at 200 is looked up
// at content y 230.
std::optional<int> GalleryTiles::indexAt(QPointF viewportPoint) const {
  return grid_.indexAt(viewportPoint + QPointF(0, verticalScrollBar()->value()),
                       static_cast<int>(tasks_.size()));
}

const QString& GalleryTiles::titleLinesFor(int index) {
  // The lift is compared on each call, as this class gets no notice of its change. The cache must
  // be dropped before the slot is taken, since assign would invalidate the reference.
  if (titleLinesLifted_ != smallTextLifted()) {
    titleLinesLifted_ = smallTextLifted();
    titleLines_.assign(tasks_.size(), std::nullopt);
  }
  auto& lines = titleLines_[static_cast<size_t>(index)];
  if (!lines) {
    const QString title = tasks_[static_cast<size_t>(index)].title.trimmed();
    // Must match the text rectangle in paintEvent, which takes the same margin from both sides.
    // The max below keeps the width positive for very narrow tiles.
    const int width = static_cast<int>(grid_.tileWidth - 2 * GalleryStyle::kTextMarginX);
    lines = title.isEmpty() ? QStringLiteral("Untitled")
                            : elidedLines(title, GalleryStyle::titleFont(), std::max(1, width),
                                          GalleryStyle::kTitleLines);
  }
  return *lines;
}

void GalleryTiles::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const double scroll = verticalScrollBar()->value();
  // The range is half open: end is the index after the last tile to draw.
  const auto [first, end] = grid_.rowsBetween(scroll, scroll + viewport()->height(),
                                              static_cast<int>(tasks_.size()));
  const QFont titleFont = GalleryStyle::titleFont();
  const QFont stateFont = GalleryStyle::stateFont();
  const QFont iconFont = GalleryStyle::iconFont();
  const double titleLine = GalleryStyle::titleLine();
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF stateMetrics(stateFont);
  for (int index = first; index < end; ++index) {
    const TaskBlock& task = tasks_[static_cast<size_t>(index)];
    const QRectF tile = tileInView(index);
    const bool selected = selected_.contains(task.id);

    QPainterPath outline;
    outline.addRoundedRect(tile, GalleryStyle::kTileRadius, GalleryStyle::kTileRadius);
    painter.fillPath(outline, QColor::fromRgba(colors_.surface));

    const double inset = GalleryStyle::kBorderWidth;
    // The band starts one border width inside the tile, and its height is cut by the same amount,
    // so it still ends 46 pixels below the tile's top, where the text area is measured from.
    const QRectF band(tile.left() + inset, tile.top() + inset, tile.width() - 2 * inset,
                      GalleryStyle::kBandHeight - inset);
    painter.fillPath(galleryBandPath(band, GalleryStyle::kBandRadius),
                     galleryAlpha(static_cast<QRgb>(task.colorValue), GalleryStyle::kBandOpacity));
    const QString icon = task.icon.value_or(QString()).trimmed();
    if (!icon.isEmpty()) {
      painter.setFont(iconFont);
      painter.setPen(QColor::fromRgba(colors_.text));
      painter.drawText(band, Qt::AlignCenter, icon);
    }

    const bool untitled = task.title.trimmed().isEmpty();
    const QRectF text(tile.left() + GalleryStyle::kTextMarginX,
                      tile.top() + GalleryStyle::kBandHeight + GalleryStyle::kTextMarginY,
                      tile.width() - 2 * GalleryStyle::kTextMarginX,
                      tile.height() - GalleryStyle::kBandHeight - 2 * GalleryStyle::kTextMarginY);
    painter.setFont(titleFont);
    painter.setPen(QColor::fromRgba(untitled ? colors_.textMuted : colors_.text));
    const QStringList lines = titleLinesFor(index).split(QLatin1Char('\n'));
    // Each line centred in a box of the line height.
    const double lead = (titleLine - titleMetrics.height()) / 2 + titleMetrics.ascent();
    for (int i = 0; i < lines.size(); ++i) {
      painter.drawText(QPointF(text.left(), text.top() + i * titleLine + lead), lines[i]);
    }
    painter.setFont(stateFont);
    painter.setPen(QColor::fromRgba(colors_.textMuted));
    // The y passed to drawText is the baseline; going up by the descent rests the bottom of the
    // text on the margin.
    painter.drawText(QPointF(text.left(), text.bottom() - stateMetrics.descent()),
                     BlockStateX::label(TaskBlockX::blockState(task)));

    if (hovered_ == index || inked_ == index) {
      // Hover and ink add up: a hovered tile just tapped gets 0.06 + 0.16 = 0.22, and halfway
      // through the fade 0.06 + 0.08 = 0.14.
      const double wash = (hovered_ == index ? GalleryStyle::kHoverOpacity : 0) +
                          (inked_ == index ? GalleryStyle::kInkOpacity * ink_ : 0);
      painter.fillPath(outline, galleryAlpha(colors_.accent, wash));
    }
    const double border =
        selected ? GalleryStyle::kSelectedBorderWidth : GalleryStyle::kBorderWidth;
    painter.setPen(QPen(QColor::fromRgba(selected ? colors_.accent : colors_.hairline), border));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path in by half the width keeps the stroke
    // inside the tile. The selected border of 2 moves in by 1 and takes radius 7.
    const double half = border / 2;
    painter.drawRoundedRect(tile.adjusted(half, half, -half, -half),
                            GalleryStyle::kTileRadius - half, GalleryStyle::kTileRadius - half);
  }
}

void GalleryTiles::mousePressEvent(QMouseEvent* event) {
  taps_.press(*event, indexAt(event->position()));
}

void GalleryTiles::mouseReleaseEvent(QMouseEvent* event) {
  const auto tapped = taps_.release(*event, indexAt(event->position()));
  if (!tapped) return;
  // The ink starts before the callback: if the owner replaces the tasks in response, setTasks
  // clears the ink, whereas an index set afterwards could fall on another task.
  startInk(*tapped);
  onTap_(tasks_[static_cast<size_t>(*tapped)].id);
}

void GalleryTiles::mouseMoveEvent(QMouseEvent* event) {
  setHovered(indexAt(event->position()));
}

void GalleryTiles::leaveEvent(QEvent*) {
  setHovered(std::nullopt);
}

void GalleryTiles::setHovered(std::optional<int> index) {
  // Moves within one tile end here, without a repaint.
  if (index == hovered_) return;
  hovered_ = index;
  viewport()->setCursor(index ? Qt::PointingHandCursor : Qt::ArrowCursor);
  viewport()->update();
}

void GalleryTiles::startInk(int index) {
  // A fade that is stopped early does not emit finished, so it can't clear the index set below.
  // The fade deletes itself once stopped, which is why inkFade_ is a QPointer.
  if (inkFade_) inkFade_->stop();
  if (!container_.read(motionEnabledProvider)) return;
  inked_ = index;
  auto* fade = new QVariantAnimation(this);
  fade->setDuration(GalleryStyle::kInkMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    ink_ = value.toDouble();
    viewport()->update();
  });
  connect(fade, &QVariantAnimation::finished, this, [this] {
    inked_.reset();
    viewport()->update();
  });
  inkFade_ = fade;
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace nolvex
