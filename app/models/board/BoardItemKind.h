#pragma once
// The kinds of board card, stored by name, with the size a new card gets and the smallest size a
// resize leaves.

#include <QSizeF>
#include <QString>

namespace nolvex {

enum class BoardItemKind { image, link, note, task, file, section, comment };

struct BoardItemKindX {
  static QString name(BoardItemKind kind);
  // The value whose name equals the text exactly; any other text reads as note.
  static BoardItemKind parse(const QString& text);
  static QSizeF defaultSize(BoardItemKind kind);
  static QSizeF minimumSize(BoardItemKind kind);
};

}  // namespace nolvex
