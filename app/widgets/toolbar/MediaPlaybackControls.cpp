/*
 * Keeps a row of media buttons in step with a queue and with the player session behind it. Queue
 * notifications run rebuild(), which recreates the widgets only when the queue moves between
 * empty, one item and several, and then followPlayer(), which queues a switch to a different
 * session. Session callbacks store position, duration and playing state in members, and refresh()
 * copies those members onto the existing widgets. Taps go the other way, to the controller, while
 * seeking goes straight to the attached session.
 */
#include "widgets/toolbar/MediaPlaybackControls.h"

#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/media/MediaCells.h"
#include "state/media/PickAndOpenMedia.h"
#include "widgets/common/ScrubTrack.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/MediaDisplayModeButton.h"
#include "widgets/toolbar/ToolbarPill.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

namespace {

constexpr int kMediaSeekWidth = 120;
// Turns the session's volume into the 0 to 100 range kept in volume_, so 0.5 is stored as 50.
constexpr double kMediaVolumeScale = 100;

}  // namespace

// A duration of zero or less gives 0 and avoids the division. Otherwise 30000 of 120000 ms gives
// 0.25, and the clamp turns a position past the end into 1.
double _MediaPlaybackControls::progressOf(qint64 positionMs, qint64 durationMs) {
  if (durationMs <= 0) return 0;
  return std::clamp(static_cast<double>(positionMs) / static_cast<double>(durationMs), 0.0, 1.0);
}

// Each text names the present mode and what a tap leads to: off, then all, then one, then off
// again. All leaves the switch so that the last return also covers any other value.
QString _MediaPlaybackControls::loopTooltip(LoopMode mode) {
  switch (mode) {
    case LoopMode::None:
      return QString::fromUtf8("Loop off \u00B7 tap to loop all");
    case LoopMode::One:
      return QString::fromUtf8("Looping this one \u00B7 tap for off");
    case LoopMode::All:
      break;
  }
  return QString::fromUtf8("Looping all \u00B7 tap for one");
}

_MediaPlaybackControls::_MediaPlaybackControls(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      controller_(container.read(mediaPlayerControllerProvider)),
      line_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("MediaPlaybackControls"));
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setSpacing(ToolbarStyle::kClusterGap);
  container_.listen(mediaPlayerControllerProvider, this, [this](const auto&) {
    rebuild();
    followPlayer();
  });
  // Attaching first loads the position, duration, playing state and volume, so the refresh() at
  // the end of rebuild() already shows the session's real values.
  attach(controller_.controller());
  rebuild();
}

void _MediaPlaybackControls::followPlayer() {
  // The controller may have made a new player: attach to it after this turn, while still shown.
  if (controller_.hasPlayer() && controller_.controller() == player_) return;
  // Several notifications in one turn share a single queued attach. The flag is cleared before
  // attaching, so a later change can queue again.
  if (followQueued_) return;
  followQueued_ = true;
  QPointer<_MediaPlaybackControls> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->followQueued_ = false;
    self->attach(self->controller_.controller());
    self->refresh();
  });
}

// Moves the callbacks from the old session to the new one. The old session is shared and may live
// on, so its callbacks are cleared first; otherwise it would keep overwriting the members with its
// own state. A null session leaves the last values in place.
void _MediaPlaybackControls::attach(std::shared_ptr<MediaSession> player) {
  if (player == player_) return;
  if (player_) {
    player_->onPositionChanged(nullptr);
    player_->onDurationChanged(nullptr);
    player_->onPlayingChanged(nullptr);
  }
  player_ = std::move(player);
  if (!player_) return;
  positionMs_ = player_->positionMs();
  durationMs_ = player_->durationMs();
  playing_ = player_->isPlaying();
  volume_ = player_->volume() * kMediaVolumeScale;
  // The session can outlive this widget, so each callback checks a guarded pointer before touching
  // members.
  QPointer<_MediaPlaybackControls> self(this);
  player_->onPositionChanged([self](qint64 ms) {
    if (!self) return;
    self->positionMs_ = ms;
    // A player may learn the length as the file loads without reporting it as a change.
    if (self->player_) self->durationMs_ = self->player_->durationMs();
    self->refresh();
  });
  player_->onDurationChanged([self](qint64 ms) {
    if (!self) return;
    self->durationMs_ = ms;
    self->refresh();
  });
  player_->onPlayingChanged([self](bool playing) {
    if (!self) return;
    self->playing_ = playing;
    self->refresh();
  });
}

