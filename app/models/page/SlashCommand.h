#pragma once
// A slash command finished with Enter in a text block: the body that stays and the kind of block
// to add after it.

#include <QString>
#include <optional>

#include "models/page/PageBlock.h"

namespace nolvex {

struct SlashCommand {
  // The text before the "/", trailing blanks and line breaks removed.
  QString body;
  PageBlockKind kind = PageBlockKind::text;
};

// For a reported text ending in a line break whose last line ends in a slash run naming a kind;
// none otherwise (the text is then kept as typed).
std::optional<SlashCommand> slashCommandIn(const QString& reported);

// The empty block a slash command adds: the kind's blank block, a table with 3 columns and 2 rows
// of empty cells.
PageBlock slashInsertedBlock(PageBlockKind kind);

}  // namespace nolvex
