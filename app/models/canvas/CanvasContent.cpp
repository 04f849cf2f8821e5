/*
 * Converts a canvas to and from its stored JSON text and makes changed copies of it. Reading and
 * writing mirror each other key by key, so a key changed in readContent must change in encode too.
 * The frame, artboards and background colour go through BoardLayout, which shares the same JSON
 * object.
 */
#include "models/canvas/CanvasContent.h"

#include <array>

#include "core/EnumNames.h"
#include "core/JsonRead.h"
#include "models/board/BoardLayout.h"

namespace nolvex {

namespace {

// These names are stored under "p"; after renaming one, drawings saved with the old name would
// read as plain.
constexpr EnumNames<CanvasPaper, 2> kPaperNames{{"plain", "ruled"}, CanvasPaper::plain};

// Each entry read by Item::fromJson; entries that give none are dropped.
template <class Item>
QList<Item> readItems(const Json* value) {
  QList<Item> items;
  if (!value || !value->is_array()) return items;
  for (const Json& entry : *value) {
    // Two cases are kept apart: a failed entry goes through valueOrThrow and ends the whole
    // reading, while an entry that reads as none is just left out.
    if (auto item = valueOrThrow(Item::fromJson(entry))) items.append(*item);
  }
  return items;
}

template <class Item>
Json itemsJson(const QList<Item>& items) {
  Json array = Json::array();
  for (const Item& item : items) array.push_back(item.toJson());
  return array;
}

CanvasContent readContent(const Json& json) {
  CanvasContent content;
  if (json.is_array()) {
    content.strokes = valueOrThrow(CanvasStroke::decodeAll(json));
  } else if (json.is_object()) {
    // A missing "s" is handed on as a null JSON value.
    content.strokes = valueOrThrow(CanvasStroke::decodeAll(json.value("s", Json())));
    content.texts = readItems<CanvasTextItem>(jsonMember(json, "t"));
    content.images = readItems<CanvasImageItem>(jsonMember(json, "i"));
    content.videos = readItems<CanvasVideoItem>(jsonMember(json, "v"));
    content.audios = readItems<CanvasAudioItem>(jsonMember(json, "au"));
    content.paper = CanvasPaperX::parse(readText(json, "p"));
    const BoardLayout pages = valueOrThrow(BoardLayout::fromJson(json));
    content.frame = pages.frame;
    content.artboards = pages.artboards;
    content.backgroundColor = pages.backgroundColor;
  }
  return content;
}

}  // namespace

namespace CanvasPaperX {

QString name(CanvasPaper paper) {
  return kPaperNames.nameOf(paper);
}

CanvasPaper parse(const std::optional<QString>& storedName) {
  return kPaperNames.parse(storedName);
}

}  // namespace CanvasPaperX

bool CanvasContent::hasContent() const {
  return !strokes.isEmpty() || !texts.isEmpty() || !images.isEmpty() || !videos.isEmpty() ||
         !audios.isEmpty() || !artboards.isEmpty();
}

// Stricter than the opposite of hasContent: ruled paper alone has no content yet is not empty, so
// encode still stores it.
bool CanvasContent::isEmpty() const {
  return !hasContent() && paper == CanvasPaper::plain && frame.isDefault() && !backgroundColor;
}

Result<CanvasContent> CanvasContent::decode(const std::optional<QString>& text) {
  return decodeStoredJson<CanvasContent>(text, readContent);
}

std::optional<QString> CanvasContent::encode() const {
  if (isEmpty()) return std::nullopt;
  // These three are written even as empty lists; the members below are added only when they differ
  // from the default.
  Json json = {
      {"s", CanvasStroke::encodeAll(strokes)}, {"t", itemsJson(texts)}, {"i", itemsJson(images)}};
  if (!videos.isEmpty()) json["v"] = itemsJson(videos);
  if (!audios.isEmpty()) json["au"] = itemsJson(audios);
  if (paper != CanvasPaper::plain) json["p"] = toUtf8(CanvasPaperX::name(paper));
  BoardLayout{frame, artboards, backgroundColor}.writeInto(json);
  return dumpJson(json);
}

// An unset change keeps the present value, whereas a set but empty list clears that list.
CanvasContent CanvasContent::copyWith(const CanvasContentChanges& changes) const {
  CanvasContent copy = *this;
  if (changes.strokes) copy.strokes = *changes.strokes;
  if (changes.texts) copy.texts = *changes.texts;
  if (changes.images) copy.images = *changes.images;
  if (changes.videos) copy.videos = *changes.videos;
  if (changes.audios) copy.audios = *changes.audios;
  if (changes.paper) copy.paper = *changes.paper;
  if (changes.frame) copy.frame = *changes.frame;
  if (changes.artboards) copy.artboards = *changes.artboards;
  if (changes.backgroundColor) copy.backgroundColor = changes.backgroundColor;
  // An unset colour already means "no change", so removal needs its own flag, applied last to win
  // over a new colour.
  if (changes.clearBackground) copy.backgroundColor.reset();
  return copy;
}

}  // namespace nolvex
