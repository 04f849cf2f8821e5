#include "models/board/BoardLayout.h"

#include "utils/JsonRead.h"

namespace nolvex {

namespace {

BoardLayout readLayout(const Json& json) {
  BoardLayout layout;
  if (!json.is_object()) return layout;
  if (json.contains("c") || json.contains("h")) {
    layout.frame = ContentFrame::fromJson(json);
    return layout;
  }
  layout.frame = ContentFrame::fromJson(json.value("f", Json()));
  layout.artboards = valueOrThrow(decodeArtboards(json.value("a", Json())));
  layout.backgroundColor = integerArgb(jsonMember(json, "bg"));
  return layout;
}

}  // namespace

Result<BoardLayout> BoardLayout::decode(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return Result<BoardLayout>::success({});
  auto parsed = parseStoredJson(*text);
  if (!parsed) return Result<BoardLayout>::failure(parsed.error());
  return catchJsonTypeErrors<BoardLayout>([&] { return readLayout(*parsed); });
}

std::optional<QString> BoardLayout::encode() const {
  if (isDefault()) return std::nullopt;
  Json json = Json::object();
  if (!frame.isDefault()) json["f"] = frame.toJson();
  if (!artboards.isEmpty()) json["a"] = encodeArtboards(artboards);
  if (backgroundColor) json["bg"] = *backgroundColor;
  return dumpJson(json);
}

BoardLayout BoardLayout::copyWith(const BoardLayoutChanges& changes) const {
  BoardLayout copy = *this;
  if (changes.frame) copy.frame = *changes.frame;
  if (changes.artboards) copy.artboards = *changes.artboards;
  if (changes.backgroundColor) copy.backgroundColor = changes.backgroundColor;
  if (changes.clearBackground) copy.backgroundColor.reset();
  return copy;
}

}  // namespace nolvex
