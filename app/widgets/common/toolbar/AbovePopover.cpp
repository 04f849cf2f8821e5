/*
 * Shows a widget on a rounded card over the window of a control. showAbovePopover checks the
 * control and builds the popover, whose constructor wraps the content in a card and opens it
 * through ModalLayer. placeCard then measures card and control, and placement turns those sizes
 * into a clamped rectangle. When the content closes, the layer is dismissed, and its finished
 * signal runs the caller's callback.
 */
#include "widgets/common/toolbar/AbovePopover.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/ToolControlStyle.h"

namespace nolvex {
namespace {

// The popover's card: the content inside a margin on the raised colour.
class PopoverCard final : public QWidget {
 public:
  PopoverCard(Container& container, QWidget* child, QWidget* parent)
      : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("PopoverCard"));
    auto* layout = new QVBoxLayout(this);
    const int margin = ToolbarStyle::kPopoverMargin;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(child);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
    painter.setBrush(QColor::fromRgba(colors.raised));
    // The half-pixel inset puts the one-pixel pen inside the widget, so the outer half of the
    // border is not cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                            ToolbarStyle::kPopoverRadius, ToolbarStyle::kPopoverRadius);
  }

 private:
  Container& container_;
};

}  // namespace

AbovePopover::AbovePopover(Container& container, QWidget* control, QWidget* child, int height)
    : ModalLayer(control, 0),
      control_(control),
      child_(child),
      card_(new PopoverCard(container, child, this)),
      height_(height) {
  setObjectName(QStringLiteral("AbovePopover"));
  child_->installEventFilter(this);
  open(card_);
}

QRect AbovePopover::placement(const QRect& controlRect, const QSize& overlay, const QSize& popover,
                              int height) {
  const int edge = ToolbarStyle::kPopoverEdge;
  int left = controlRect.left();
  // The estimate decides the top, not the popover's real height: a control at 300 with an estimate
  // of 120 gives 180. A popover taller than its estimate reaches down over the control.
  int top = std::max(edge, controlRect.top() - height);
  // The outer max wins when the popover does not fit, so its left side stays in view. In an
  // overlay 400 wide, a popover 200 wide for a control at 300 goes to min(300, 192) = 192.
  left = std::max(edge, std::min(left, overlay.width() - popover.width() - edge));
  top = std::max(edge, std::min(top, overlay.height() - popover.height() - edge));
  return {QPoint(left, top), popover};
}

void AbovePopover::placeCard() {
  QSize size = card_->sizeHint();
  // Room for the edge is kept on both sides; the floor of 1 keeps the size positive in an overlay
  // narrower than two edges.
  size = size.boundedTo(QSize(std::max(1, width() - 2 * ToolbarStyle::kPopoverEdge),
                              std::max(1, height() - 2 * ToolbarStyle::kPopoverEdge)));
  // A control that has gone keeps the popover where it was.
  if (!control_) {
    card_->resize(size);
    return;
  }
  // mapTo needs parentWidget() to be an ancestor of the control.
  const QRect control(control_->mapTo(parentWidget(), QPoint(0, 0)), control_->size());
  card_->setGeometry(placement(control, this->size(), size, height_));
}

bool AbovePopover::eventFilter(QObject* watched, QEvent* event) {
  // Content that has finished closes itself, and with it the popover.
  if (watched == child_ && event->type() == QEvent::Close) dismiss();
  return ModalLayer::eventFilter(watched, event);
}

QPointer<AbovePopover> showAbovePopover(Container& container, QWidget* control, QWidget* child,
                                        int height, std::function<void()> onClosed) {
  if (!control || !control->isVisible()) {
    // The popover would have owned child, so on this path it is deleted here and the caller must
    // not use it afterwards.
    delete child;
    if (onClosed) onClosed();
    return nullptr;
  }
  auto* popover = new AbovePopover(container, control, child, height);
  if (onClosed) QObject::connect(popover, &ModalLayer::finished, popover, std::move(onClosed));
  return popover;
}

}  // namespace nolvex
