/*
 * Maps card kinds to their stored names and to their default and minimum sizes; both tables go by
 * position, so a new kind needs an entry at the same place in each.
 */
#include "models/board/BoardItemKind.h"

#include <array>

#include "core/EnumNames.h"

namespace nolvex {

namespace {

const EnumNames<BoardItemKind, 7> kKindNames{
    {"image", "link", "note", "task", "file", "section", "comment"}, BoardItemKind::note};

struct KindSizes {
  QSizeF newCard;
  QSizeF smallest;
};

// In the order of the kinds.
constexpr std::array<KindSizes, 7> kSizes = {{
    {{280, 200}, {64, 48}},
    {{260, 72}, {120, 48}},
    {{220, 140}, {96, 64}},
    {{240, 96}, {140, 64}},
    {{220, 72}, {120, 48}},
    {{480, 360}, {160, 120}},
    {{160, 84}, {80, 48}},
}};

}  // namespace

QString BoardItemKindX::name(BoardItemKind kind) {
  return kKindNames.nameOf(kind);
}

BoardItemKind BoardItemKindX::parse(const QString& text) {
  return kKindNames.fromName(text);
}

// The enum value is the index: link, value 1, gives 260 by 72. A value outside the enum would read
// past the table.
QSizeF BoardItemKindX::defaultSize(BoardItemKind kind) {
  return kSizes[static_cast<size_t>(kind)].newCard;
}

QSizeF BoardItemKindX::minimumSize(BoardItemKind kind) {
  return kSizes[static_cast<size_t>(kind)].smallest;
}

}  // namespace nolvex
