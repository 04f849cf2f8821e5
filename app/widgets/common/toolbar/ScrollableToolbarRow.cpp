/*
 * Scrolls a row of controls sideways inside a scroll area whose bars are hidden but still hold the
 * offset and its range. Wheel turns and drags both end in setOffset, and the bar's valueChanged
 * leads to updateEdges, which shows or hides the two fades and reports changes. An event filter on
 * the row and the widgets inside it sees presses before the controls do, so followPointer can let
 * a click through or turn it into a drag.
 */
#include "widgets/common/toolbar/ScrollableToolbarRow.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "widgets/common/toolbar/ToolControlStyle.h"

namespace nolvex {

// A fade from translucent black at one edge to nothing inwards; it takes no input.
class ToolbarEdgeFade final : public QWidget {
 public:
  ToolbarEdgeFade(bool left, QWidget* parent) : QWidget(parent), left_(left) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The gradient starts at the outer edge on either side, so the right fade runs from width()
    // back to 0.
    QLinearGradient gradient(left_ ? 0 : width(), 0, left_ ? width() : 0, 0);
    gradient.setColorAt(0, QColor(0, 0, 0, qRound(255 * ToolbarStyle::kFadeAlpha)));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(rect(), gradient);
  }

 private:
  bool left_;
};

ScrollableToolbarRow::ScrollableToolbarRow(QWidget* parent)
    : QScrollArea(parent),
      leftFade_(new ToolbarEdgeFade(true, this)),
      rightFade_(new ToolbarEdgeFade(false, this)) {
  setObjectName(QStringLiteral("ScrollableToolbarRow"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // fitRow sets the row's size; a resizable widget would be stretched or squeezed by the scroll
  // area instead.
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  viewport()->installEventFilter(this);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateEdges(); });
}

void ScrollableToolbarRow::setRow(QWidget* row) {
  // The offset is read before the old row goes, since the bar's range follows the held widget. It
  // is put back after fitRow, when the new row's range is known, and is clamped to it.
  const int kept = offset();
  delete takeWidget();
  row->setAutoFillBackground(false);
  setWidget(row);
  watch(row);
  fitRow();
  setOffset(kept);
  updateEdges();
}

int ScrollableToolbarRow::offset() const {
  return horizontalScrollBar()->value();
}

int ScrollableToolbarRow::maxOffset() const {
  return horizontalScrollBar()->maximum();
}

void ScrollableToolbarRow::setOffset(double offset) {
  horizontalScrollBar()->setValue(
      static_cast<int>(std::lround(std::clamp(offset, 0.0, static_cast<double>(maxOffset())))));
}

// Gives the move in pixels. Pixel deltas are used when there are some; otherwise 120 angle units
// count as one notch, so an angle of (0, -120) gives -120 * -60 / 120 = 60, towards the end.
double ScrollableToolbarRow::wheelMove(const QPoint& angleDelta, const QPoint& pixelDelta) {
  // A wheel turned towards the user, or a swipe to the left, moves towards the end.
  const QPointF move = pixelDelta.isNull()
                           ? QPointF(angleDelta) * (-ToolbarStyle::kWheelNotchPx / 120.0)
                           : QPointF(-pixelDelta);
  return std::abs(move.x()) > std::abs(move.y()) ? move.x() : move.y();
}

void ScrollableToolbarRow::wheelEvent(QWheelEvent* event) {
  // Accepted even when the row cannot move, so the turn does not go on to scroll a parent.
  event->accept();
  if (!widget()) return;
  setOffset(offset() + wheelMove(event->angleDelta(), event->pixelDelta()));
}

void ScrollableToolbarRow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitRow();
  // Half the width is the limit, so the two fades do not overlap: a row 20 wide gets fades of 10
  // rather than 18.
  const int fade = std::min(ToolbarStyle::kFadeWidth, width() / 2);
  leftFade_->setGeometry(0, 0, fade, height());
  rightFade_->setGeometry(width() - fade, 0, fade, height());
  updateEdges();
}

// The row takes its natural width and the full height; what is wider than the view scrolls.
void ScrollableToolbarRow::fitRow() {
  QWidget* row = widget();
  if (!row) return;
  const QSize natural = row->sizeHint().expandedTo(row->minimumSizeHint());
  row->resize(natural.width(), viewport()->height());
}

