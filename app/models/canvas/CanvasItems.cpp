/*
 * Writes the four kinds of placed item as JSON under short keys and reads them back. Each toJson
 * starts from the shared placement keys and adds its own, and each fromJson lets readPlacement
 * fetch the required keys before it fills in the optional ones. Reading has three outcomes: an
 * item, none when a required key is missing, or an error when a key has the wrong type. The keys
 * on both sides have to stay the same, or stored items no longer read back.
 */
#include "models/canvas/CanvasItems.h"

#include <limits>

#include "core/JsonRead.h"

namespace nolvex {

namespace {

// The placement every item has: id, position and, for media, size and path.
struct Placement {
  QString id;
  QPointF position;
  // Size and path stay empty for a text note; readPlacement fills them only for media.
  QSizeF size;
  QString path;
};

// Reads the required keys; none when one is missing, a type error when one has the wrong type.
std::optional<Placement> readPlacement(const Json& value, bool media) {
  if (!value.is_object()) return std::nullopt;
  const auto id = readText(value, "id");
  const auto x = readNumber(value, "x");
  const auto y = readNumber(value, "y");
  // Text notes return before the media keys are read, so a stray "w" of the wrong type cannot make
  // a note fail.
  if (!media) {
    if (!id || !x || !y) return std::nullopt;
    return Placement{*id, QPointF(*x, *y), {}, {}};
  }
  const auto w = readNumber(value, "w");
  const auto h = readNumber(value, "h");
  const auto path = readText(value, "p");
  // The keys are all read before this check, so a wrong type is reported as an error even when
  // another key is missing.
  if (!id || !x || !y || !w || !h || !path) return std::nullopt;
  return Placement{*id, QPointF(*x, *y), QSizeF(*w, *h), *path};
}

// None when the key is missing, and the caller decides what that means: 0 for "pos", no loop point
// for "ls" and "le".
std::optional<qint64> readMilliseconds(const Json& value, const char* key) {
  const auto number = readNumber(value, key);
  if (!number) return std::nullopt;
  return truncatedInRange(*number, std::numeric_limits<qint64>::min(),
                          std::numeric_limits<qint64>::max());
}

Json placementJson(const QString& id, const QPointF& position) {
  return {{"id", toUtf8(id)}, {"x", position.x()}, {"y", position.y()}};
}

Json mediaJson(const QString& id, const QPointF& position, const QSizeF& size,
               const QString& path) {
  Json json = placementJson(id, position);
  json["w"] = size.width();
  json["h"] = size.height();
  json["p"] = toUtf8(path);
  return json;
}

// Runs read and turns a JSON type error raised inside it into a failed result, so the readers can
// use the values without checking for errors themselves.
template <class Item, class Read>
Result<std::optional<Item>> readItem(const Read& read) {
  return catchJsonTypeErrors<std::optional<Item>>(read);
}

}  // namespace

Json CanvasTextItem::toJson() const {
  Json json = placementJson(id, position);
  json["v"] = toUtf8(text);
  json["c"] = color;
  json["f"] = fontSize;
  return json;
}

Result<std::optional<CanvasTextItem>> CanvasTextItem::fromJson(const Json& value) {
  return readItem<CanvasTextItem>([&]() -> std::optional<CanvasTextItem> {
    const auto placement = readPlacement(value, false);
    if (!placement) return std::nullopt;
    CanvasTextItem item{.id = placement->id, .position = placement->position};
    // A note without text is still a note, so a missing "v" gives an empty string and not none.
    item.text = readText(value, "v").value_or(QString());
    // A missing colour leaves the item's initial one. A number that truncatedInRange does not
    // accept between 0 and kMaxArgb becomes kDefaultColor before the cast to 32 bits.
    if (const auto color = readNumber(value, "c")) {
      item.color =
          static_cast<quint32>(truncatedInRange(*color, 0, kMaxArgb).value_or(kDefaultColor));
    }
    item.fontSize = readNumber(value, "f").value_or(kDefaultFontSize);
    return item;
  });
}

Json CanvasImageItem::toJson() const {
  return mediaJson(id, position, size, path);
}

Result<std::optional<CanvasImageItem>> CanvasImageItem::fromJson(const Json& value) {
  return readItem<CanvasImageItem>([&]() -> std::optional<CanvasImageItem> {
    const auto placement = readPlacement(value, true);
    if (!placement) return std::nullopt;
    return CanvasImageItem{placement->id, placement->position, placement->size, placement->path};
  });
}

Json CanvasAudioItem::toJson() const {
  Json json = mediaJson(id, position, size, path);
  json["pos"] = positionMs;
  return json;
}

Result<std::optional<CanvasAudioItem>> CanvasAudioItem::fromJson(const Json& value) {
  return readItem<CanvasAudioItem>([&]() -> std::optional<CanvasAudioItem> {
    const auto placement = readPlacement(value, true);
    if (!placement) return std::nullopt;
    // Without a stored playback position the audio starts at 0.
    return CanvasAudioItem{placement->id, placement->position, placement->size, placement->path,
                           readMilliseconds(value, "pos").value_or(0)};
  });
}

Json CanvasVideoItem::toJson() const {
  Json json = mediaJson(id, position, size, path);
  json["pos"] = positionMs;
  // Keys at their default are left out: fromJson reads a missing "mut" as false and a missing "ls"
  // or "le" as no loop point, so the same video comes back.
  if (muted) json["mut"] = true;
  if (loopStartMs) json["ls"] = *loopStartMs;
  if (loopEndMs) json["le"] = *loopEndMs;
  return json;
}

Result<std::optional<CanvasVideoItem>> CanvasVideoItem::fromJson(const Json& value) {
  return readItem<CanvasVideoItem>([&]() -> std::optional<CanvasVideoItem> {
    const auto placement = readPlacement(value, true);
    if (!placement) return std::nullopt;
    // The values are matched to the fields by order. Both loop points have the same type, so
    // swapping them would still compile.
    return CanvasVideoItem{placement->id,
                           placement->position,
                           placement->size,
                           placement->path,
                           readMilliseconds(value, "pos").value_or(0),
                           readBool(value, "mut").value_or(false),
                           readMilliseconds(value, "ls"),
                           readMilliseconds(value, "le")};
  });
}

}  // namespace nolvex
