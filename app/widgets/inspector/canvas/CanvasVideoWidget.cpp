/*
 * Shows one placed video as two stacked children: the player's picture, which ignores the mouse,
 * and above it a layer that paints the controls and hands its mouse events to the card. The card
 * asks a shared provider for the player, connects to its reports when it arrives, and lets go once
 * the provider holds a different one; without a player it shows a spinner. Taps and seeks only
 * send requests to the player, and its reports update the position and playing state that the
 * layer paints. A repeating timer passes the position on while the video plays.
 */
#include "widgets/inspector/canvas/CanvasVideoWidget.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/canvas/CanvasMediaMath.h"
#include "platform/MediaPlayer.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasItemStyle.h"

namespace nolvex {

namespace {

// A press that moves less than this (view pixels) is a tap.
constexpr double kVideoTapSlop = 4;

// Used both to measure the bar's height and to draw the label, so the two agree at every zoom.
QFont scrubLabelFont(QFont font, double zoom) {
  font.setPointSizeF(CanvasItemStyle::kScrubLabelSize * zoom);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

// Over the picture: the spinner or the veil, the seek bar, the frame and the handles; every press
// on the card lands here.
class CanvasVideoLayer final : public QWidget {
 public:
  // A widget of its own is needed because the picture is a child of the card and would cover
  // whatever the card painted itself.
  explicit CanvasVideoLayer(CanvasVideoWidget* card) : QWidget(card), card_(card) {
    setObjectName(QStringLiteral("CanvasVideoLayer"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    card_->paintLayer(painter);
  }
  // placeChildren keeps the layer at the card's full rectangle, so event positions are already in
  // the card's coordinates and need no mapping.
  void mousePressEvent(QMouseEvent* event) override { card_->pressLayer(event); }
  void mouseMoveEvent(QMouseEvent* event) override { card_->moveLayer(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { card_->releaseLayer(event); }

 private:
  CanvasVideoWidget* card_;
};

// positionMs_ is read from item_, not from the moved-from parameter. This relies on item_ being
// declared before positionMs_ in the class.
CanvasVideoWidget::CanvasVideoWidget(Container& container, CanvasVideoItem item,
                                     CanvasMediaActions actions,
                                     std::unique_ptr<SaveTimer> saveTimer, QWidget* parent)
    : CanvasItemWidget(container, actions.item, parent),
      item_(std::move(item)),
      mediaActions_(std::move(actions)),
      saveTimer_(std::move(saveTimer)),
      layer_(new CanvasVideoLayer(this)),
      positionMs_(item_.positionMs) {
  setObjectName(QStringLiteral("vid-") + item_.id);
  spinner_ = container.read(frameTickerProvider)
                 ->subscribe(
                     [this](const FrameTick& tick) {
                       // Turns the elapsed count into a fraction of one turn, from 0 up to but not
                       // including 1. With a turn of 1000 ms, turn is 1,000,000, and a count of
                       // 2,250,000 gives 0.25.
                       const qint64 turn = CanvasItemStyle::kVideoSpinnerTurnMs * 1000LL;
                       spin_ = static_cast<double>(tick.elapsed.count() % turn) /
                               static_cast<double>(turn);
                       layer_->update();
                     },
                     {}, this);
  // Another card's video, or the canvas's release, may close the player this card shows.
  container.listen(activeCanvasVideoProvider, this, [this](const auto&) { detachIfClosed(); });
  // Comes last because attachTo uses the layer and the spinner, and the provider may answer before
  // ensure returns.
  attach();
}

CanvasVideoWidget::~CanvasVideoWidget() {
  saveTimer_->cancel();
  // The tick handler holds a bare pointer to this card, so its subscription is given up before the
  // members go.
  spinner_ = FrameSubscription();
  saveLastPositionLater(mediaActions_, positionMs_);
}

// With the actions emptied, neither the periodic save nor the one in the destructor has a position
// callback left. The player itself is not touched.
void CanvasVideoWidget::retire() {
  mediaActions_ = CanvasMediaActions();
  CanvasItemWidget::retire();
}

QSizeF CanvasVideoWidget::clampedSize(QSizeF size) {
  return CanvasItemStyle::clampedBetween(size, CanvasItemStyle::kVideoMin,
                                         CanvasItemStyle::kVideoMax);
}

// Includes the running resize, so the card follows the pointer but stops at the size limits while
// item_.size keeps its old value.
QSizeF CanvasVideoWidget::boxSize() const {
  return clampedSize(item_.size + resizeDelta());
}

// The new item's position is not copied into positionMs_, so a rebuild with an older saved
// position does not make the seek bar jump.
void CanvasVideoWidget::setItem(const CanvasVideoItem& item) {
  item_ = item;
  relayout();
  layer_->update();
}

void CanvasVideoWidget::attach() {
  // One request at a time: a further tap while the player is being opened, or once it is shown,
  // asks for nothing.
  if (attaching_ || video_) return;
  attaching_ = true;
  // With motion switched off the ring is still painted but does not turn.
  if (container().read(motionEnabledProvider)) spinner_.start();
  // The answer may arrive after the card is gone; the guard is null then and the answer is
  // dropped.
  QPointer<CanvasVideoWidget> guard(this);
  container().read(activeCanvasVideoProvider)
      .ensure(item_.id, item_.path, positionMs_, [guard](const auto& video) {
        if (guard) guard->attachTo(video);
      });
}

void CanvasVideoWidget::attachTo(const std::optional<ActiveCanvasVideo>& video) {
  // Cleared before the check for failure, so that a tap after a failed opening can ask again.
  attaching_ = false;
  // Opening failed outright: the spinning look stays.
  if (!video || !video->player) return;
  spinner_.stop();
  video_ = video;
  MediaSession& player = *video_->player;
  // The player may already have been open and even playing, so its state is read here and not
  // taken to be at the start.
  lengthMs_ = player.durationMs();
  playing_ = player.isPlaying();
  positionMs_ = player.positionMs();
  QPointer<CanvasVideoWidget> guard(this);
  // A handler set again by a later card replaces this one; a gone card's handler does nothing.
  player.onPositionChanged([guard](qint64 ms) {
    if (guard) guard->positionReported(ms);
  });
  player.onPlayingChanged([guard](bool playing) {
    if (!guard) return;
    guard->playing_ = playing;
    guard->layer_->update();
  });
  picture_ = player.createVideoSurface(this);
  // Lets presses through the picture, so that it takes none of the input meant for the card.
  picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture_->show();
  // A new child is placed above its siblings, so the layer has to be raised again or the picture
  // would hide the controls.
  layer_->raise();
  placeChildren();
  savePeriodically();
  layer_->update();
}

// Runs whenever the provider changes and acts only if this card's player is no longer the open
// one. positionMs_ is kept, so the next attach asks for the video at the point where it stopped.
void CanvasVideoWidget::detachIfClosed() {
  if (!video_) return;
  const auto& open = container().read(activeCanvasVideoProvider).state();
  if (open && open->player == video_->player) return;
  // Closed for another item: back to the spinning look; a press asks again.
  video_.reset();
  // The QPointer becomes null by itself when the widget is deleted, so placeChildren skips it
  // afterwards.
  delete picture_.data();
  saveTimer_->cancel();
  playing_ = false;
  layer_->update();
}

void CanvasVideoWidget::positionReported(qint64 ms) {
  // A report at or past the loop's end is turned into a seek and not stored. With a loop from 2000
  // to 5000, a report of 5040 seeks to 2000 and positionMs_ keeps its last value. Playback from
  // before the loop's start simply runs on until it reaches the end.
  if (CanvasMediaMath::hasLoop(item_.loopStartMs, item_.loopEndMs) && ms >= *item_.loopEndMs) {
    if (video_) video_->player->seekMs(*item_.loopStartMs);
    return;
  }
  positionMs_ = ms;
  layer_->update();
}

// Each run starts the next one. While paused the cycle goes on but passes nothing; once the player
// is gone it ends, until attachTo starts it again.
void CanvasVideoWidget::savePeriodically() {
  saveTimer_->start(CanvasItemStyle::kPositionSaveMs, [this] {
    if (!video_) return;
    if (playing_ && mediaActions_.position) mediaActions_.position(positionMs_);
    savePeriodically();
  });
}

void CanvasVideoWidget::togglePlay() {
  if (!video_) return;
  if (playing_) {
    video_->player->pause();
  } else {
    video_->player->play();
  }
}

void CanvasVideoWidget::seekToFraction(double fraction) {
  if (!video_ || lengthMs_ == 0) return;
  // The clamp lets a drag run past either end of the track. For a length of 60,000, a fraction of
  // 0.25 seeks to 15,000 and one of 1.2 to the very end.
  const auto at =
      static_cast<qint64>(static_cast<double>(lengthMs_) * std::clamp(fraction, 0.0, 1.0));
  video_->player->seekMs(at);
}

QString CanvasVideoWidget::timeLabel() const {
  return lengthMs_ > 0 ? CanvasMediaMath::timeLabel(positionMs_, lengthMs_) : QString();
}

void CanvasVideoWidget::resizeEvent(QResizeEvent*) {
  placeChildren();
}

void CanvasVideoWidget::placeChildren() {
  // The layer covers the whole widget so that it can paint and catch the corner handles, while the
  // picture fills only the box.
  layer_->setGeometry(rect());
  if (picture_) picture_->setGeometry(box().toAlignedRect());
}

double CanvasVideoWidget::scrubBarHeight() const {
  const double z = zoom();
  double height = (CanvasItemStyle::kScrubPadTop + CanvasItemStyle::kScrubTrackRow +
                   CanvasItemStyle::kScrubPadBottom) * z;
  // The label is empty while the length is unknown, so no room is kept for it.
  if (lengthMs_ > 0) {
    height += QFontMetricsF(scrubLabelFont(font(), z)).height() + CanvasItemStyle::kScrubLabelGap * z;
  }
  return height;
}

// This row is also where a press starts a seek; the line painted in it is centred and has its own
// thickness. The width stops at 0 when the card is narrower than its side padding.
QRectF CanvasVideoWidget::trackRect() const {
  const double z = zoom();
  const QRectF area = box();
  const double bottom = area.bottom() - CanvasItemStyle::kScrubPadBottom * z;
  return QRectF(area.left() + CanvasItemStyle::kScrubPadSide * z,
                bottom - CanvasItemStyle::kScrubTrackRow * z,
                std::max(0.0, area.width() - 2 * CanvasItemStyle::kScrubPadSide * z),
                CanvasItemStyle::kScrubTrackRow * z);
}

std::optional<QRectF> CanvasVideoWidget::loopBandRect() const {
  const QRectF track = trackRect();
  const auto band =
      CanvasMediaMath::loopBand(track.width(), lengthMs_, item_.loopStartMs, item_.loopEndMs);
  if (!band) return std::nullopt;
  const double bar = CanvasItemStyle::kScrubTrack * zoom();
  // The band's two values are its offset from the track's left end and its width, not two end
  // points.
  return QRectF(track.left() + band->first, track.center().y() - bar / 2, band->second, bar);
}

void CanvasVideoWidget::paintLayer(QPainter& painter) {
  const TarpinColors& c = colors();
  const double z = zoom();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = box();
  QPainterPath rounded;
  rounded.addRoundedRect(area, CanvasItemStyle::kVideoRadius * z, CanvasItemStyle::kVideoRadius * z);
  painter.save();
  // The clip rounds off everything painted up to the restore. The frame and the corner handles
  // come after it, so they are not cut at the box.
  painter.setClipPath(rounded);
  if (!video_) {
    painter.fillRect(area, QColor::fromRgba(c.surface));
    const double ring = CanvasItemStyle::kVideoSpinner * z;
    const QRectF spinner(area.center() - QPointF(ring / 2, ring / 2), QSizeF(ring, ring));
    painter.setPen(QPen(QColor::fromRgba(c.accent), CanvasItemStyle::kVideoSpinnerLine * z,
                        Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, counterclockwise, so the minus sign turns the
    // ring clockwise. A spin_ of 0.25 starts it at -1440, or -90 degrees, and the arc of 270
    // degrees leaves a quarter open.
    painter.drawArc(spinner, static_cast<int>(-spin_ * 360 * 16), 270 * 16);
  } else {
    const QColor light = QColor::fromRgba(c.focus);
    if (!playing_) {
      painter.fillRect(area, QColor(0, 0, 0, static_cast<int>(255 * CanvasItemStyle::kVideoVeilOpacity)));
      ThemedIcon::paintGlyph(painter, area, QStringLiteral("play_arrow"),
                             CanvasItemStyle::kVideoPlayIcon * z, light);
    }
    const double barHeight = scrubBarHeight();
    const QRectF bar(area.left(), area.bottom() - barHeight, area.width(), barHeight);
    QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, static_cast<int>(255 * CanvasItemStyle::kScrubShade)));
    painter.fillRect(bar, shade);
    const QRectF track = trackRect();
    if (lengthMs_ > 0) {
      const TabularFigures figures(scrubLabelFont(font(), z));
      const QFontMetricsF metrics(figures.font());
      // Text is drawn from its baseline, so the descent is taken off to keep the lowest parts of
      // the figures above the gap.
      const QPointF origin(track.left(), track.top() - CanvasItemStyle::kScrubLabelGap * z -
                                             metrics.descent());
      // A dark copy one pixel lower keeps the light label readable over a bright picture.
      painter.setPen(QColor(0, 0, 0, 110));
      figures.draw(painter, origin + QPointF(0, 1), timeLabel());
      painter.setPen(light);
      figures.draw(painter, origin, timeLabel());
    }
    const double thick = CanvasItemStyle::kScrubTrack * z;
    const double radius = CanvasItemStyle::kScrubTrackRadius * z;
    const double mid = track.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(c.focus, CanvasItemStyle::kScrubTrackOpacity));
    painter.drawRoundedRect(QRectF(track.left(), mid - thick / 2, track.width(), thick), radius,
                            radius);
    // Painted before the progress bar, so the played part and the knob lie over the loop band.
    if (const auto band = loopBandRect()) {
      painter.setBrush(withAlphaF(CanvasItemStyle::kScrubLoopAmber, CanvasItemStyle::kScrubLoopOpacity));
      painter.drawRect(*band);
    }
    const double progress = CanvasMediaMath::progress(positionMs_, lengthMs_);
    painter.setBrush(light);
    painter.drawRoundedRect(QRectF(track.left(), mid - thick / 2, progress * track.width(), thick),
                            radius, radius);
    const double knob = CanvasItemStyle::kScrubKnob * z;
    painter.drawEllipse(QRectF(track.left() + CanvasMediaMath::knobLeft(track.width(), progress, knob),
                               mid - knob / 2, knob, knob));
  }
  painter.restore();
  paintFrame(painter, CanvasItemStyle::kVideoRadius);
  if (selected() && selectMode()) paintCornerHandles(painter);
}

void CanvasVideoWidget::pressLayer(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const QPointF at = event->position();
  pressPoint_ = event->globalPosition();
  lastPoint_ = pressPoint_;
  // Tested before the box, because the test below turns away presses outside it. The first two
  // handles return straight after their callback, which may remove the card.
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
  if (!box().contains(at)) {
    event->ignore();
    return;
  }
  // Without a player, a press on the track becomes a tap instead, and its release asks for the
  // player.
  if (video_ && trackRect().contains(at)) {
    gesture_ = Gesture::seek;
    // The divisor is at least 1, so a track of no width does not lead to a division by zero.
    seekToFraction((at.x() - trackRect().left()) / std::max(1.0, trackRect().width()));
    return;
  }
  gesture_ = Gesture::tap;
  // The move is begun at the press, before it is known whether this is a tap or a drag;
  // releaseLayer calls endMove in both cases.
  if (selectMode()) beginMove();
}

void CanvasVideoWidget::moveLayer(QMouseEvent* event) {
  const QPointF delta = event->globalPosition() - lastPoint_;
  lastPoint_ = event->globalPosition();
  if (gesture_ == Gesture::tap) {
    const QPointF moved = event->globalPosition() - pressPoint_;
    // Up to and including 4 pixels in a straight line from the press the gesture stays a tap; 3
    // across and 3 down, about 4.2, ends it.
    if (std::hypot(moved.x(), moved.y()) <= kVideoTapSlop) return;
    // Outside select mode a drag becomes no gesture at all, so its release does not start or pause
    // the video.
    gesture_ = selectMode() ? Gesture::move : Gesture::none;
    // The first step covers the whole way from the press, so the card does not lag behind the
    // pointer by the tap distance. Later steps use delta, since lastPoint_ is already up to date.
    if (gesture_ == Gesture::move) moveBy(event->globalPosition() - pressPoint_);
    return;
  }
  if (gesture_ == Gesture::move) moveBy(delta);
  if (gesture_ == Gesture::resize) resizeBy(delta);
  if (gesture_ == Gesture::seek) {
    seekToFraction((event->position().x() - trackRect().left()) / std::max(1.0, trackRect().width()));
  }
}

void CanvasVideoWidget::releaseLayer(QMouseEvent*) {
  // Cleared before the calls below, so that anything they set off finds no gesture still running.
  const Gesture ended = gesture_;
  gesture_ = Gesture::none;
  if (ended == Gesture::move) endMove();
  // boxSize still contains the resize delta when it is evaluated here, before endResize runs, so
  // the final clamped size is passed on.
  if (ended == Gesture::resize) endResize(boxSize());
  if (ended == Gesture::tap) {
    // Closes the move begun at the press, although the card has not moved.
    if (selectMode()) endMove();
    // A card whose player was closed for another video asks again.
    if (video_) {
      togglePlay();
    } else {
      attach();
    }
  }
}

}  // namespace nolvex
