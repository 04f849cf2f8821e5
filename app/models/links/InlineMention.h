#pragma once
// The "@" mention being typed at the caret of a text editor: its kind, where it starts, the
// word typed so far and what follows it up to the caret.

#include <QString>
#include <optional>

#include "core/EnumNames.h"

namespace nolvex {

// open: "@name"; hidden: "@@name"; courier: "@" + the companion's name + "@name", a mention
// passed on through the companion.
enum class MentionKind { open, hidden, courier };

extern const EnumNames<MentionKind, 3> kMentionKindNames;

struct InlineMention {
  MentionKind kind = MentionKind::open;
  // Index of the "@" that starts the mention.
  qsizetype start = 0;
  QString query;
  // What follows the first white space after the query, up to the caret.
  QString rest;

  // "InlineMention(open, @ann, "rest")", for logs.
  QString toString() const;

  bool operator==(const InlineMention&) const = default;
};

// The mention that the caret is in, or none. The leftmost "@" of the caret's line that starts a
// word wins.
std::optional<InlineMention> inlineMentionAt(const QString& text, qsizetype caret);

}  // namespace nolvex
