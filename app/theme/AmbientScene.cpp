/*
 * Converts the user's backdrop scenes to and from JSON and picks a still picture for the active
 * one.
 */
#include "theme/AmbientScene.h"

#include "models/task/JsonLists.h"

namespace nolvex {

Json AmbientScene::toJson() const {
  Json json = {{"path", toUtf8(path)}, {"kind", kind == Kind::video ? "video" : "image"}};
  if (thumbPath) json["thumbPath"] = toUtf8(*thumbPath);
  return json;
}

std::optional<AmbientScene> AmbientScene::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const QString path = jsonText(value, "path");
  if (path.isEmpty()) return std::nullopt;
  const Kind kind = jsonText(value, "kind") == QLatin1String("video") ? Kind::video : Kind::image;
  return AmbientScene{path, kind, jsonOptionalText(value, "thumbPath")};
}

bool isWebSceneKey(const QString& path) {
  return path.startsWith(QLatin1String("web:"));
}

std::optional<QString> AmbientBackground::stillPath() const {
  // Tested before the kind, because a web scene's path is a key and not a file, even when its kind
  // is image.
  if (isWebSceneKey(path)) return std::nullopt;
  if (kind == AmbientScene::Kind::image) return path;
  return thumbPath;
}

QList<AmbientScene> decodeAmbientScenes(const std::optional<QString>& text) {
  // Absent text is decoded as empty text, so both take the same way to an empty list.
  return decodeJsonList<AmbientScene>(text.value_or(QString()), &AmbientScene::fromJson);
}

QString encodeAmbientScenes(const QList<AmbientScene>& scenes) {
  return encodeJsonList(scenes);
}

}  // namespace nolvex
