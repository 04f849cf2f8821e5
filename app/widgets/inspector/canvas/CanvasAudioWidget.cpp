/*
 * Plays one clip and lets the user start, pause, seek, move and resize it from a single card. The
 * constructor hands the file to the player, and the first reported length triggers opened(), which
 * restores the saved position and connects the other callbacks. From then on the player drives the
 * state: togglePlay() only asks, and playing_ changes when stateChanged() hears back. positionMs_
 * is what the waveform shows and what is saved, periodically while playing and once more on
 * destruction. A press selects one gesture, which moves and the release then follow.
 */
#include "widgets/inspector/canvas/CanvasAudioWidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/canvas/CanvasMediaMath.h"
#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasItemStyle.h"

namespace nolvex {

CanvasAudioWidget::CanvasAudioWidget(Container& container, CanvasAudioItem item,
                                     CanvasMediaActions actions,
                                     std::unique_ptr<SaveTimer> saveTimer, QWidget* parent)
    : CanvasItemWidget(container, actions.item, parent),
      item_(std::move(item)),
      mediaActions_(std::move(actions)),
      saveTimer_(std::move(saveTimer)),
      player_(platformPlugin<AudioPlayers>(container)->createPlayer()),
      heights_(CanvasMediaMath::waveformHeights(CanvasMediaMath::waveformSeed(item_.id))),
      positionMs_(item_.positionMs) {
  setObjectName(QStringLiteral("aud-") + item_.id);
  setCursor(Qt::ArrowCursor);
  // The pulse runs only while the clip plays: nothing on screen changes while it is paused.
  pulse_ = container.read(frameTickerProvider)
               ->subscribe(
                   [this](const FrameTick& tick) {
                     // The remainder against the period turns running time into a phase from 0 up
                     // to, but not including, 1. With a period of 1,000,000 units, an elapsed
                     // count of 1,250,000 gives 0.25.
                     const qint64 period = CanvasItemStyle::kAudioPulseMs * 1000LL;
                     phase_ = static_cast<double>(tick.elapsed.count() % period) /
                              static_cast<double>(period);
                     update();
                   },
                   {}, this);
  // Without a player the card still paints and can be moved, but its length stays 0 and play and
  // seek do nothing.
  if (!player_) return;
  // Opened paused; the length and the first seek wait for the file to load.
  player_->onDurationChanged([this](qint64 ms) {
    // Only the first report opens the clip. A later one would otherwise seek back to the saved
    // position in the middle of playback.
    if (!initialised_) opened(ms);
  });
  player_->setSource(AudioSource{AudioSourceKind::File, item_.path, {}});
}

CanvasAudioWidget::~CanvasAudioWidget() {
  // The timer and the player hold callbacks that capture this, so they are silenced before the
  // members go away. The player's callbacks are cleared before its reset, so stopping it cannot
  // call back into the card.
  saveTimer_->cancel();
  pulse_ = FrameSubscription();
  if (player_) {
    player_->onStateChanged(nullptr);
    player_->onPositionChanged(nullptr);
    player_->onDurationChanged(nullptr);
    player_->onEndOfFile(nullptr);
    player_.reset();
  }
  saveLastPositionLater(mediaActions_, positionMs_);
}

void saveLastPositionLater(const CanvasMediaActions& actions, qint64 positionMs) {
  if (!actions.position) return;
  // The queued call holds copies of the callback and the position, not the card, so it can run
  // from the event loop after the card is destroyed.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [save = actions.position, positionMs] { save(positionMs); },
      Qt::QueuedConnection);
}

// Emptying the actions silences the periodic save as well, and makes the destructor's call to
// saveLastPositionLater() return early.
void CanvasAudioWidget::retire() {
  // The item is gone: no last position for it.
  mediaActions_ = CanvasMediaActions();
  CanvasItemWidget::retire();
}