void _MediaPlaybackControls::rebuild() {
  const qsizetype count = controller_.state().size();
  // Counts 0, 1 and 5 give shapes 0, 1 and 2. Going from 2 items to 5 keeps the shape, so the
  // widgets stay and are only refreshed.
  const int shape = count == 0 ? 0 : (count == 1 ? 1 : 2);
  if (shape == shape_) {
    refresh();
    return;
  }
  shape_ = shape;
  while (QLayoutItem* item = line_->takeAt(0)) {
    // A tap such as "Clear" can lead here while its own button is still handling the click, so
    // widgets are deleted later; the layout items can go at once.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  add_ = previous_ = play_ = next_ = mute_ = loop_ = clear_ = nullptr;
  seek_ = nullptr;
  mode_ = nullptr;
  Container& c = container_;
  MediaPlayerController& controller = controller_;
  if (shape == 0) {
    add_ = new ToolbarPill(c, QStringLiteral("add_circle"), QStringLiteral("Add a media"),
                           [&c, this] { pickAndOpenMedia(c, this); });
    line_->addWidget(add_);
    return;
  }
  auto icon = [&](const char* glyph, const char* tooltip, std::function<void()> onTap) {
    auto* button = new ToolIcon(c, {.icon = QString::fromUtf8(glyph),
                                    .tooltip = QString::fromUtf8(tooltip),
                                    .onTap = std::move(onTap)});
    line_->addWidget(button);
    return button;
  };
  if (shape == 2)
    previous_ = icon("skip_previous", "Previous", [&controller] { controller.previous(); });
  play_ = icon("play_arrow", "Play", [&controller] { controller.playPause(); });
  if (shape == 2) next_ = icon("skip_next", "Next", [&controller] { controller.next(); });
  seek_ = new ScrubTrack(c, 0, {});
  seek_->setFixedWidth(kMediaSeekWidth);
  line_->addWidget(seek_, 0, Qt::AlignVCenter);
  mute_ = icon("volume_up", "Mute", [this, &controller] {
    controller.toggleMute();
    // No volume callback is registered, so the new volume is read back here before the icon is
    // redrawn.
    if (player_) volume_ = player_->volume() * kMediaVolumeScale;
    refresh();
  });
  loop_ = icon("repeat", "", [this, &controller] {
    controller.cycleLoop();
    refresh();
  });
  mode_ = new _MediaDisplayModeButton(c);
  line_->addWidget(mode_);
  clear_ = icon("close", "Clear", [&controller] { controller.clear(); });
  refresh();
}

void _MediaPlaybackControls::refresh() {
  // play_ is null exactly while no transport row is built, and then the other controls used below
  // are null too.
  if (!play_) return;
  ToolIconOptions play = play_->options();
  play.icon = playing_ ? QStringLiteral("pause") : QStringLiteral("play_arrow");
  play.tooltip = playing_ ? QStringLiteral("Pause") : QStringLiteral("Play");
  play_->setOptions(play);

  seek_->setFraction(progressOf(positionMs_, durationMs_));
  if (durationMs_ > 0) {
    QPointer<_MediaPlaybackControls> self(this);
    // The handler keeps the duration the bar was drawn with: a drop at 0.5 of 200000 ms seeks to
    // 100000. Each refresh installs a new handler, and without a known duration an empty one.
    const qint64 duration = durationMs_;
    seek_->setOnSeek([self, duration](double fraction) {
      if (self && self->player_) {
        self->player_->seekMs(static_cast<qint64>(static_cast<double>(duration) * fraction));
      }
    });
  } else {
    seek_->setOnSeek({});
  }

  ToolIconOptions mute = mute_->options();
  const bool silent = volume_ <= 0;
  mute.icon = silent ? QStringLiteral("volume_off") : QStringLiteral("volume_up");
  mute.tooltip = silent ? QStringLiteral("Unmute") : QStringLiteral("Mute");
  mute_->setOptions(mute);

  ToolIconOptions loop = loop_->options();
  const LoopMode mode = controller_.loopMode();
  loop.icon = mode == LoopMode::One ? QStringLiteral("repeat_one") : QStringLiteral("repeat");
  loop.tooltip = loopTooltip(mode);
  loop.active = mode != LoopMode::None;
  loop_->setOptions(loop);
}

}  // namespace nolvex
