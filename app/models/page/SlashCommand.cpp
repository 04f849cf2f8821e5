/*
 * Recognises a slash command at the end of typed text and makes the block it asks for. The final
 * line break acts as the Enter; it is cut off before the search for the run, and
 * SlashInsert::best() then picks the kind.
 */
#include "models/page/SlashCommand.h"

#include "models/page/PageBlockFactory.h"
#include "models/page/PageTable.h"
#include "models/page/SlashInsert.h"
#include "utils/slash/SlashRun.h"

namespace nolvex {
namespace {

constexpr int kSlashTableColumns = 3;
constexpr int kSlashTableRows = 2;

QString withoutTrailingBlanks(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  text.truncate(end);
  return text;
}

}  // namespace

std::optional<SlashCommand> slashCommandIn(const QString& reported) {
  if (!reported.endsWith(QLatin1Char('\n'))) return std::nullopt;
  const QString before = reported.left(reported.size() - 1);
  const std::optional<SlashRun> run = slashRunAt(before, before.size());
  if (!run) return std::nullopt;
  const std::optional<PageBlockKind> kind = SlashInsert::best(run->query);
  if (!kind) return std::nullopt;
  // If the run starts at index 5 of "Plan /...", the body becomes "Plan".
  return SlashCommand{withoutTrailingBlanks(before.left(run->start)), *kind};
}

PageBlock slashInsertedBlock(PageBlockKind kind) {
  PageBlock block = blankPageBlock(kind);
  if (kind == PageBlockKind::table) block.cells = emptyGrid(kSlashTableColumns, kSlashTableRows);
  return block;
}

}  // namespace nolvex
