/*
 * Builds a column from a model, a delegate and a list view, and draws the panel around them. The
 * height decides who paints the heading: the column itself when it is pinned, or the delegate as
 * the list's first row when it scrolls. Pointer movement is caught on the list's viewport and
 * turned into a hovered row in the model, whose change signals repaint the cards concerned. Clicks
 * go back to the owner as task ids.
 */
#include "widgets/board/KanbanColumn.h"

#include <QCursor>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "theme/AppTheme.h"
#include "widgets/board/KanbanCardCache.h"
#include "widgets/board/KanbanCardDelegate.h"
#include "widgets/board/KanbanCardModel.h"
#include "widgets/board/KanbanStyle.h"

namespace nolvex {

namespace {

// The list sits inside the column's border.
constexpr int kKanbanListInset = 1;

QColor kanbanColumnAlpha(QRgb rgb, double opacity) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

}  // namespace

// The model uses its cache without a null check, so a missing one is replaced before the model is
// built. The inset passed to the delegate is 8 - 1 = 7: the list starts 1 inside the column, which
// puts the cards 8 from its edge.
KanbanColumn::KanbanColumn(BoardColumn column, CardTapped onTap,
                           std::shared_ptr<KanbanCardCache> cards, QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      model_(new KanbanCardModel(cards ? std::move(cards) : std::make_shared<KanbanCardCache>(),
                                 this)),
      delegate_(new KanbanCardDelegate(KanbanStyle::kCardsMarginX - kKanbanListInset, this)),
      list_(new QListView(this)),
      colors_(TarpinColors::darkDefault()) {
  setObjectName(QStringLiteral("KanbanColumn"));
  // Read before the tasks are moved into the model on the next statement, after which the vector's
  // size could no longer be relied on.
  const int count = static_cast<int>(column.tasks.size());
  model_->setTasks(std::move(column.tasks),
                   {std::move(column.title), std::move(column.subtitle), count, column.emphasised});
  list_->setObjectName(QStringLiteral("KanbanCards"));
  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setMouseTracking(true);
  list_->setAutoFillBackground(false);
  list_->viewport()->setAutoFillBackground(false);
  list_->setAttribute(Qt::WA_TranslucentBackground);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Card heights differ, so rows are laid out in batches instead of all at once.
  list_->setLayoutMode(QListView::Batched);
  list_->setBatchSize(200);
  list_->verticalScrollBar()->setSingleStep(24);
  // Mouse events over the list are delivered to its viewport, not to this widget, so hovering has
  // to be followed from there.
  list_->viewport()->installEventFilter(this);
  // Cards move under a still pointer while the list scrolls.
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    // Without this check, scrolling by other means would look up a row for a pointer that is
    // somewhere else.
    if (list_->viewport()->underMouse()) {
      hoverAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
    }
  });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    // The heading row has no task, so a click on it does nothing.
    if (const TaskBlock* task = model_->taskAt(index.row())) onTap_(task->id);
  });
}

void KanbanColumn::setSelection(const QSet<QString>& selectedIds) {
  model_->setSelection(selectedIds);
}

void KanbanColumn::setColors(const TarpinColors& colors) {
  colors_ = colors;
  delegate_->setColors(colors);
  // The scroll bar gets its own style sheet for these colours, and the viewport is updated
  // separately because the delegate has no way to ask for a repaint.
  list_->verticalScrollBar()->setStyleSheet(AppTheme::styleSheet(colors));
  list_->viewport()->update();
  update();
}

const KanbanColumnHeading& KanbanColumn::heading() const {
  return model_->heading();
}

bool KanbanColumn::headingScrollsAway() const {
  return model_->headingInList();
}

std::optional<QPoint> KanbanColumn::cardCentre(const QString& taskId) const {
  const auto row = model_->rowOf(taskId);
  if (!row) return std::nullopt;
  const QRect rect = list_->visualRect(model_->index(*row));
  // A row with no valid rectangle, or one scrolled out of the viewport, has no point to give. A
  // card partly in view still counts, so its centre may lie outside the visible part.
  if (!rect.isValid() || !list_->viewport()->rect().intersects(rect)) return std::nullopt;
  // Taken from the card and not from the row, whose height includes the gap below and would pull
  // the centre down.
  const QRectF card = delegate_->cardRect(rect, model_->cardAt(*row).height);
  return list_->viewport()->mapTo(this, card.center().toPoint());
}

// At a height of 139 the heading becomes a row and the list starts at 1; at 140 the heading is
// pinned and the list starts below it. The model ignores a repeated value, so resizing resets the
// list just when that limit is crossed.
void KanbanColumn::relayout() {
  const bool scrollsAway = height() < KanbanStyle::kStickyHeaderMinHeight;
  model_->setHeadingInList(scrollsAway);
  const int top =
      scrollsAway ? kKanbanListInset : static_cast<int>(std::ceil(kanbanColumnHeaderHeight()));
  list_->setGeometry(kKanbanListInset, top, width() - 2 * kKanbanListInset,
                     std::max(0, height() - top - KanbanStyle::kCardsMarginBottom));
}

void KanbanColumn::resizeEvent(QResizeEvent*) {
  relayout();
}

void KanbanColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double border = KanbanStyle::kBorderWidth;
  // Half the border's width of inset keeps the whole stroke within the widget.
  const QRectF panel = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.setBrush(QColor::fromRgba(colors_.surface));
  painter.setPen(QPen(heading().emphasised
                          ? kanbanColumnAlpha(colors_.accent, KanbanStyle::kEmphasisOpacity)
                          : QColor::fromRgba(colors_.border),
                      border));
  painter.drawRoundedRect(panel, KanbanStyle::kColumnRadius, KanbanStyle::kColumnRadius);
  // Skipped when the heading is a row of the list, since the delegate paints it there.
  if (!model_->headingInList()) {
    paintKanbanColumnHeader(painter, QRectF(0, 0, width(), kanbanColumnHeaderHeight()),
                            model_->heading(), colors_);
  }
}

void KanbanColumn::hoverAt(QPoint viewportPoint) {
  const QModelIndex index = list_->indexAt(viewportPoint);
  // The gap under a card belongs to its row, so pointing at it hovers the card above. The heading
  // row and the space past the last card count as no card.
  const bool onCard = index.isValid() && model_->taskAt(index.row());
  model_->setHovered(onCard ? std::optional<int>(index.row()) : std::nullopt);
  list_->viewport()->setCursor(onCard ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool KanbanColumn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      hoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::Leave) {
      model_->setHovered(std::nullopt);
    }
  }
  // Events are observed, not consumed, so the list still gets its own clicks and moves.
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
