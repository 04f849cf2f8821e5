/*
 * Shows a task's board as a small card and swaps it for a larger framed preview when pressed.
 * Cells for the items, the connections and the task feed rebuild(), which refreshes the copies
 * held here, makes a new surface for the shown area and renders it into a cached thumbnail.
 * Painting then just lays the dot grid, the thumbnail, the icons and the border over each other. A
 * frame edited in the preview is written to the repository and returns through the task's cell
 * like any other change.
 */
#include "widgets/common/PaintedButton.h"
#include "widgets/common/LiftedText.h"
#include "widgets/inspector/TaskBoardRow.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/board/BoardPlacement.h"
#include "models/page/ContentFrame.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardSurface.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/FramedPreview.h"

namespace nolvex {

namespace {

struct TaskBoardRowLook {
  static constexpr double kRadius = 12;
  static constexpr double kDotAlpha = 0.18;
  static constexpr double kInset = 6;
  static constexpr double kCaptionRoom = 18;
  static constexpr double kCaptionPx = 11;
  static constexpr double kIconPx = 14;
  static constexpr double kEmptyIconPx = 22;
  static constexpr double kContentMargin = 16;
};
using TL = TaskBoardRowLook;

// The size is cut to a whole number before it is passed on, so a fraction in the constants above
// would be lost.
QFont taskBoardRowFont(double px, QFont::Weight weight) {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(px));
  font.setWeight(weight);
  return font;
}

}  // namespace

// Called on each paint of the card. An equal colour keeps the cached grid, while a new one drops
// it so that the next paint() draws the dots again.
bool MiniDotGridPainter::setColor(const QColor& color) {
  if (color == color_) return false;
  color_ = color;
  grid_ = QPixmap();
  return true;
}

void MiniDotGridPainter::paint(QPainter& painter, QSize size) {
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The grid is drawn again when there is none or when the size or the pixel ratio differs;
  // otherwise the stored pixmap is used as it is.
  if (grid_.isNull() || grid_.deviceIndependentSize() != QSizeF(size) ||
      grid_.devicePixelRatio() != ratio) {
    grid_ = QPixmap((QSizeF(size) * ratio).toSize());
    grid_.setDevicePixelRatio(ratio);
    grid_.fill(Qt::transparent);
    QPainter dots(&grid_);
    dots.setRenderHint(QPainter::Antialiasing);
    dots.setPen(Qt::NoPen);
    dots.setBrush(color_);
    // Starting half a step in centres each dot in its own cell, so the first row and column are
    // not cut by the edge.
    for (double y = kStep / 2; y < size.height(); y += kStep) {
      for (double x = kStep / 2; x < size.width(); x += kStep) {
        dots.drawEllipse(QPointF(x, y), kDotRadius, kDotRadius);
      }
    }
    ++renders_;
  }
  painter.drawPixmap(QPointF(0, 0), grid_);
}

