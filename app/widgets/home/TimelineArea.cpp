#include "widgets/home/TimelineArea.h"

#include <QEvent>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/timeline/NavigatorPeek.h"
#include "theme/UiMetrics.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/TourAnchor.h"
#include "widgets/home/EmptyStateHint.h"
#include "widgets/timeline/TimelineCanvas.h"
#include "widgets/timeline/gaps/GapChipsLayer.h"
#include "widgets/timeline/gaps/GroupGapSeamsLayer.h"
#include "widgets/timeline/gutter/LaneGutter.h"
#include "widgets/timeline/gutter/TrackHeaderGutter.h"
#include "widgets/timeline/navigator/PoppingNavigator.h"

namespace nolvex {

namespace {

constexpr int kRefusedDeleteMs = 4000;

// While the answer is still loading the screen acts as if some task existed: no hint.
bool anyTaskOrUnknown(const AsyncValue<bool>& value) {
  return !value.hasValue() || value.value();
}

}  // namespace

TimelineArea::TimelineArea(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      canvas_(new TimelineCanvas(container)),
      anchor_(new TourAnchor(container, TourTarget::Timeline, canvas_, this)),
      gutter_(new LaneGutter(container, this)),
      seams_(new GroupGapSeamsLayer(container, *canvas_, this)),
      chips_(new GapChipsLayer(container, this)),
      navigator_(new PoppingNavigator(container, this)),
      hint_(new EmptyStateHint(container, this)) {
  setObjectName(QStringLiteral("TimelineArea"));
  canvas_->installEventFilter(this);
  connect(gutter_, &LaneGutter::widthChanged, this, &TimelineArea::arrange);
  connect(canvas_, &TimelineCanvas::lanesScrolled, gutter_->names(),
          &TrackHeaderGutter::setLaneScroll);
  connect(gutter_, &LaneGutter::deleteRefused, this, [this] {
    showSnackBar(container_, this, QStringLiteral("Move or delete this lane's tasks first"),
                 kRefusedDeleteMs);
  });
  hint_->setVisible(!anyTaskOrUnknown(container.read(hasAnyBlocksProvider)));
  container.listen(hasAnyBlocksProvider, this, [this](const AsyncValue<bool>& value) {
    hint_->setVisible(!anyTaskOrUnknown(value));
    hint_->raise();
  });
}

SnackBar* TimelineArea::snackBar() {
  return &windowSnackBar(container_, this);
}

bool TimelineArea::isHintShown() const {
  return !hint_->isHidden();
}

// Scrolling or zooming the timeline with the wheel or a trackpad pops the navigator up.
bool TimelineArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_ &&
      (event->type() == QEvent::Wheel || event->type() == QEvent::NativeGesture)) {
    container_.read(navigatorPeekProvider).poke();
  }
  return QWidget::eventFilter(watched, event);
}

void TimelineArea::resizeEvent(QResizeEvent*) {
  arrange();
}

// The same columns the canvas lays out: the gutter on the left, the ruler over the lanes on the
// right, the navigator along the bottom of the right column when there is room for it.
void TimelineArea::arrange() {
  const UiMetrics& metrics = UiMetrics::forWindowWidth(window() ? window()->width() : width());
  const int gutterWidth = static_cast<int>(gutter_->columnWidth());
  const int ruler = static_cast<int>(metrics.rulerHeight);
  const int laneWidth = std::max(width() - gutterWidth, static_cast<int>(kMinLaneAreaWidth));
  const QRect lanes(gutterWidth, ruler, laneWidth, std::max(height() - ruler, 0));
  anchor_->setGeometry(rect());
  gutter_->setGeometry(0, 0, gutterWidth, std::max(height(), ruler));
  seams_->setGeometry(lanes);
  chips_->setGeometry(lanes);
  const int strip = navigator_->stripHeight();
  navigator_->setGeometry(gutterWidth, height() - strip, width() - gutterWidth, strip);
  navigator_->setVisible(height() >= ruler + strip + kNavigatorRoom);
  hint_->setGeometry(rect());
  hint_->raise();
}

}  // namespace nolvex
