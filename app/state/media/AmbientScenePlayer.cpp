/*
 * Shares one media session among several views by counting them: show raises the count and plays,
 * hide lowers it and pauses at zero. The session is made by the factory on first need and reused
 * until release drops it with the path and the count. The cell at the end owns the player and
 * calls release when the background is no longer a video.
 */
#include "state/media/AmbientScenePlayer.h"

#include <QStringList>

#include "core/cells/Container.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformCells.h"
#include "state/ambience/AmbienceCells.h"
#include "theme/ThemeCells.h"

namespace nolvex {

AmbientScenePlayer::AmbientScenePlayer(MakeSession makeSession)
    : makeSession_(std::move(makeSession)) {}

AmbientScenePlayer::~AmbientScenePlayer() {
  release();
}

std::shared_ptr<MediaSession> AmbientScenePlayer::show(const QString& path, bool muted) {
  // Counted even when open answers null, so every show pairs with one hide.
  ++visible_;
  std::shared_ptr<MediaSession> output = open(path, muted);
  if (session_) session_->play();
  return output;
}

std::shared_ptr<MediaSession> AmbientScenePlayer::open(const QString& path, bool muted) {
  if (!session_) {
    std::unique_ptr<MediaSession> made = makeSession_ ? makeSession_() : nullptr;
    if (!made) return nullptr;
    session_ = std::move(made);
    session_->setLoopMode(LoopMode::One);
  }
  // Opening the same path again would restart it, so a returning view only gets its volume set.
  if (openPath_ != path) {
    openPath_ = path;
    session_->open(QStringList{path}, MediaStart::Playing);
  }
  session_->setVolume(muted ? 0.0 : 1.0);
  return session_;
}

void AmbientScenePlayer::hide() {
  // After a release the count is already 0; a late hide must not take it to -1.
  if (visible_ > 0) --visible_;
  if (visible_ == 0 && session_) session_->pause();
}

void AmbientScenePlayer::release() {
  // Views may still hold the shared session, so it is closed explicitly rather than by dropping
  // this reference.
  if (session_) session_->close();
  session_.reset();
  openPath_.reset();
  visible_ = 0;
}

namespace {

bool isVideoBackground(const std::optional<AmbientBackground>& background) {
  return background && background->kind == AmbientScene::Kind::video;
}

}  // namespace

const Cell<std::shared_ptr<AmbientScenePlayer>> ambientScenePlayerProvider{
    "ambientScenePlayerProvider", [](Ref& ref) -> std::shared_ptr<AmbientScenePlayer> {
      Container& container = ref.container();
      auto player = std::make_shared<AmbientScenePlayer>(
          [&container]() -> std::unique_ptr<MediaSession> {
            return platformPlugin<MediaPlayer>(container)->createSession();
          });
      // Held weakly, so the background callbacks do not keep the player alive.
      std::weak_ptr<AmbientScenePlayer> weak = player;
      auto check = [&container, weak](const auto&) {
        // The theme pack only prompts the look; the background alone decides.
        if (isVideoBackground(container.read(ambientBackgroundProvider))) return;
        if (auto held = weak.lock()) held->release();
      };
      auto watching = std::make_shared<std::pair<Subscription, Subscription>>(
          container.subscribe(ambientBackgroundProvider, check),
          container.subscribe(activeThemePackProvider, check));
      // A cell follows what it reads only once it has been read.
      container.read(ambientBackgroundProvider);
      container.read(activeThemePackProvider);
      ref.onDispose([player, watching] {
        watching->first.cancel();
        watching->second.cancel();
        player->release();
      });
      return player;
    }};

}  // namespace nolvex
