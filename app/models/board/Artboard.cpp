/*
 * Gives page frames their size, title and JSON form, and finds the place for a new page. Single
 * pages and lists are both read through readArtboard, inside catchJsonTypeErrors, which turns a
 * wrong type into a failed Result. An incomplete entry is a different matter: it reads as none,
 * and a list drops it and goes on.
 */
#include "models/board/Artboard.h"

#include <cmath>

#include "core/JsonRead.h"

namespace nolvex {

namespace {

constexpr double kNextPageGap = 48;

std::optional<Artboard> readArtboard(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto id = readText(value, "id");
  const auto x = readNumber(value, "x");
  const auto y = readNumber(value, "y");
  // Read before the check below, so a name of a wrong type is an error even when the id is
  // missing.
  const auto name = readText(value, "n");
  if (!id || !x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
  // Only a real true means landscape; 1 or "true" gives a portrait page, with no error.
  const Json* landscape = jsonMember(value, "l");
  return Artboard{*id, QPointF(*x, *y),
                  landscape && landscape->is_boolean() && landscape->get<bool>(),
                  name.value_or(QString())};
}

}  // namespace

QSizeF Artboard::size() const {
  return landscape ? QSizeF(kLongSide, kShortSide) : QSizeF(kShortSide, kLongSide);
}

QString Artboard::displayName(int index) const {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? defaultName(index) : trimmed;
}

QString Artboard::defaultName(int index) {
  return QStringLiteral("Artboard %1").arg(index + 1);
}

Json Artboard::toJson() const {
  Json json = {{"id", toUtf8(id)}, {"x", position.x()}, {"y", position.y()}};
  if (landscape) json["l"] = true;
  if (!name.trimmed().isEmpty()) json["n"] = toUtf8(name);
  return json;
}

Result<std::optional<Artboard>> Artboard::fromJson(const Json& value) {
  return catchJsonTypeErrors<std::optional<Artboard>>([&] { return readArtboard(value); });
}

Artboard Artboard::copyWith(const ArtboardChanges& changes) const {
  Artboard copy = *this;
  if (changes.position) copy.position = *changes.position;
  if (changes.landscape) copy.landscape = *changes.landscape;
  return copy;
}

Result<QList<Artboard>> decodeArtboards(const Json& value) {
  return catchJsonTypeErrors<QList<Artboard>>([&] {
    QList<Artboard> artboards;
    if (!value.is_array()) return artboards;
    for (const Json& entry : value) {
      if (auto artboard = readArtboard(entry)) artboards.append(*artboard);
    }
    return artboards;
  });
}

Json encodeArtboards(const QList<Artboard>& artboards) {
  Json array = Json::array();
  for (const Artboard& artboard : artboards) array.push_back(artboard.toJson());
  return array;
}

// The bottom edge decides which page is lowest, not the largest y. A portrait page at y 0 ends at
// 841.89 and a landscape page at y 100 ends at 695.28, so the new page goes under the portrait
// one, at y 889.89. With equal bottoms the earlier page in the list wins and gives the left edge.
QPointF nextArtboardPosition(const QList<Artboard>& artboards) {
  if (artboards.isEmpty()) return QPointF(0, 0);
  const Artboard* lowest = &artboards.first();
  for (const Artboard& artboard : artboards) {
    if (artboard.rect().bottom() > lowest->rect().bottom()) lowest = &artboard;
  }
  return QPointF(lowest->rect().left(), lowest->rect().bottom() + kNextPageGap);
}

}  // namespace nolvex
