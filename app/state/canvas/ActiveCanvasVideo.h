#pragma once
// The one open canvas video of the application: which video item it belongs to and its media
// player. Opening another item's video closes the previous one, so a page of many videos holds
// one decoder.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/cells/Cells.h"
#include "core/cells/Notifier.h"

namespace nolvex {

class Container;
class MediaSession;

struct ActiveCanvasVideo {
  // The canvas video item's id.
  QString id;
  // Owned by the notifier's state: whoever replaces or clears the record closes it. A card
  // draws its picture through the player's own video surface.
  std::shared_ptr<MediaSession> player;
};

class ActiveCanvasVideoNotifier final : public StateNotifier<std::optional<ActiveCanvasVideo>> {
 public:
  using Done = std::function<void(const std::optional<ActiveCanvasVideo>& video)>;

  explicit ActiveCanvasVideoNotifier(Container& container);
  // Closes the open video's player.
  ~ActiveCanvasVideoNotifier() override;

  // The open video of the item: the one already open for this id, unchanged and without a seek;
  // or else, after closing the open video, the file opened paused at startMs (no seek at 0).
  // done runs on the main loop once the file is open or has failed to open; it gets none when no
  // player can be made, or when the notifier is gone by then (the new player is closed). Of
  // overlapping calls the one finishing last sets the state; the player it replaces is closed.
  void ensure(const QString& id, const QString& path, qint64 startMs, Done done);
  // Closes the open video when it is not playing; a playing video stays open.
  void releaseIfPaused();
  // Closes the open video when it belongs to the item (the item was deleted).
  void releaseFor(const QString& id);

 private:
  void closeOpen();

  Container& container_;
};

// One notifier for the application's whole life.
extern const NotifierCell<ActiveCanvasVideoNotifier> activeCanvasVideoProvider;

}  // namespace nolvex