QSizeF CanvasAudioWidget::clampedSize(QSizeF size) {
  return CanvasItemStyle::clampedBetween(size, CanvasItemStyle::kAudioMin,
                                         CanvasItemStyle::kAudioMax);
}

QSizeF CanvasAudioWidget::boxSize() const {
  // The running resize is added before clamping, so dragging past a limit leaves the card at that
  // limit.
  return clampedSize(item_.size + resizeDelta());
}

// The player keeps its source and position, so a new place or size does not interrupt playback.
void CanvasAudioWidget::setItem(const CanvasAudioItem& item) {
  item_ = item;
  relayout();
}

void CanvasAudioWidget::opened(qint64 lengthMs) {
  initialised_ = true;
  lengthMs_ = lengthMs;
  if (item_.positionMs > 0) player_->seek(item_.positionMs);
  // Connected after the seek, so a position reported while the file loads cannot replace the saved
  // one on the card.
  player_->onStateChanged([this](PlayerState state) { stateChanged(state); });
  player_->onPositionChanged([this](qint64 ms) {
    // The player goes back to the start at the end of the file; the card keeps showing it played.
    if (!playing_ && ms == 0 && positionMs_ >= lengthMs_ && lengthMs_ > 0) return;
    positionMs_ = ms;
    update();
  });
  player_->onEndOfFile([this] {
    positionMs_ = lengthMs_;
    update();
  });
  savePeriodically();
  update();
}

void CanvasAudioWidget::stateChanged(PlayerState state) {
  const bool playing = state == PlayerState::Playing;
  if (state == PlayerState::Completed) positionMs_ = lengthMs_;
  // A repeated state must not restart the pulse, but it still repaints, because Completed may just
  // have moved the position to the end.
  if (playing == playing_) {
    update();
    return;
  }
  playing_ = playing;
  // With motion turned off the clip still counts as playing, while the pulse stays stopped and the
  // phase at 0.
  if (playing && container().read(motionEnabledProvider)) {
    pulse_.start();
  } else {
    pulse_.stop();
    phase_ = 0;
  }
  update();
}

// Each firing arms the next one. The chain goes on while the clip is paused but passes nothing
// then, so playback can resume without starting the timer again.
void CanvasAudioWidget::savePeriodically() {
  saveTimer_->start(CanvasItemStyle::kPositionSaveMs, [this] {
    if (playing_ && mediaActions_.position) mediaActions_.position(positionMs_);
    savePeriodically();
  });
}

void CanvasAudioWidget::togglePlay() {
  if (!player_) return;
  if (playing_) {
    player_->pause();
  } else {
    player_->play();
  }
}

void CanvasAudioWidget::seekToFraction(double fraction) {
  // A length of 0 means the file has not reported one yet, so there is nothing to take a fraction
  // of.
  if (!player_ || lengthMs_ == 0) return;
  const auto at = static_cast<qint64>(static_cast<double>(lengthMs_) * std::clamp(fraction, 0.0, 1.0));
  player_->seek(at);
  // Set at once, so the waveform follows the pointer without waiting for the player's report. In a
  // clip of 90,000 ms, a fraction of 0.25 lands at 22,500.
  positionMs_ = at;
  update();
}

QRectF CanvasAudioWidget::playButton() const {
  const double z = zoom();
  const QRectF area = box();
  const double size = CanvasItemStyle::kAudioButton * z;
  return QRectF(area.left() + CanvasItemStyle::kAudioPadSide * z,
                area.center().y() - size / 2, size, size);
}

QRectF CanvasAudioWidget::waveformArea() const {
  const double z = zoom();
  const QRectF area = box();
  const double left = playButton().right() + CanvasItemStyle::kAudioButtonGap * z;
  // A card too small for its button and padding gets an empty waveform instead of a negative size,
  // and seekAt() ignores an empty one.
  return QRectF(left, area.top() + CanvasItemStyle::kAudioPadTop * z,
                std::max(0.0, area.right() - CanvasItemStyle::kAudioPadSide * z - left),
                std::max(0.0, area.height() - 2 * CanvasItemStyle::kAudioPadTop * z));
}

