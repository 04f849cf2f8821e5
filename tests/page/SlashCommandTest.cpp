/*
 * Checks how typed text such as "/table" followed by a newline turns into a block. The parser
 * splits the reported text into the body before the slash and the kind named after it, or returns
 * nothing. A separate function then builds the block to insert.
 */
#include <gtest/gtest.h>

#include "models/page/SlashCommand.h"

namespace nolvex {
namespace {

TEST(SlashCommandTest, AFinishedSlashWordNamesAKindAndLeavesTheBodyBeforeIt) {
  struct Case {
    QString reported;
    std::optional<QString> body;
    PageBlockKind kind = PageBlockKind::text;
  };
  // The trailing newline finishes the word, so "/quote" alone gives nothing. A partial name such
  // as "quo" is enough, "grid" also means table, and a bare slash gives text. The slash may follow
  // a space or a bracket but not a letter, and spaces before it are dropped from the body.
  const std::vector<Case> cases{
      {QStringLiteral("Intro\n/quo\n"), QStringLiteral("Intro"), PageBlockKind::quote},
      {QStringLiteral("/\n"), QString(), PageBlockKind::text},
      {QStringLiteral("Plan  /table\n"), QStringLiteral("Plan"), PageBlockKind::table},
      {QStringLiteral("(/grid\n"), QStringLiteral("("), PageBlockKind::table},
      {QStringLiteral("/zzz\n"), std::nullopt},
      {QStringLiteral("a/table\n"), std::nullopt},
      {QStringLiteral("/two words\n"), std::nullopt},
      {QStringLiteral("/") + QString(25, QLatin1Char('q')) + QStringLiteral("\n"), std::nullopt},
      {QStringLiteral("/quote"), std::nullopt},
      {QStringLiteral("no slash\n"), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<SlashCommand> command = slashCommandIn(c.reported);
    ASSERT_EQ(command.has_value(), c.body.has_value()) << c.reported.toStdString();
    // A refused text has no body or kind to compare, so the case's default kind is never looked
    // at.
    if (!command) continue;
    EXPECT_EQ(command->body, *c.body) << c.reported.toStdString();
    EXPECT_EQ(command->kind, c.kind) << c.reported.toStdString();
  }
}

TEST(SlashCommandTest, ATableFromASlashStartsWithThreeColumnsAndTwoRows) {
  // A plain blank table has no cells; one inserted by a slash gets a grid at once, with its header
  // row counted among the two rows.
  const PageBlock table = slashInsertedBlock(PageBlockKind::table);
  EXPECT_EQ(table.kind, PageBlockKind::table);
  EXPECT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.rowCount(), 2);
  for (const QStringList& row : table.cells) {
    for (const QString& cell : row) EXPECT_TRUE(cell.isEmpty());
  }
  const PageBlock quote = slashInsertedBlock(PageBlockKind::quote);
  EXPECT_EQ(quote.kind, PageBlockKind::quote);
  EXPECT_TRUE(quote.isEmpty());
  EXPECT_FALSE(quote.id.isEmpty());
}

}  // namespace
}  // namespace nolvex
