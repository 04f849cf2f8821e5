#pragma once
// Makes the still picture of a video scene: the video plays on a media player of its own until
// its first frame, which is kept as a file in the attachments folder.

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace nolvex {

class Container;

// Answers done, on context's thread while context lives, with the path of the kept thumbnail,
// or none when the file shows no picture within 5 seconds (a grab before the first frame is
// decoded is tried again until then) or the picture cannot be kept. The picture is the player's
// JPEG still, kept under a ".png" name (its readers go by content). Never fails outward; the
// player is released on every path.
void captureVideoThumbnail(Container& container, const QString& videoPath, QObject* context,
                           std::function<void(std::optional<QString>)> done);

}  // namespace nolvex
