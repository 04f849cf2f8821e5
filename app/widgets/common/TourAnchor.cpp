/*
 * Holds the child in a layout without margins and, while the tour runs, writes the child's
 * rectangle into the shared anchors cell. The start of the tour and the child's move, resize and
 * show events all lead to scheduleMeasure, which folds a burst of them into one measure.
 */
#include "widgets/common/TourAnchor.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cells/Container.h"

namespace nolvex {

TourAnchor::TourAnchor(Container& container, TourTarget target, QWidget* child, QWidget* parent)
    : QWidget(parent), container_(container), target_(target), child_(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child_);
  child_->installEventFilter(this);
  container_.listen(tourRunningProvider, this, [this](bool running) {
    if (running) scheduleMeasure();
  });
  // Covers an anchor built while the tour is already running.
  if (container_.read(tourRunningProvider)) scheduleMeasure();
}

bool TourAnchor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == child_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                            event->type() == QEvent::Show)) {
    if (container_.read(tourRunningProvider)) scheduleMeasure();
  }
  return QWidget::eventFilter(watched, event);
}

void TourAnchor::scheduleMeasure() {
  if (measureQueued_) return;
  measureQueued_ = true;
  // After the frame, once the layout has settled.
  QTimer::singleShot(0, this, [this] {
    measureQueued_ = false;
    measure();
  });
}

void TourAnchor::measure() {
  // A hidden or empty child reports nothing, and its last rectangle stays in the cell.
  if (!child_->isVisible() || child_->size().isEmpty()) return;
  const QRectF rect(child_->mapTo(child_->window(), QPoint(0, 0)), child_->size());
  if (!anchorMoved(last_, rect)) return;
  last_ = rect;
  // Works on a copy of the whole map, so the entries of other targets are kept when it is set
  // back.
  auto anchors = container_.read(tourAnchorsProvider);
  anchors.insert(target_, rect);
  container_.set(tourAnchorsProvider, anchors);
}

}  // namespace nolvex
