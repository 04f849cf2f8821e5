#include "state/canvas/ActiveCanvasVideo.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/MediaPlayer.h"
#include "platform/PlatformCells.h"

namespace nolvex {

namespace {

// A player on its way to opening. The player's own opened handler holds this, so the player lives
// until it has opened; then the continuation takes it out, breaking the cycle.
struct PendingCanvasVideo {
  std::shared_ptr<MediaSession> player;
};

}  // namespace

ActiveCanvasVideoNotifier::ActiveCanvasVideoNotifier(Container& container)
    : StateNotifier(std::nullopt), container_(container) {}

ActiveCanvasVideoNotifier::~ActiveCanvasVideoNotifier() {
  if (state() && state()->player) state()->player->close();
}

void ActiveCanvasVideoNotifier::closeOpen() {
  if (!state()) return;
  // Out of the state first, so that no view reaches a closed player and no other call closes
  // it a second time.
  const std::shared_ptr<MediaSession> player = state()->player;
  setState(std::nullopt);
  if (player) player->close();
}

void ActiveCanvasVideoNotifier::ensure(const QString& id, const QString& path, qint64 startMs,
                                       Done done) {
  if (state() && state()->id == id) {
    done(state());
    return;
  }
  closeOpen();
  std::shared_ptr<MediaSession> player = platformPlugin<MediaPlayer>(container_)->createSession();
  if (!player) {
    done(std::nullopt);
    return;
  }
  auto pending = std::make_shared<PendingCanvasVideo>();
  pending->player = player;
  QPointer<ActiveCanvasVideoNotifier> guard(this);
  player->onOpened([pending, guard, id, startMs, done = std::move(done)](bool) {
    // Finishes on a later turn: the player may be closed here, and a player never goes away
    // inside its own report.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [pending, guard, id, startMs, done] {
          const std::shared_ptr<MediaSession> opened = std::move(pending->player);
          if (!opened) return;
          if (!guard) {
            opened->close();
            done(std::nullopt);
            return;
          }
          if (startMs > 0) opened->seekMs(startMs);
          // Another call finished in the meantime: the last one to finish sets the state.
          guard->closeOpen();
          guard->setState(ActiveCanvasVideo{id, opened});
          done(guard->state());
        },
        Qt::QueuedConnection);
  });
  player->open({path});
}

void ActiveCanvasVideoNotifier::releaseIfPaused() {
  if (state() && state()->player && !state()->player->isPlaying()) closeOpen();
}

void ActiveCanvasVideoNotifier::releaseFor(const QString& id) {
  if (state() && state()->id == id) closeOpen();
}

const NotifierCell<ActiveCanvasVideoNotifier> activeCanvasVideoProvider{
    "activeCanvasVideoProvider",
    [](Ref& ref) { return std::make_unique<ActiveCanvasVideoNotifier>(ref.container()); }};

}  // namespace nolvex
