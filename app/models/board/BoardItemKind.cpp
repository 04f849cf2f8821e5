#include "models/board/BoardItemKind.h"

#include <array>

namespace nolvex {

namespace {

struct KindFacts {
  BoardItemKind kind;
  const char* name;
  QSizeF defaultSize;
  QSizeF minimumSize;
};

constexpr std::array<KindFacts, 7> kKinds = {{
    {BoardItemKind::image, "image", {280, 200}, {64, 48}},
    {BoardItemKind::link, "link", {260, 72}, {120, 48}},
    {BoardItemKind::note, "note", {220, 140}, {96, 64}},
    {BoardItemKind::task, "task", {240, 96}, {140, 64}},
    {BoardItemKind::file, "file", {220, 72}, {120, 48}},
    {BoardItemKind::section, "section", {480, 360}, {160, 120}},
    {BoardItemKind::comment, "comment", {160, 84}, {80, 48}},
}};

const KindFacts& factsOf(BoardItemKind kind) {
  return kKinds[static_cast<size_t>(kind)];
}

}  // namespace

QString BoardItemKindX::name(BoardItemKind kind) {
  return QString::fromLatin1(factsOf(kind).name);
}

BoardItemKind BoardItemKindX::parse(const QString& text) {
  for (const KindFacts& facts : kKinds) {
    if (text == QLatin1String(facts.name)) return facts.kind;
  }
  return BoardItemKind::note;
}

QSizeF BoardItemKindX::defaultSize(BoardItemKind kind) {
  return factsOf(kind).defaultSize;
}

QSizeF BoardItemKindX::minimumSize(BoardItemKind kind) {
  return factsOf(kind).minimumSize;
}

}  // namespace nolvex