TaskBoardRow::TaskBoardRow(Container& container, QString taskId, bool openable,
                           std::function<void()> remove, QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      openable_(openable),
      remove_(std::move(remove)) {
  setFixedSize(kCardWidth, kCardHeight);
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  markAsButton(*this, [this] { press(); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const auto changed = [this](const auto&) { rebuild(); };
  container_.listen(boardItemsForBlockProvider(taskId_), this, changed);
  container_.listen(boardConnectionsForBlockProvider(taskId_), this, changed);
  // The task changes with every keystroke of its title: only a new frame redraws the board.
  container_.listen(blockStreamProvider(taskId_), this, [this](const auto&) {
    // Compares the stored frame with the one last taken over by rebuild(), in their JSON form, so
    // edits that leave the frame alone cost no new surface or thumbnail.
    if (storedFrame().toJson() != frame_.toJson()) rebuild();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    // The thumbnail has the theme's colours baked in, so repainting alone would keep showing the
    // old ones.
    renewThumbnail();
    update();
  });
  rebuild();
}

TaskBoardRow::~TaskBoardRow() = default;

void TaskBoardRow::setOpenable(bool openable) {
  openable_ = openable;
  if (preview_) preview_->setOpenable(openable);
}

// Gives a default frame while the task is still loading or when its row is absent, so callers need
// no separate case.
ContentFrame TaskBoardRow::storedFrame() const {
  const auto& row = container_.read(blockStreamProvider(taskId_));
  if (row.hasValue() && row.value()) return TaskBlockX::boardFrame(*row.value());
  return {};
}

std::optional<QRectF> TaskBoardRow::contentRect() const {
  const std::optional<QRectF> bounds = contentBounds(items_);
  if (!bounds) return std::nullopt;
  // The margin goes on all four sides: bounds of 100 by 50 become 132 by 82. It also gives a
  // single thin item some room around it.
  return bounds->adjusted(-TL::kContentMargin, -TL::kContentMargin, TL::kContentMargin,
                          TL::kContentMargin);
}

// The crop counts only while the board has content. An empty board gives nullopt even with a crop
// stored, and rebuild() then makes no surface.
std::optional<QRectF> TaskBoardRow::shownArea() const {
  const std::optional<QRectF> content = contentRect();
  if (!content) return std::nullopt;
  if (frame_.crop) return frame_.crop->toRectF();
  return content;
}

QString TaskBoardRow::caption() const {
  if (items_.empty()) return QStringLiteral("Visual board");
  return QStringLiteral("Board · %1").arg(static_cast<qsizetype>(items_.size()));
}

// Order matters: the items and the frame are taken over first because shownArea() reads both, and
// the surface must exist before renewThumbnail() renders it.
void TaskBoardRow::rebuild() {
  const auto& items = container_.read(boardItemsForBlockProvider(taskId_));
  const auto& connections = container_.read(boardConnectionsForBlockProvider(taskId_));
  items_ = items.hasValue() ? items.value() : std::vector<BoardItem>();
  connections_ = connections.hasValue() ? connections.value() : std::vector<BoardConnection>();
  frame_ = storedFrame();
  const std::optional<QRectF> area = shownArea();
  surface_ = area ? std::make_unique<BoardSurface>(container_, items_, connections_, *area)
                  : nullptr;
  if (preview_) {
    // An open preview is updated in place and gets the full content, while the thumbnail gets the
    // cropped area. When the last item goes there is nothing left to frame, so the card returns to
    // its thumbnail.
    if (const std::optional<QRectF> content = contentRect()) {
      preview_->setBoard(items_, connections_, *content);
      preview_->setFrame(frame_);
    } else {
      setStage(PreviewStage::thumbnail);
    }
  }
  // What the card says is what a screen reader calls it.
  setAccessibleName(caption());
  renewThumbnail();
  update();
}

// Moves between the fixed card and the preview that fills the available width. Asking for a
// preview that already exists, or for one without content, builds nothing.
void TaskBoardRow::setStage(PreviewStage stage) {
  stage_ = stage;
  if (stage == PreviewStage::preview) {
    const std::optional<QRectF> content = contentRect();
    if (!content || preview_) return;
    FramedPreview::Actions actions;
    // Saves the frame without touching frame_. The task's listener notices the difference and
    // rebuild() passes the stored frame back to the preview.
    actions.frame = [this](const ContentFrame& frame) {
      const auto stored = container_.read(taskRepositoryProvider)->boards().setBoardFrame(taskId_,
                                                                                         frame);
      if (!stored) printDiagnostic(QStringLiteral("board frame not saved"), stored.error());
    };
    actions.open = [this] { open(); };
    actions.done = [this] { setStage(PreviewStage::thumbnail); };
    preview_ = new FramedPreview(container_, items_, connections_, *content, frame_,
                                 std::move(actions), openable_, QStringLiteral("Board"),
                                 FramedPreview::kDefaultHeight, this);
    layout()->addWidget(preview_);
    // setFixedSize() had set both the minimum and the maximum, so both have to be replaced before
    // the layout can stretch the row.
    setMinimumSize(kCardWidth, preview_->minimumSizeHint().height());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::ArrowCursor);
    preview_->show();
  } else {
    if (preview_) {
      // The done button that asked for this is still inside its own click.
      preview_->hide();
      preview_->deleteLater();
      preview_ = nullptr;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFixedSize(kCardWidth, kCardHeight);
    setCursor(Qt::PointingHandCursor);
  }
  updateGeometry();
  update();
}

void TaskBoardRow::renewThumbnail() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const double ratio = devicePixelRatioF();
  thumbnail_ = QPixmap((QSizeF(kCardWidth, kCardHeight) * ratio).toSize());
  thumbnail_.setDevicePixelRatio(ratio);
  thumbnail_.fill(Qt::transparent);
  ++thumbnailRenders_;
  QPainter painter(&thumbnail_);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card(0, 0, kCardWidth, kCardHeight);
  const std::optional<QRectF> area = shownArea();
  const QColor muted = QColor::fromRgba(colors.textMuted);
  painter.setFont(taskBoardRowFont(TL::kCaptionPx, QFont::DemiBold));
  // The size checks guard the divisions below, since a stored crop could have no width or height.
  // Such a board gets the icon and caption instead.
  if (surface_ && area && area->width() > 0 && area->height() > 0) {
    const QRectF box = card.adjusted(TL::kInset, TL::kInset, -TL::kInset,
                                     -TL::kInset - TL::kCaptionRoom);
    // The smaller ratio fits the whole area without distortion. An area of 400 by 200 in a box of
    // 200 by 80 gives min(0.5, 0.4) = 0.4, so it is drawn 160 by 80 with 20 free on the left and
    // right.
    const double scale = std::min(box.width() / area->width(), box.height() / area->height());
    const QSizeF drawn = area->size() * scale;
    painter.save();
    // Set before the transform, so the box is still in card coordinates and the strip for the
    // caption stays free.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.center() - QPointF(drawn.width(), drawn.height()) / 2);
    painter.scale(scale, scale);
    // With DrawChildren alone the surface's window background is left out, and the dots stay
    // visible between the items.
    surface_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
    painter.setPen(QColor::fromRgba(colors.textSecondary));
    // The text begins 8 from the left and ends 22 from the right edge. The icon that paintEvent()
    // puts in that corner begins 20 from the edge, so 2 remain between them.
    painter.drawText(QRectF(TL::kInset + 2, kCardHeight - TL::kInset - TL::kCaptionRoom + 2,
                            kCardWidth - 2 * TL::kInset - TL::kIconPx - 4, TL::kCaptionRoom - 2),
                     Qt::AlignLeft | Qt::AlignVCenter, caption());
  } else {
    // The icon ends at mid-height and the caption follows 4 below it, which places the pair around
    // the middle of the card.
    const QRectF icon(0, kCardHeight / 2.0 - TL::kEmptyIconPx, kCardWidth, TL::kEmptyIconPx);
    ThemedIcon::paintGlyph(painter, icon, QStringLiteral("dashboard"), TL::kEmptyIconPx, muted);
    painter.setPen(muted);
    painter.drawText(QRectF(0, icon.bottom() + 4, kCardWidth, 16),
                     Qt::AlignHCenter | Qt::AlignTop, caption());
  }
}

// Painting, the tooltip and the click all use this one box, so the visible cross and the area that
// reacts cannot drift apart.
QRectF TaskBoardRow::removeBox() const {
  return QRectF(width() - TL::kInset - TL::kIconPx, TL::kInset, TL::kIconPx, TL::kIconPx);
}

void TaskBoardRow::paintEvent(QPaintEvent*) {
  if (preview_) return;
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards puts the centre line of the one-pixel border on pixel centres, which
  // keeps it sharp and inside the widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(card, TL::kRadius, TL::kRadius);
  painter.fillPath(outline, QColor::fromRgba(colors.surface));
  painter.save();
  painter.setClipPath(outline);
  dots_.setColor(withAlphaF(colors.textMuted, TL::kDotAlpha));
  dots_.paint(painter, size());
  // The ratio changes when the window moves to another screen, and no cell reports that, so it is
  // checked while painting.
  if (thumbnail_.devicePixelRatio() != devicePixelRatioF()) renewThumbnail();
  painter.drawPixmap(QPointF(0, 0), thumbnail_);
  const QColor muted = QColor::fromRgba(colors.textMuted);
  if (frame_.hidden) {
    ThemedIcon::paintGlyph(painter, QRectF(TL::kInset, TL::kInset, TL::kIconPx, TL::kIconPx),
                           QStringLiteral("visibility_off"), TL::kIconPx,
                           QColor::fromRgba(colors.accent2));
  }
  ThemedIcon::paintGlyph(painter,
                         QRectF(width() - TL::kInset - TL::kIconPx,
                                height() - TL::kInset - TL::kIconPx, TL::kIconPx, TL::kIconPx),
                         QStringLiteral("open_in_full"), TL::kIconPx, muted);
  if (remove_) {
    ThemedIcon::paintGlyph(painter, removeBox(), QStringLiteral("close"), TL::kIconPx, muted);
  }
  // The clip ends before the border is drawn; under it the outer half of the line would be cut
  // away.
  painter.restore();
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

bool TaskBoardRow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // While the preview is open the card's cross is not painted, so its box does not count either.
    // Off the cross an empty text is passed, and the event counts as handled both ways.
    const bool onCross = !preview_ && remove_ && removeBox().contains(help->pos());
    if (TooltipFilter* tips = TooltipFilter::current()) {
      tips->showText(this, help->globalPos(),
                     onCross ? QStringLiteral("Remove from page") : QString());
    }
    return true;
  }
  return QWidget::event(event);
}

void TaskBoardRow::mouseReleaseEvent(QMouseEvent* event) {
  if (preview_) return;
  // Letting go outside the card cancels the click, as with an ordinary button.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // Tested before press() because the cross lies inside the card. The return follows directly, so
  // the row is not used again after a callback that may take it away.
  if (remove_ && removeBox().contains(event->position())) {
    remove_();
    return;
  }
  press();
}

// A board with content opens its preview first; an empty one has nothing to preview and goes
// straight to open(), which does nothing when the row is not openable.
void TaskBoardRow::press() {
  if (contentRect()) {
    setStage(PreviewStage::preview);
  } else {
    open();
  }
}

void TaskBoardRow::open() {
  if (!openable_) return;
  openBoard(container_, taskId_);
  // Clearing the selection comes last because it can take the inspector, and this row with it, off
  // the screen; no member is read afterwards.
  container_.read(selectionProvider).clear();
}

}  // namespace nolvex
