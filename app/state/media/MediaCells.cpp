#include "state/media/MediaCells.h"

#include "platform/PlatformCells.h"

namespace nolvex {

const NotifierCell<MediaPlayerController> mediaPlayerControllerProvider{
    "mediaPlayerControllerProvider", [](Ref& ref) {
      // The container outlives its cells; the plug-in is looked up when the player is made.
      Container& container = ref.container();
      return std::make_unique<MediaPlayerController>(
          [&container]() -> std::unique_ptr<MediaSession> {
            return platformPlugin<MediaPlayer>(container)->createSession();
          });
    }};

const StateCell<MediaDisplayMode> mediaDisplayModeProvider{
    "mediaDisplayModeProvider", [](Ref&) { return MediaDisplayMode::normal; }};

const StateCell<std::shared_ptr<MediaSession>> ambientVideoControllerProvider{
    "ambientVideoControllerProvider", [](Ref&) { return std::shared_ptr<MediaSession>(); }};

}  // namespace nolvex