void ScrollableToolbarRow::updateEdges() {
  const double at = offset();
  // With a maximum of 100 and a slack of 2, the left fade shows from offset 3 and the right one up
  // to 97. A row that fits has a maximum of 0 and shows neither.
  const bool left = widget() && at > ToolbarStyle::kEdgeSlack;
  const bool right = widget() && at < maxOffset() - ToolbarStyle::kEdgeSlack;
  leftFade_->setVisible(left);
  rightFade_->setVisible(right);
  leftFade_->raise();
  rightFade_->raise();
  // The signal is sent just when one of the flags changes, and both are stored first so that a
  // slot reads the new state.
  if (left == canScrollLeft_ && right == canScrollRight_) return;
  canScrollLeft_ = left;
  canScrollRight_ = right;
  emit edgesChanged();
}

// Every control of the row, also those added later, reports its presses so that a drag across
// them scrolls the row.
void ScrollableToolbarRow::watch(QObject* object) {
  // Installing the same filter again does not make it run twice, so a widget may be watched more
  // than once.
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watch(child);
  }
}

bool ScrollableToolbarRow::eventFilter(QObject* watched, QEvent* event) {
  // The base class goes first because it updates the scroll range when the row is resized;
  // updateEdges below needs the new maximum.
  const bool handled = QScrollArea::eventFilter(watched, event);
  if (watched == widget()) {
    if (event->type() == QEvent::LayoutRequest) fitRow();
    if (event->type() == QEvent::Resize) updateEdges();
  }
  if (event->type() == QEvent::ChildAdded) {
    // The child may still be under construction at this point, so nothing beyond its being a
    // widget is asked of it.
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) watch(child);
  }
  // followPointer stands first in the condition so that it runs even when the base class has
  // handled the event.
  return followPointer(watched, event) || handled;
}

// Follows a left press through to its release. It returns true to keep an event from the control,
// which happens for the moves of a drag and for the release that ends it; other events pass on, so
// a plain click works as usual.
bool ScrollableToolbarRow::followPointer(QObject* watched, QEvent* event) {
  // The release sent below comes back through this filter. Without the flag it would clear
  // pressed_ and dragging_ and end the drag as it starts.
  if (cancelling_ || !watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      // A press reaches the control under the pointer first, then its parents: the first counts.
      if (press->button() != Qt::LeftButton || (pressed_ && press->timestamp() == pressStamp_)) {
        return false;
      }
      pressed_ = true;
      dragging_ = false;
      pressStamp_ = press->timestamp();
      pressAt_ = press->globalPosition().toPoint();
      pressOffset_ = offset();
      pressTarget_ = static_cast<QWidget*>(watched);
      return false;
    }
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      if (!pressed_ || !(move->buttons() & Qt::LeftButton)) return false;
      // Global positions are compared because the controls move under the pointer as the row
      // scrolls, which would shift local ones.
      const int dx = move->globalPosition().toPoint().x() - pressAt_.x();
      if (!dragging_) {
        // With a threshold of 6, a press at x 200 is still a click at 194 and becomes a drag at
        // 193. A row that has nothing to scroll does not start one.
        if (std::abs(dx) <= ToolbarStyle::kDragThreshold || maxOffset() <= 0) return false;
        dragging_ = true;
        // The pressed control lets go without acting: the press has become a drag.
        if (auto* button = qobject_cast<QAbstractButton*>(pressTarget_)) {
          cancelling_ = true;
          // The release lies far outside the button, so the button comes up without sending
          // clicked.
          QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1e6, -1e6),
                           button->mapToGlobal(QPointF(-1e6, -1e6)), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
          QCoreApplication::sendEvent(button, &away);
          cancelling_ = false;
        }
      }
      // Counted from the offset at the press, not from the last move, so clamping and rounding do
      // not add up: a press at offset 40 dragged 25 to the left gives 65.
      setOffset(pressOffset_ - dx);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressed_) return false;
      const bool wasDragging = dragging_;
      pressed_ = false;
      dragging_ = false;
      return wasDragging;
    }
    default:
      return false;
  }
}

}  // namespace nolvex
