/*
 * Checks both directions between page blocks and the text an agent sees. One side turns a
 * PageBlock into a one-line summary, or into indented lines when blocks are nested; the other
 * turns JSON arguments into a new PageBlock or refuses them with a message. The expected strings
 * are exact, apart from refusals, which are matched by their opening words. The blocks are built
 * in memory by small helpers, so the cases need no stored task.
 */
#include <gtest/gtest.h>

#include <QUuid>

#include "ToolFixture.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/tools/PageBlockInput.h"
#include "mcp/tools/PageBlockText.h"
#include "models/page/PageBlock.h"

namespace nolvex {
namespace {

// Starts from a default block of the given kind and applies the changes through copyWith(). The id
// "b" is set first, so a case that needs its own id can pass one in the changes.
PageBlock blockOf(PageBlockKind kind, const PageBlockChanges& changes = {}) {
  PageBlock block;
  block.kind = kind;
  block.id = QStringLiteral("b");
  return block.copyWith(changes);
}

// Each cell names its own position, counted from zero, so a dropped or swapped cell shows in the
// text. The last cell of rows(12, 3) is "r11c2".
PageTable rows(int count, int cells) {
  PageTable table;
  for (int r = 0; r < count; ++r) {
    QStringList row;
    for (int c = 0; c < cells; ++c) row << QStringLiteral("r%1c%2").arg(r).arg(c);
    table << row;
  }
  return table;
}

TEST(PageBlockText, SummariesByKind) {
  using K = PageBlockKind;
  PageBlock sales = blockOf(
      K::chart,
      {.title = "Sales", .bars = QList<PageBlockBar>{{"Q1", 3}, {"Q2", 4.5}}, .sourceId = "t1"});
  // Twelve rows are two more than the summary shows, so this case reaches the "more rows" ending.
  PageBlock table12 = blockOf(K::table, {.cells = rows(12, 3)});
  // The size is written as columns by rows, so 12 rows of 3 cells read as 3x12.
  QString twelve = "Table 3x12: ";
  for (int r = 0; r < 10; ++r) {
    // One arg() call replaces each %1 in the pattern, so row 4 becomes "r4c0 | r4c1 | r4c2". The
    // separator goes between rows only, so the tenth row has none after it.
    twelve += QStringLiteral("r%1c0 | r%1c1 | r%1c2").arg(r) + (r < 9 ? " / " : "");
  }
  twelve += " … and 2 more row(s)";
  // Some cases fix rules that are easy to miss. A body of spaces adds no dash, and other bodies
  // are trimmed. With a first row of two cells the table is 2x2, and the third and fourth cells of
  // the next row are left out. A space of 12.5 is shown as 13px. Whole bar values keep one
  // decimal, 3 as "3.0", while very large and very small ones use exponents. A choice question
  // lists its options while unanswered, and a checkbox question lists only what is ticked.
  const std::vector<std::pair<PageBlock, QString>> cases = {
      {blockOf(K::heading, {.title = "Plan", .body = "   "}), "Heading: \"Plan\""},
      {blockOf(K::heading, {.title = "Plan", .body = " Go \n"}), "Heading: \"Plan\" — Go"},
      {table12, twelve},
      {blockOf(K::table, {.cells = PageTable{{"a", "b"}, {"1", "2", "3", "4"}}, .totals = true}),
       "Table 2x2 with totals: a | b / 1 | 2"},
      {blockOf(K::table), "Table 0x0: (empty)"},
      {blockOf(K::spacer, {.space = 12.5}), "Space (13px)"},
      {blockOf(K::checklist,
               {.checks = QList<PageBlockCheck>{{"Book train", true}, {"Pack", false}}}),
       "Checklist (1/2): [x] Book train; [ ] Pack"},
      {blockOf(K::checklist), "Checklist (empty)"},
      {sales, "Bar chart \"Sales\" (linked to table t1): Q1=3.0, Q2=4.5"},
      {blockOf(K::chartPie, {.title = "Mix"}), "Pie chart \"Mix\": (no data yet)"},
      {blockOf(K::progress, {.bars = QList<PageBlockBar>{{"big", 1e21}, {"tiny", 1.5e-7}}}),
       "Progress \"\": big=1e+21, tiny=1.5e-7"},
      {blockOf(K::countdown, {.links = QStringList{""}}), "Countdown to (no date yet)"},
      {blockOf(K::countdown, {.title = "Launch", .links = QStringList{"2026-01-01"}}),
       "Countdown \"Launch\" to 2026-01-01"},
      {blockOf(K::button, {.title = "Go", .links = QStringList{""}}), "Button \"Go\" → "},
      {blockOf(K::button, {.title = "Go"}), "Button \"Go\" → (no link yet)"},
      {blockOf(K::question, {.title = "Which?",
                             .checks = QList<PageBlockCheck>{{"a", false}},
                             .question = QuestionType::checkboxes}),
       "Question (Pick any): \"Which?\" — unanswered"},
      {blockOf(K::question, {.title = "Which?",
                             .checks = QList<PageBlockCheck>{{"a", true}, {"b", true}},
                             .question = QuestionType::checkboxes}),
       "Question (Pick any): \"Which?\" — checked: a, b"},
      {blockOf(K::question,
               {.title = "One?", .links = QStringList{"x", "y"}, .question = QuestionType::choice}),
       "Question (Pick one): \"One?\" — unanswered (options: x, y)"},
      {blockOf(K::question, {.title = "Age", .body = " 41 ", .question = QuestionType::number}),
       "Question (Number): \"Age\" — answer: 41"},
      {blockOf(K::image), "Image: (no picture yet)"},
      {blockOf(K::image, {.title = "Cat", .image = PageImage{.path = "/p/cat.png"}}),
       "Image: /p/cat.png — \"Cat\""},
      {blockOf(K::signature), "Signature line: (unnamed)"},
      {blockOf(K::code, {.title = "cpp", .body = "int x;"}), "Code (cpp): int x;"},
      {blockOf(K::bullets, {.links = QStringList{"a", "b"}}), "Bullets: a; b"},
      {blockOf(K::links, {.links = QStringList{"a", "b"}}), "Links: a, b"},
      {blockOf(K::gallery, {.links = QStringList{"a"}}), "Gallery: 1 picture"},
      {blockOf(K::file), "File: (none chosen yet)"},
      {blockOf(K::voiceClip, {.title = "Memo", .links = QStringList{"/v.m4a"}}),
       "Recording (Memo): /v.m4a"},
      {blockOf(K::synced, {.sourceId = "s9"}), "Synced block showing [s9]"},
      {blockOf(K::synced), "Synced block showing (nothing chosen yet)"},
      {blockOf(K::equation, {.title = "Euler", .body = "e^{i\\pi}"}),
       "Equation (TeX) \"Euler\": e^{i\\pi}"},
      {blockOf(K::pageAttachments), "[This task's attached files]"},
      {blockOf(K::stats, {.title = "S"}), "Stats \"S\": (no data yet)"},
  };
  // The expected text is also the failure message, so a failing row of the table can be found by
  // its summary.
  for (const auto& [block, summary] : cases)
    EXPECT_EQ(PageBlockText::_blockSummary(block), summary) << summary.toStdString();
  // Walks the full list of kinds with otherwise default blocks, so a kind added later without a
  // summary fails here even if no case above names it.
  for (PageBlockKind kind : PageBlockKindX::all())
    EXPECT_FALSE(PageBlockText::_blockSummary(blockOf(kind)).isEmpty())
        << PageBlockKindX::name(kind).toStdString();
}

// Blocks are made from the inside out because each parent takes its children by value. The
// collapsed toggle still has its child described, so an agent can see blocks that are folded away.
TEST(PageBlockText, NestedBlocksAreIndentedUnderTheirParents) {
  PageBlock text = blockOf(PageBlockKind::text, {.id = "c", .body = "hi"});
  PageBlock toggle =
      blockOf(PageBlockKind::toggle,
              {.id = "t", .title = "More", .children = QList<PageBlock>{text}, .expanded = false});
  PageBlock group =
      blockOf(PageBlockKind::frame, {.id = "g", .children = QList<PageBlock>{toggle}});
  // Depth 0 already has two spaces, and each level adds two more: 2, 4 and 6 here. Parents state
  // how many items they hold directly, so the group counts 1 and not 2.
  EXPECT_EQ(PageBlockText::_describeBlock(group, 0),
            QStringList({"  [g] Group (column, 1 item)",
                         "    [t] Toggle \"More\" (collapsed, 1 item)", "      [c] Text: hi"}));
}

// One row of the refusal table. The refusal need only be the start of the message, which lets a
// row leave out a long tail such as the full list of kinds.
struct ReaderCase {
  const char* arguments;
  const char* refusal;  // empty: accepted
};

// The first part checks how accepted values are converted and which defaults fill the gaps; the
// second checks the refusals.
TEST(PageBlockInput, ReadsEachArgumentOrNamesTheFirstBadOne) {
  const PageBlock checks = PageBlockInput::_buildContentBlock(Json::parse(
      R"({"kind":" checklist ","checks":[{"text":"  Pack  ","done":"true"},{"text":"Go","done":true}]})"));
  // The kind was given with spaces around it and is still recognised.
  EXPECT_EQ(checks.kind, PageBlockKind::checklist);
  ASSERT_EQ(checks.checks.size(), 2);
  EXPECT_EQ(checks.checks[0].text, "Pack");
  // In a checklist step only a JSON true ticks the box; the string "true" is accepted but leaves
  // it open. The "totals" argument below does take the string.
  EXPECT_FALSE(checks.checks[0].done);
  EXPECT_TRUE(checks.checks[1].done);

  const PageBlock mixed = PageBlockInput::_buildContentBlock(Json::parse(
      R"({"kind":"table","links":["a",3,null,"b"],"cells":[[1,null,"x"]],"totals":"true"})"));
  // Links that are not strings are dropped, so four entries become two. Cells are converted
  // instead, the number 1 to "1", and a null keeps its place so that later columns do not shift.
  EXPECT_EQ(mixed.links, QStringList({"a", "b"}));
  EXPECT_EQ(mixed.cells, PageTable({{"1", "", "x"}}));
  EXPECT_TRUE(mixed.totals);
  // From here to "expanded" the values are defaults, since the arguments did not mention them.
  EXPECT_EQ(mixed.space, 24);
  EXPECT_EQ(mixed.question, QuestionType::text);
  EXPECT_EQ(mixed.frame.toJson(), Json::object()) << "the frame defaults";
  EXPECT_EQ(mixed.image.toJson(), Json::object()) << "the empty image";
  EXPECT_TRUE(mixed.expanded);
  // The arguments carry no id, so the reader makes one, and it must be a random (version 4) UUID.
  // Text that is no UUID would parse to a null one and fail here.
  EXPECT_EQ(QUuid::fromString(mixed.id).version(), QUuid::Random);

  const PageBlock image = PageBlockInput::_buildContentBlock(Json::parse(
      R"({"kind":"image","imagePath":" /p/a.png","space":"40","questionType":"yesNo"})"));
  // The path keeps its leading space, unlike the kind and the checklist text, which are trimmed.
  EXPECT_EQ(image.image.path, " /p/a.png");
  // A number written as a string is accepted here, while "wide" is refused below, and so is the
  // string "5" as a bar value.
  EXPECT_EQ(image.space, 40);
  EXPECT_EQ(image.question, QuestionType::yesNo);

  // Kinds are case-sensitive, and "stats" is refused although it is a block kind, because it is
  // not among those offered. Arguments are checked whatever the kind, so bad "cells" are refused
  // even on a text block. Positions in the messages count from zero: the second faulty check is
  // checks[1].
  const ReaderCase refused[] = {
      {R"({"kind":"Table"})",
       "\"kind\" must be one of: heading, subtitle, text, checklist, links, bullets, numbered, "
       "code, "
       "table, chart, chartLine, chartPie, progress, callout, quote, divider, spacer, image, "
       "question, signature"},
      {R"({"kind":"stats"})", "\"kind\" must be one of: heading"},
      {R"({"kind":"text","title":4})", "\"title\" must be a string"},
      {R"({"kind":"text","links":"a"})", "\"links\" must be an array of strings"},
      {R"({"kind":"text","checks":{}})", "\"checks\" must be an array of {text, done}"},
      {R"({"kind":"text","checks":[3]})", "checks[0] must be an object"},
      {R"({"kind":"text","checks":[{"text":"a"},{"text":"  "}]})",
       "checks[1] needs a non-empty \"text\""},
      {R"({"kind":"text","cells":"x"})", "\"cells\" must be an array of rows"},
      {R"({"kind":"text","cells":[["a"],"b"]})", "cells[1] must be an array of cells"},
      {R"({"kind":"text","bars":[]})", ""},
      {R"({"kind":"text","bars":7})", "\"bars\" must be an array of {label, value}"},
      {R"({"kind":"text","bars":[1]})", "bars[0] must be an object"},
      {R"({"kind":"chart","bars":[{"label":"Q1","value":"5"}]})",
       "bars[0] needs a \"label\" string and a numeric \"value\""},
      {R"({"kind":"chart","bars":[{"value":5}]})",
       "bars[0] needs a \"label\" string and a numeric \"value\""},
      {R"({"kind":"spacer","space":"wide"})", "\"space\" must be a number"},
      {R"({"kind":"question","questionType":"Pick one"})",
       "\"questionType\" must be one of: text, longText, number, date, choice, checkboxes, yesNo"},
      {R"({"kind":"table","totals":"yes"})", "\"totals\" must be true or false"},
      // The first bad argument in reading order is the one named.
      {R"({"kind":"table","totals":"yes","links":5})", "\"links\" must be an array of strings"},
  };
  for (const ReaderCase& each : refused) {
    // Stays empty when nothing is thrown, which is how an accepted row is told apart. An exception
    // of another type is not caught here and fails the test.
    QString message;
    try {
      PageBlockInput::_buildContentBlock(Json::parse(each.arguments));
    } catch (const RpcInvalidParams& refusal) {
      message = refusal.message();
    }
    const QString expected = QString::fromUtf8(each.refusal);
    // Every string starts with an empty one, so startsWith() alone would pass for an accepted row
    // whatever the message. That row asks for no message at all.
    EXPECT_TRUE(expected.isEmpty() ? message.isEmpty() : message.startsWith(expected))
        << each.arguments << " → " << message.toStdString();
  }
}

}  // namespace
}  // namespace nolvex
