#include "theme/AmbientScene.h"

namespace nolvex {

Json AmbientScene::toJson() const {
  Json json = {{"path", toUtf8(path)}, {"kind", kind == Kind::video ? "video" : "image"}};
  if (thumbPath) json["thumbPath"] = toUtf8(*thumbPath);
  return json;
}

QList<AmbientScene> decodeAmbientScenes(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return {};
  const Json list = parseJson(*text);
  if (!list.is_array()) return {};
  QList<AmbientScene> scenes;
  for (const Json& entry : list) {
    if (!entry.is_object()) continue;
    const auto path = entry.find("path");
    if (path == entry.end() || !path->is_string() || path->get<std::string>().empty()) continue;
    AmbientScene scene;
    scene.path = fromUtf8(path->get<std::string>());
    const auto kind = entry.find("kind");
    scene.kind = kind != entry.end() && *kind == "video" ? AmbientScene::Kind::video
                                                         : AmbientScene::Kind::image;
    const auto thumb = entry.find("thumbPath");
    if (thumb != entry.end() && thumb->is_string()) {
      scene.thumbPath = fromUtf8(thumb->get<std::string>());
    }
    scenes.append(std::move(scene));
  }
  return scenes;
}

QString encodeAmbientScenes(const QList<AmbientScene>& scenes) {
  Json list = Json::array();
  for (const AmbientScene& scene : scenes) list.push_back(scene.toJson());
  return dumpJson(list);
}

}  // namespace nolvex
