/*
 * Switches board clips on and off on a single player and publishes the id of the sounding clip as
 * the notifier's state. A toggle stops the player first and then decides whether to start
 * anything. Its outcomes and the player's end-of-clip callback go through settle, which drops
 * changes after disposal.
 */
#include "state/sound/BoardAudioController.h"

#include <QFileInfo>

#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"

namespace nolvex {

BoardAudioController::BoardAudioController(std::unique_ptr<AudioPlayer> player)
    : StateNotifier(std::nullopt), player_(std::move(player)) {
  if (!player_) return;
  player_->setLooping(false);
  // A clip that plays to its end is no longer playing.
  player_->onStateChanged([this](PlayerState playerState) {
    if (playerState == PlayerState::Completed) settle(std::nullopt);
  });
}

BoardAudioController::~BoardAudioController() {
  dispose();
}

void BoardAudioController::dispose() {
  if (disposed_) return;
  // Set before the player stops, so a state callback raised by the stop can no longer change the
  // state.
  disposed_ = true;
  if (player_) player_->stop();
}

Status BoardAudioController::toggle(const QString& id, const QString& path) {
  if (disposed_) return Status::failure(QStringLiteral("board audio is no longer in use"));
  if (player_) player_->stop();
  const QFileInfo clip(path);
  // Toggling "a" while the state is "a" ends with none; with "b" it goes on to open "a".
  if (state() == id || !clip.isFile()) {
    settle(std::nullopt);
    return Status::success();
  }
  if (!player_) {
    settle(std::nullopt);
    return Status::failure(QStringLiteral("audio cannot be played here"));
  }
  if (Status opened = player_->setSource(AudioSource{AudioSourceKind::File, clip.absoluteFilePath(), {}}); !opened) {
    settle(std::nullopt);
    return opened;
  }
  player_->play();
  // Marked as playing after the source was accepted, so views do not show a refused clip.
  settle(id);
  return Status::success();
}

void BoardAudioController::settle(std::optional<QString> playing) {
  if (disposed_ || state() == playing) return;
  setState(std::move(playing));
}

const NotifierCell<BoardAudioController> boardAudioProvider{
    "boardAudioProvider", [](Ref& ref) {
      return std::make_unique<BoardAudioController>(
          platformPlugin<AudioPlayers>(ref.container())->createPlayer());
    }};

}  // namespace nolvex
