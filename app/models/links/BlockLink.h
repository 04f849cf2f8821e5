#pragma once
// A link from one task to another, written into the linking text itself as "@[title](id)".

#include <QList>
#include <QString>
#include <optional>

namespace nolvex {

struct BlockLink {
  QString title;
  // The linked task's id.
  QString id;

  // "@[title](id)": brackets and parentheses are dropped from the title, which is trimmed and
  // becomes "untitled" when nothing is left; the id is written unchanged.
  static QString token(const QString& title, const QString& id);
  // Every link of the text, left to right; a title may be empty, an id holds neither ")" nor
  // white space.
  static QList<BlockLink> parseAll(const QString& text);

  bool operator==(const BlockLink&) const = default;
};

struct Relations {
  // The link of a relation field's value when it holds exactly one.
  static std::optional<BlockLink> linkIn(const QString& text);
};

}  // namespace nolvex
