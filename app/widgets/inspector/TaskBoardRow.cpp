#include "widgets/inspector/TaskBoardRow.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/cells/Container.h"
#include "models/board/BoardPlacement.h"
#include "models/page/ContentFrame.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardSurface.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/theme/ThemedIcon.h"

namespace nolvex {

namespace {

struct TaskBoardRowLook {
  static constexpr double kRadius = 12;
  static constexpr double kDotStep = 16;
  static constexpr double kDotRadius = 0.8;
  static constexpr double kInset = 6;
  static constexpr double kCaptionRoom = 18;
  static constexpr double kCaptionPx = 11;
  static constexpr double kIconPx = 14;
  static constexpr double kEmptyIconPx = 22;
  static constexpr double kContentMargin = 16;
};
using TL = TaskBoardRowLook;

QFont taskBoardRowFont(double px, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(static_cast<int>(px));
  font.setWeight(weight);
  return font;
}

}  // namespace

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
  const auto changed = [this](const auto&) { rebuild(); };
  container_.listen(boardItemsForBlockProvider(taskId_), this, changed);
  container_.listen(boardConnectionsForBlockProvider(taskId_), this, changed);
  container_.listen(blockStreamProvider(taskId_), this, changed);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  rebuild();
}

TaskBoardRow::~TaskBoardRow() = default;

void TaskBoardRow::setOpenable(bool openable) { openable_ = openable; }

std::optional<QRectF> TaskBoardRow::shownArea() const {
  const std::optional<QRectF> bounds = contentBounds(items_);
  if (!bounds) return std::nullopt;
  const auto& row = container_.read(blockStreamProvider(taskId_));
  if (row.hasValue() && row.value()) {
    if (const std::optional<CropRect> crop = TaskBlockX::boardFrame(*row.value()).crop) {
      return crop->toRectF();
    }
  }
  return bounds->adjusted(-TL::kContentMargin, -TL::kContentMargin, TL::kContentMargin,
                          TL::kContentMargin);
}

QString TaskBoardRow::caption() const {
  if (items_.empty()) return QStringLiteral("Visual board");
  return QStringLiteral("Board · %1").arg(static_cast<qsizetype>(items_.size()));
}

void TaskBoardRow::rebuild() {
  const auto& items = container_.read(boardItemsForBlockProvider(taskId_));
  const auto& connections = container_.read(boardConnectionsForBlockProvider(taskId_));
  items_ = items.hasValue() ? items.value() : std::vector<BoardItem>();
  connections_ = connections.hasValue() ? connections.value() : std::vector<BoardConnection>();
  const std::optional<QRectF> area = shownArea();
  surface_ = area ? std::make_unique<BoardSurface>(container_, items_, connections_, *area)
                  : nullptr;
  update();
}

QRectF TaskBoardRow::removeBox() const {
  return QRectF(width() - TL::kInset - TL::kIconPx, TL::kInset, TL::kIconPx, TL::kIconPx);
}

void TaskBoardRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(card, TL::kRadius, TL::kRadius);
  painter.fillPath(outline, QColor::fromRgba(colors.surface));
  painter.save();
  painter.setClipPath(outline);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.textMuted, 0.18));
  for (double y = TL::kDotStep / 2; y < height(); y += TL::kDotStep) {
    for (double x = TL::kDotStep / 2; x < width(); x += TL::kDotStep) {
      painter.drawEllipse(QPointF(x, y), TL::kDotRadius, TL::kDotRadius);
    }
  }
  const std::optional<QRectF> area = shownArea();
  const QColor muted = QColor::fromRgba(colors.textMuted);
  painter.setFont(taskBoardRowFont(TL::kCaptionPx, QFont::DemiBold));
  if (surface_ && area && area->width() > 0 && area->height() > 0) {
    const QRectF box = QRectF(rect()).adjusted(TL::kInset, TL::kInset, -TL::kInset,
                                               -TL::kInset - TL::kCaptionRoom);
    const double scale = std::min(box.width() / area->width(), box.height() / area->height());
    const QSizeF drawn = area->size() * scale;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.center() - QPointF(drawn.width(), drawn.height()) / 2);
    painter.scale(scale, scale);
    surface_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
    painter.setPen(QColor::fromRgba(colors.textSecondary));
    painter.drawText(QRectF(TL::kInset + 2, height() - TL::kInset - TL::kCaptionRoom + 2,
                            width() - 2 * TL::kInset - TL::kIconPx - 4, TL::kCaptionRoom - 2),
                     Qt::AlignLeft | Qt::AlignVCenter, caption());
  } else {
    const QRectF icon(0, height() / 2.0 - TL::kEmptyIconPx, width(), TL::kEmptyIconPx);
    ThemedIcon::paintGlyph(painter, icon, QStringLiteral("dashboard"), TL::kEmptyIconPx, muted);
    painter.setPen(muted);
    painter.drawText(QRectF(0, icon.bottom() + 4, width(), 16), Qt::AlignHCenter | Qt::AlignTop,
                     caption());
  }
  const auto& row = container_.read(blockStreamProvider(taskId_));
  if (row.hasValue() && row.value() && TaskBlockX::boardFrame(*row.value()).hidden) {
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
  painter.restore();
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

bool TaskBoardRow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const bool onCross = remove_ && removeBox().contains(help->pos());
    if (TooltipFilter* tips = TooltipFilter::current()) {
      tips->showText(this, help->globalPos(),
                     onCross ? QStringLiteral("Remove from page") : QString());
    }
    return true;
  }
  return QWidget::event(event);
}

void TaskBoardRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (remove_ && removeBox().contains(event->position())) {
    remove_();
    return;
  }
  open();
}

void TaskBoardRow::open() {
  if (!openable_) return;
  openBoard(container_, taskId_);
  container_.read(selectionProvider).clear();
}

}  // namespace nolvex
