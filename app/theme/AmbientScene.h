#pragma once
// A backdrop of the user's own (a video or a picture), and the JSON list the app-wide row stores
// them in.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct AmbientScene {
  enum class Kind { video, image };

  QString path;
  Kind kind = Kind::image;
  std::optional<QString> thumbPath;

  // {"path","kind"} and "thumbPath" only when set.
  Json toJson() const;
  // None for a value that is not an object or lacks the required texts.
  static std::optional<AmbientScene> fromJson(const Json& value);
  bool operator==(const AmbientScene&) const = default;
};

// True for a path beginning with "web:": a web scene, which has no file of its own.
bool isWebSceneKey(const QString& path);

// The active user scene as the backdrop views see it.
struct AmbientBackground {
  QString path;
  AmbientScene::Kind kind = AmbientScene::Kind::image;
  std::optional<QString> thumbPath;
  // Whether a video scene plays without sound.
  bool muted = true;

  // A still picture of the scene: the picture itself, a video's thumbnail, none for a web scene
  // or a video without one.
  std::optional<QString> stillPath() const;
  bool operator==(const AmbientBackground&) const = default;
};

// The scenes in stored order; entries without a non-empty "path" are skipped, a "kind" other than
// "video" reads as image, and absent, empty or malformed text gives none.
QList<AmbientScene> decodeAmbientScenes(const std::optional<QString>& text);
QString encodeAmbientScenes(const QList<AmbientScene>& scenes);

}  // namespace nolvex
