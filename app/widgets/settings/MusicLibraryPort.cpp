/*
 * Binds the settings' music list to the music library controller held in the container. Actions
 * are forwarded as they come, and reads fetch the library and the player state afresh, so the port
 * keeps no copy that could grow stale. Failures to discover or remove a track end in the
 * diagnostics.
 */
#include "widgets/settings/MusicLibraryPort.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/sound/MusicLibraryController.h"

namespace nolvex {

namespace {

class ControllerMusicPort final : public MusicLibraryPort {
 public:
  explicit ControllerMusicPort(Container& container) : container_(container) {
    // Both providers feed the same signal, which doesn't say what changed, so a listener has to
    // read library() and state() again.
    container.listen(musicLibraryProvider, this, [this](const auto&) { emit changed(); });
    container.listen(musicLibraryControllerProvider, this, [this](const auto&) { emit changed(); });
  }

  QList<GeneratedTrack> library() const override { return container_.read(musicLibraryProvider); }
  MusicPlayerState state() const override { return controller().state(); }
  // Returns before the result is handled: the outcome comes to the callback, and the port's user
  // isn't told of a failure.
  void discover() override {
    controller().discover([](Result<GeneratedTrack> made) {
      if (!made) printDiagnostic(QStringLiteral("could not discover a track"), made.error());
    });
  }
  void startShuffle() override { controller().startShuffle(); }
  void stop() override { controller().stop(); }
  void togglePause() override { controller().togglePause(); }
  void setVolume(double volume) override { controller().setVolume(volume); }
  void playTrack(const GeneratedTrack& track) override { controller().playTrack(track); }
  void remove(const GeneratedTrack& track) override {
    const Status removed = controller().remove(track);
    if (!removed) printDiagnostic(QStringLiteral("could not remove the track"), removed.error());
  }

 private:
  MusicLibraryController& controller() const {
    return container_.read(musicLibraryControllerProvider);
  }

  Container& container_;
};

}  // namespace

std::unique_ptr<MusicLibraryPort> controllerMusicPort(Container& container) {
  return std::make_unique<ControllerMusicPort>(container);
}

}  // namespace nolvex
