#pragma once
// The cells of the dashboard's media: the one controller, the overlay's look and the video of
// the user's ambient video scene.

#include <memory>

#include "core/cells/Cells.h"
#include "state/media/MediaPlayerController.h"
#include "state/media/MediaQueue.h"

namespace nolvex {

class MediaSession;

// One controller for the application's whole life; its state is the queue.
extern const NotifierCell<MediaPlayerController> mediaPlayerControllerProvider;
// The overlay's look; normal at every start, never stored.
extern const StateCell<MediaDisplayMode> mediaDisplayModeProvider;
// The player of the ambient video scene being shown, or none. Its layer sets it and clears it
// only while the cell still holds its own player.
extern const StateCell<std::shared_ptr<MediaSession>> ambientVideoControllerProvider;

}  // namespace nolvex
