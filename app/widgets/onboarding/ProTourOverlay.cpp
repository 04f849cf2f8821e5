/*
 * Runs the tour as a layer over the window: a dark surface with a moving hole, and a card for the
 * current stop. A start comes from the loaded settings or from a request; each step then replaces
 * the card and lays out the stop, which sets targets for the hole and card tweens. The frame
 * subscription runs just while something moves, placing the card and asking for a repaint, and the
 * paint reads the hole from the same tweens. Closing removes the card, hands back the focus and
 * stores that the tour was seen.
 */
#include "widgets/onboarding/ProTourOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/TourCells.h"
#include "theme/ThemeColors.h"
#include "widgets/onboarding/TourCard.h"
#include "widgets/onboarding/TourCardParts.h"
#include "widgets/onboarding/TourStops.h"
#include "widgets/onboarding/TourStyle.h"

namespace nolvex {
namespace {

// Values below this mean the tour was not seen yet; closing it stores kGuideSeenAfterTour.
constexpr std::int64_t kGuideSeenThreshold = 10;
// Must not be below the threshold, or the tour would start again at each launch.
constexpr std::int64_t kGuideSeenAfterTour = 11;

FrameTime tourMs(int ms) { return std::chrono::milliseconds(ms); }

}  // namespace

ProTourOverlay::ProTourOverlay(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("proTourOverlay"));
  setAccessibleName(QStringLiteral("pro tour"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_NoMousePropagation);
  hide();
  // The last tick still places the card and asks for a repaint before the subscription stops, so
  // the end values reach the screen.
  motion_ = container_.read(frameTickerProvider)
                ->subscribe(
                    [this](const FrameTick& tick) {
                      update();
                      placeCardAt(tick.time);
                      if (!movingAt(tick.time)) motion_.stop();
                    },
                    {}, this);
  container_.listen(companionSettingsLoadedProvider, this,
                    [this](const auto&) { decideAutoStart(); });
  container_.listen(proTourRequestProvider, this, [this](const auto&) { start(); });
  container_.listen(tourAnchorsProvider, this, [this](const auto&) {
    if (running_) layoutStop(true);
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  // The settings may have been loaded before the listener existed, so the check is also made once
  // here.
  decideAutoStart();
}

// The flag lives in the container, so an overlay destroyed in mid-tour must clear it; the
// container has to outlive this widget.
ProTourOverlay::~ProTourOverlay() { container_.set(tourRunningProvider, false); }

void ProTourOverlay::decideAutoStart() {
  // The decision is made once, on the first call that finds the settings loaded. Later setting
  // changes do not start the tour.
  if (autoStartDecided_ || !container_.read(companionSettingsLoadedProvider)) return;
  autoStartDecided_ = true;
  if (container_.read(companionSettingsProvider).guideSeenVersion >= kGuideSeenThreshold) return;
  // Starts from the event loop, not from inside the constructor or a listener. A request may have
  // started the tour by then, and a second start would throw it back to the first stop.
  QTimer::singleShot(0, this, [this] {
    if (!running_) start();
  });
}

void ProTourOverlay::start() {
  running_ = true;
  index_ = 0;
  // Makes the first layout jump into place, as there is no earlier hole to move from.
  holeShown_ = false;
  cardPlacement_.reset();
  show();
  container_.set(tourRunningProvider, true);
  showStop();
  QTimer::singleShot(0, this, [this] {
    // The tour can be closed before this runs, and a hidden overlay must not ask for the focus.
    if (running_) setFocus(Qt::OtherFocusReason);
  });
}

void ProTourOverlay::next() {
  if (index_ < kTourStopCount - 1) {
    ++index_;
    showStop();
  } else {
    close();
  }
}

void ProTourOverlay::back() {
  if (index_ == 0) return;
  --index_;
  showStop();
}

void ProTourOverlay::close() {
  running_ = false;
  motion_.stop();
  cardPlacement_.reset();
  // Closing is often called from the card's own button, so the card may not be deleted until that
  // call has returned. The null pointer makes the placing code skip it meanwhile.
  if (card_) card_->deleteLater();
  card_ = nullptr;
  // Hidden with the keyboard, the tour would hand it to the next control in the window; let go
  // of, it goes back to the home screen.
  if (QWidget* focus = QApplication::focusWidget(); focus && (focus == this || isAncestorOf(focus))) {
    focus->clearFocus();
  }
  hide();
  container_.set(tourRunningProvider, false);
  CompanionSettings settings = container_.read(companionSettingsProvider);
  // A tour replayed after it was seen writes nothing.
  if (settings.guideSeenVersion >= kGuideSeenThreshold) return;
  settings.guideSeenVersion = kGuideSeenAfterTour;
  // A failed write leaves the tour to start again at the next launch.
  const Status written =
      container_.read(taskRepositoryProvider)->settings().setCompanionSettings(settings);
  if (!written) printDiagnostic(QStringLiteral("could not store that the tour was seen"),
                                written.error());
}

void ProTourOverlay::showStop() {
  // Dots stand for stops 2 to 9: the previous card's active pill is its index - 1.
  const int previous = card_ ? card_->index() : -1;
  // Deferred for the same reason as in close(): the step may come from a button on this card.
  if (card_) card_->deleteLater();
  TourCardActions actions{[this] { next(); }, {}, [this] { close(); }};
  // On the first stop the action stays empty, as there is nothing to go back to.
  if (index_ > 0) actions.back = [this] { back(); };
  card_ = new TourCard(container_, index_, kTourStopCount, std::move(actions), this);
  card_->show();
  const FrameTime now = container_.read(frameTickerProvider)->now();
  const bool motion = container_.read(motionEnabledProvider);
  const QEasingCurve curve(QEasingCurve::OutCubic);
  // Rewound to 0 first, so a card that arrives during the previous entrance still plays its own
  // from the start.
  cardEntrance_.jumpTo(0);
  cardEntrance_.retarget(1, now, motionSpan(motion, tourMs(TourStyle::kCardEntranceMs)), curve);
  // The first and last stops have no dots. From index 3 to 4 the active pill slides from dot 2;
  // from index 0 to 1 it starts at dot 0, its own place, and so does not slide.
  const bool previousHadDots = previous >= 1 && previous + 1 < kTourStopCount;
  dotsFrom_ = previousHadDots ? previous - 1 : index_ - 1;
  dotsShift_.jumpTo(0);
  dotsShift_.retarget(1, now, motionSpan(motion, tourMs(TourStyle::kDotsShiftMs)), curve);
  layoutStop(holeShown_);
}

bool ProTourOverlay::movingAt(FrameTime now) const {
  for (const Tween& edge : hole_) {
    if (edge.movingAt(now)) return true;
  }
  return cardLeft_.movingAt(now) || cardTop_.movingAt(now) || cardEntrance_.movingAt(now) ||
         dotsShift_.movingAt(now);
}

void ProTourOverlay::placeCardAt(FrameTime now) {
  if (!card_) return;
  const double entrance = cardEntrance_.valueAt(now);
  // The offset shrinks as the entrance runs: the full rise at 0, half of it at 0.5, none at 1, so
  // the card floats up into place.
  const double rise = TourStyle::kCardEntranceRise * (1 - entrance);
  card_->move(static_cast<int>(std::lround(cardLeft_.valueAt(now))),
              static_cast<int>(std::lround(cardTop_.valueAt(now) + rise)));
  card_->setOpacity(entrance);
  if (TourDots* dots = card_->dots()) dots->setShift(dotsFrom_, dotsShift_.valueAt(now));
}

std::optional<QRectF> ProTourOverlay::currentHole() const {
  const TourStop& stop = tourStops()[static_cast<std::size_t>(index_)];
  if (!stop.target) return std::nullopt;
  const auto anchors = container_.read(tourAnchorsProvider);
  const auto found = anchors.constFind(*stop.target);
  // A target that is not on screen at the moment counts as a stop without a hole. The layout runs
  // again when the anchors change.
  if (found == anchors.constEnd()) return std::nullopt;
  // Anchors report window coordinates; the overlay fills the window.
  return tourHoleFor(found->translated(-mapTo(window(), QPoint(0, 0))), QSizeF(size()));
}

std::optional<QRectF> ProTourOverlay::paintedHole() const {
  const FrameTime now = container_.read(frameTickerProvider)->now();
  const QRectF hole(QPointF(hole_[0].valueAt(now), hole_[1].valueAt(now)),
                    QPointF(hole_[2].valueAt(now), hole_[3].valueAt(now)));
  // A hole closing into the centre disappears once a side gets too short, instead of shrinking to
  // a dot.
  if (hole.width() < TourStyle::kHoleMinSide || hole.height() < TourStyle::kHoleMinSide) {
    return std::nullopt;
  }
  return hole;
}

// Sets the targets for the current stop; with animate false the values jump. Run on a new stop, on
// changed anchors and on a resize.
void ProTourOverlay::layoutStop(bool animate) {
  if (!card_) return;
  const std::optional<QRectF> hole = currentHole();
  // Without a hole the spotlight closes into the window's centre.
  const QRectF aim = hole.value_or(QRectF(QPointF(width() / 2.0, height() / 2.0), QSizeF(0, 0)));
  const auto ticker = container_.read(frameTickerProvider);
  const FrameTime now = ticker->now();
  const bool motion = container_.read(motionEnabledProvider);
  const FrameTime span = animate ? motionSpan(motion, tourMs(TourStyle::kHoleMoveMs)) : FrameTime(0);
  const QEasingCurve curve(QEasingCurve::OutCubic);
  // The order left, top, right, bottom is the one paintedHole() reads back.
  const std::array<double, 4> edges{aim.left(), aim.top(), aim.right(), aim.bottom()};
  for (std::size_t i = 0; i < 4; ++i) {
    if (span.count() == 0) {
      hole_[i].jumpTo(edges[i]);
    } else {
      hole_[i].retarget(edges[i], now, span, curve);
    }
  }
  holeShown_ = true;

  // Width and height depend on each other, so the card is placed twice: a reckoned height gives
  // the width, the layout gives the real height at that width, and the second pass places the card
  // with it.
  const int cardWidth = static_cast<int>(
      placeCard(hole, QSizeF(size()), TourStyle::kReckonedCardHeight).width);
  const int cardHeight = card_->layout() ? card_->layout()->totalHeightForWidth(cardWidth) : 0;
  const CardPlace place = placeCard(hole, QSizeF(size()), cardHeight);
  card_->resize(static_cast<int>(place.width), cardHeight);
  // A card placed the same way as the one before glides from where that one stood.
  const bool glide = animate && cardPlacement_ == place.placement;
  const FrameTime glideSpan = glide ? motionSpan(motion, tourMs(TourStyle::kCardMoveMs))
                                    : FrameTime(0);
  // On the first stop cardPlacement_ is empty and equals no placement, so the card jumps into
  // position.
  if (glideSpan.count() == 0) {
    cardLeft_.jumpTo(place.left);
    cardTop_.jumpTo(place.top);
  } else {
    cardLeft_.retarget(place.left, now, glideSpan, curve);
    cardTop_.retarget(place.top, now, glideSpan, curve);
  }
  cardPlacement_ = place.placement;
  // Applied at once, without waiting for a tick; otherwise a new card could be seen at its default
  // position, and with no motion no tick would come.
  placeCardAt(now);
  if (movingAt(now)) motion_.start();
  update();
}

void ProTourOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Jumps, so that the hole and card stay with the window's edges during a resize instead of
  // trailing behind.
  if (running_) layoutStop(false);
}

void ProTourOverlay::paintEvent(QPaintEvent*) {
  if (!running_) return;
  QPainter painter(this);
  spotlight_.paint(painter, QSizeF(size()), paintedHole(),
                   container_.read(themeColorsProvider).state().accent);
}

void ProTourOverlay::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A held key moves one stop, not through the whole tour. The repeats are still accepted, so
      // they do not travel on to the parent.
      if (!event->isAutoRepeat()) next();
      event->accept();
      return;
    case Qt::Key_Left:
      if (!event->isAutoRepeat()) back();
      event->accept();
      return;
    case Qt::Key_Escape:
      if (!event->isAutoRepeat()) close();
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool ProTourOverlay::event(QEvent* event) {
  // The card is a child widget and gets its clicks first; what arrives here missed it or was left
  // unhandled by it, and ends here.
  switch (event->type()) {
    // Nothing under the dark layer can be used while the tour runs, not even inside the hole.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      event->accept();
      return true;
    default:
      return QWidget::event(event);
  }
}

}  // namespace nolvex
