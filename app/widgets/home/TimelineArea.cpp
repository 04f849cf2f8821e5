#include "widgets/home/TimelineArea.h"

#include "state/cells/Container.h"
#include "state/repository/BlockExistenceCells.h"
#include "widgets/common/TourAnchor.h"
#include "widgets/home/EmptyStateHint.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {

namespace {

// While the answer is still loading the screen acts as if some task existed: no hint.
bool anyTaskOrUnknown(const AsyncValue<bool>& value) {
  return !value.hasValue() || value.value();
}

}  // namespace

TimelineArea::TimelineArea(Container& container, QWidget* parent)
    : QWidget(parent),
      anchor_(new TourAnchor(container, TourTarget::Timeline, new TimelineCanvas(container), this)),
      hint_(new EmptyStateHint(container, this)) {
  setObjectName(QStringLiteral("TimelineArea"));
  hint_->setVisible(!anyTaskOrUnknown(container.read(hasAnyBlocksProvider)));
  container.listen(hasAnyBlocksProvider, this, [this](const AsyncValue<bool>& value) {
    hint_->setVisible(!anyTaskOrUnknown(value));
    hint_->raise();
  });
}

bool TimelineArea::isHintShown() const {
  return !hint_->isHidden();
}

void TimelineArea::resizeEvent(QResizeEvent*) {
  anchor_->setGeometry(rect());
  hint_->setGeometry(rect());
  hint_->raise();
}

}  // namespace nolvex