void CanvasAudioWidget::paintEvent(QPaintEvent*) {
  const TarpinColors& c = colors();
  const double z = zoom();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(c.raised));
  painter.drawRoundedRect(box(), CanvasItemStyle::kAudioRadius * z,
                          CanvasItemStyle::kAudioRadius * z);
  paintFrame(painter, CanvasItemStyle::kAudioRadius);
  ThemedIcon::paintGlyph(painter, playButton(),
                         playing_ ? QStringLiteral("pause_circle") : QStringLiteral("play_circle"),
                         CanvasItemStyle::kAudioButton * z, QColor::fromRgba(c.accent));
  const QRectF wave = waveformArea();
  const double progress = CanvasMediaMath::progress(positionMs_, lengthMs_);
  for (const auto& bar : CanvasMediaMath::waveformBars(heights_, wave.width(), wave.height(),
                                                       progress, playing_, phase_)) {
    painter.setBrush(QColor::fromRgba(bar.played ? c.accent : c.border));
    const double radius = bar.rect.width() / 2;
    // The bars are laid out from the waveform's own origin, so they are shifted into the widget
    // here. A radius of half the width gives them round ends.
    painter.drawRoundedRect(bar.rect.translated(wave.topLeft()), radius, radius);
  }
  if (selected() && selectMode()) paintCornerHandles(painter);
}

// A drag may leave the waveform on either side. The fraction then falls outside 0 to 1, and
// seekToFraction() clamps it to the start or the end.
void CanvasAudioWidget::seekAt(QPointF point) {
  const QRectF wave = waveformArea();
  if (wave.width() <= 0) return;
  seekToFraction((point.x() - wave.left()) / wave.width());
}

void CanvasAudioWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const QPointF at = event->position();
  lastPoint_ = event->globalPosition();
  // Corner handles are tested first, so they win where they overlap the button or the waveform.
  switch (cornerHandleAt(at)) {
    case 1:
      if (actions().bringToFront) actions().bringToFront();
      return;
    case 2:
      if (actions().remove) actions().remove();
      return;
    case 3:
      gesture_ = Gesture::resize;
      beginResize();
      return;
    default:
      break;
  }
  // The play button and the waveform answer in both modes, under the move layer too.
  if (playButton().contains(at)) {
    togglePlay();
    return;
  }
  if (waveformArea().contains(at)) {
    gesture_ = Gesture::seek;
    seekAt(at);
    return;
  }
  if (!box().contains(at)) {
    // Ignoring the event lets Qt offer the press to the parent widget, as the card has no use for
    // a point outside its box.
    event->ignore();
    return;
  }
  if (selectMode()) {
    gesture_ = Gesture::move;
    beginMove();
  }
}

void CanvasAudioWidget::mouseMoveEvent(QMouseEvent* event) {
  // Measured in global coordinates, because the card itself moves under the pointer during a drag
  // and local positions would shift with it.
  const QPointF delta = event->globalPosition() - lastPoint_;
  lastPoint_ = event->globalPosition();
  if (gesture_ == Gesture::move) moveBy(delta);
  if (gesture_ == Gesture::resize) resizeBy(delta);
  if (gesture_ == Gesture::seek) seekAt(event->position());
}

void CanvasAudioWidget::mouseReleaseEvent(QMouseEvent*) {
  const Gesture ended = gesture_;
  // Cleared first, so whatever the end of the gesture sets off finds none running.
  gesture_ = Gesture::none;
  if (ended == Gesture::move) endMove();
  // The argument is evaluated before the call, so boxSize() still includes the resize delta that
  // is about to end.
  if (ended == Gesture::resize) endResize(boxSize());
}

}  // namespace nolvex
