/*
 * Keeps the chiptune player in step with the companion settings. Each settings change goes to
 * sync, which compares it with the last applied values and calls the player only for what differs.
 */
#include "state/companion/ChiptuneDriver.h"

#include <QTimer>

#include "core/cells/Container.h"
#include "models/sound/ChipTrack.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/sound/ChiptunePlayer.h"

namespace nolvex {

ChiptuneDriver::ChiptuneDriver(Container& container, QObject* parent)
    : QObject(parent), container_(container), player_(container.read(chiptunePlayerProvider)) {
  setObjectName(QStringLiteral("ChiptuneDriver"));
  container_.listen(companionSettingsProvider, this, [this](const CompanionSettings& settings) {
    if (started_) sync(settings);
  });
  // Waits for the event loop's next turn; until then started_ holds back the listener, and this
  // first sync reads the settings afresh.
  QTimer::singleShot(0, this, [this] {
    started_ = true;
    sync(container_.read(companionSettingsProvider));
  });
}

ChiptuneDriver::~ChiptuneDriver() {
  if (player_) player_->stop();
}

void ChiptuneDriver::sync(const CompanionSettings& settings) {
  if (!player_) return;
  if (!settings.music) {
    if (on_ != false) player_->stop();
    on_ = false;
    track_.reset();
    volume_ = settings.musicVolume;
    return;
  }
  if (volume_ != settings.musicVolume) {
    player_->setVolume(settings.musicVolume);
    volume_ = settings.musicVolume;
  }
  // A change of volume alone ends here, so the playing track is not restarted.
  if (on_ == true && track_ == settings.track) return;
  on_ = true;
  track_ = settings.track;
  // An id that names no track falls to playMood.
  if (const std::optional<ChipTrack> track = ChipTrack::byId(settings.track)) {
    player_->play(*track, settings.musicVolume);
  } else {
    player_->playMood();
  }
}

}  // namespace nolvex
