/*
 * Reads and writes a board's page set-up as JSON, leaving out the parts that are at their
 * defaults. Stored text passes through readLayout, which tells the older form from the current
 * one, while fromJson takes the current form only.
 */
#include "models/board/BoardLayout.h"

#include "core/JsonRead.h"

namespace nolvex {

namespace {

BoardLayout readCurrentForm(const Json& json) {
  BoardLayout layout;
  layout.frame = ContentFrame::fromJson(json.value("f", Json()));
  layout.artboards = valueOrThrow(decodeArtboards(json.value("a", Json())));
  layout.backgroundColor = integerArgb(jsonMember(json, "bg"));
  return layout;
}

BoardLayout readLayout(const Json& json) {
  BoardLayout layout;
  if (!json.is_object()) return layout;
  // The older form keeps the frame's own keys at the top level, so the whole object is read as the
  // frame.
  if (json.contains("c") || json.contains("h")) {
    layout.frame = ContentFrame::fromJson(json);
    return layout;
  }
  return readCurrentForm(json);
}

}  // namespace

Result<BoardLayout> BoardLayout::decode(const std::optional<QString>& text) {
  return decodeStoredJson<BoardLayout>(text, readLayout);
}

std::optional<QString> BoardLayout::encode() const {
  if (isDefault()) return std::nullopt;
  Json json = Json::object();
  writeInto(json);
  return dumpJson(json);
}

Result<BoardLayout> BoardLayout::fromJson(const Json& object) {
  return catchJsonTypeErrors<BoardLayout>([&] { return readCurrentForm(object); });
}

// A part at its default is skipped, not erased: an "a" already in object outlives an empty
// artboard list.
void BoardLayout::writeInto(Json& object) const {
  if (!frame.isDefault()) object["f"] = frame.toJson();
  if (!artboards.isEmpty()) object["a"] = encodeArtboards(artboards);
  if (backgroundColor) object["bg"] = *backgroundColor;
}

BoardLayout BoardLayout::copyWith(const BoardLayoutChanges& changes) const {
  BoardLayout copy = *this;
  if (changes.frame) copy.frame = *changes.frame;
  if (changes.artboards) copy.artboards = *changes.artboards;
  if (changes.backgroundColor) copy.backgroundColor = changes.backgroundColor;
  // An unset change keeps the present value, so removing the colour needs its own flag, applied
  // last.
  if (changes.clearBackground) copy.backgroundColor.reset();
  return copy;
}

}  // namespace nolvex
