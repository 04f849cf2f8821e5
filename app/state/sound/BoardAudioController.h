#pragma once
// Plays the audio clips placed on boards, one at a time, and tells the board views which clip is
// playing (its id, or none).

#include <QString>
#include <memory>
#include <optional>

#include "core/Result.h"
#include "core/cells/Cells.h"

namespace nolvex {

class AudioPlayer;

class BoardAudioController final : public StateNotifier<std::optional<QString>> {
 public:
  // `player` may be null where audio cannot be played; then no clip ever plays.
  explicit BoardAudioController(std::unique_ptr<AudioPlayer> player);
  ~BoardAudioController() override;

  // The playing clip stops; another clip replaces whatever plays; a clip whose file is gone stops
  // the player too, so no clip sounds while none is marked as playing. A player that refuses the
  // file answers its error and leaves no clip playing.
  Status toggle(const QString& id, const QString& path);
  // Stops the player; from then on the state no longer changes.
  void dispose();

 private:
  void settle(std::optional<QString> playing);

  std::unique_ptr<AudioPlayer> player_;
  bool disposed_ = false;
};

// The one controller of the process, on a player of its own made with it.
extern const NotifierCell<BoardAudioController> boardAudioProvider;

}  // namespace nolvex
