/*
 * Pins the compact JSON of page blocks: what is written, what is left out, and how damaged input
 * is read. Writing skips defaults and fields the kind has no use for, so reading has to restore
 * the same defaults. Reading one block has three outcomes: a block, no block when a required key
 * is missing, or an error when certain fields have the wrong type. Lists skip the second and fail
 * on the third. The helpers go through text, so the tests see key order as well as values.
 */
#include <gtest/gtest.h>

#include "core/JsonRead.h"
#include "models/page/PageBlock.h"

namespace nolvex {
namespace {

// Returning text lets a test notice an extra, missing or reordered key that comparing fields would
// hide.
std::string written(const PageBlock& block) {
  return dumpJsonUtf8(block.toJson());
}

// Reads one block object written as JSON text; fails the test on a decoding error.
PageBlock readBlock(const char* text) {
  auto read = PageBlock::fromJson(Json::parse(text));
  EXPECT_TRUE(read.ok()) << read.error().toStdString();
  EXPECT_TRUE(read.ok() && read->has_value());
  // The result wraps an optional, hence the double dereference. On failure an empty block is
  // returned, so the caller's remaining checks can still run.
  return read.ok() && read->has_value() ? **read : PageBlock{};
}

TEST(PageBlockJson, WritesOnlyWhatDiffersFromTheDefaultsInFixedKeyOrder) {
  EXPECT_EQ(written({.id = "1", .kind = PageBlockKind::text}), R"({"id":"1","k":"text"})");
  // 24 is the default space, so 30 is written and 24 is not. Reading depends on this: changing the
  // default would change the height of each stored spacer that lacks "sp".
  EXPECT_EQ(written({.id = "s", .kind = PageBlockKind::spacer, .space = 30}),
            R"({"id":"s","k":"spacer","sp":30.0})");
  EXPECT_EQ(written({.id = "s", .kind = PageBlockKind::spacer, .space = 24}),
            R"({"id":"s","k":"spacer"})");
  // A single default check is still written with its empty text, because an entry without "t"
  // would be dropped on reading.
  EXPECT_EQ(written({.id = "c", .kind = PageBlockKind::checklist, .checks = {{}}}),
            R"({"id":"c","k":"checklist","c":[{"t":""}]})");
  EXPECT_EQ(written({.id = "",
                     .kind = PageBlockKind::frame,
                     .frame = {.direction = FrameDirection::row, .gap = 12}}),
            R"({"id":"","k":"frame","f":{"d":"row","g":12.0}})");

  const PageBlock full{.id = "t",
                       .kind = PageBlockKind::table,
                       .title = "T",
                       .body = "B",
                       .links = {"a"},
                       .checks = {{"x", true}},
                       .cells = {{"A", "B"}, {"1"}},
                       .bars = {{"Q1", 3}},
                       .hidden = true,
                       .children = {{.id = "k", .kind = PageBlockKind::quote}},
                       .totals = true,
                       .grow = true};
  // Keys follow a fixed order, not the order of the fields: "h" comes before "ch", and "tt" and
  // "x" come last.
  EXPECT_EQ(written(full),
            R"({"id":"t","k":"table","t":"T","b":"B","l":["a"],"c":[{"t":"x","d":true}],)"
            R"("g":[["A","B"],["1"]],"r":[{"l":"Q1","v":3.0}],"h":true,)"
            R"("ch":[{"id":"k","k":"quote"}],"tt":true,"x":true})");
}

TEST(PageBlockJson, FieldsAKindDoesNotUseAreDroppedOnWriting) {
  // Every extra field here differs from its default, so their absence shows that the kind decides,
  // not the value. Anything that changes a block's kind loses such fields at the next save.
  const PageBlock text{.id = "1",
                       .kind = PageBlockKind::text,
                       .frame = {.gap = 3},
                       .image = {.path = "/p.png"},
                       .totals = true,
                       .question = QuestionType::date,
                       .sourceId = "src",
                       .space = 50,
                       .expanded = false};
  EXPECT_EQ(written(text), R"({"id":"1","k":"text"})");
  EXPECT_EQ(written({.id = "f", .kind = PageBlockKind::frame}), R"({"id":"f","k":"frame"})");
  EXPECT_EQ(written({.id = "q", .kind = PageBlockKind::question, .question = QuestionType::yesNo}),
            R"({"id":"q","k":"question","qt":"yesNo"})");
  EXPECT_EQ(written({.id = "g", .kind = PageBlockKind::toggle, .expanded = false}),
            R"({"id":"g","k":"toggle","ex":false})");
  EXPECT_EQ(written({.id = "c", .kind = PageBlockKind::stats, .sourceId = "t"}),
            R"({"id":"c","k":"stats","src":"t"})");
  EXPECT_EQ(written({.id = "i",
                     .kind = PageBlockKind::image,
                     .image = {.path = "/a b.png", .fit = PageImageFit::cover, .height = 80}}),
            R"({"id":"i","k":"image","im":{"p":"/a b.png","f":"cover","h":80.0}})");
}

TEST(PageBlockJson, BareBlockReadsBackWithEveryDefault) {
  // The counterpart of leaving defaults out: two keys are enough to rebuild the full block.
  const PageBlock block = readBlock(R"({"id":"1","k":"text"})");
  EXPECT_EQ(block.kind, PageBlockKind::text);
  EXPECT_EQ(written(block), R"({"id":"1","k":"text"})");
  EXPECT_TRUE(block.expanded);
  EXPECT_EQ(block.space, 24);
  EXPECT_EQ(block.frame.gap, 10);
  EXPECT_TRUE(block.frame.wrap);
  EXPECT_EQ(block.question, QuestionType::text);
}

TEST(PageBlockJson, NumbersAreClampedOrFallBack) {
  struct Case {
    const char* json;
    double space;
  };
  // Space is held between 4 and 300. A string is not a number, so it gives the default 24 instead
  // of a limit.
  for (const Case& c : {Case{R"({"id":"s","sp":2})", 4}, Case{R"({"id":"s","sp":1000})", 300},
                        Case{R"({"id":"s","sp":"30"})", 24}, Case{R"({"id":"s","sp":30})", 30},
                        Case{R"({"id":"s","sp":1e300})", 300}}) {
    EXPECT_EQ(readBlock(c.json).space, c.space) << c.json;
  }
  struct ImageCase {
    const char* json;
    double height;
  };
  // A positive height is held between 40 and 900, so 10 becomes 40. Zero and below become 0, which
  // is outside that range and is not raised to 40. A default image is drawn at 220.
  for (const ImageCase& c : {ImageCase{R"({"h":10})", 40}, ImageCase{R"({"h":5000})", 900},
                             ImageCase{R"({"h":0})", 0}, ImageCase{R"({"h":-5})", 0}}) {
    EXPECT_EQ(PageImage::fromJson(Json::parse(c.json)).height, c.height) << c.json;
  }
  EXPECT_EQ(PageImage{}.drawHeight(), 220);

  // Gap, padding and radius are clamped, to 0, 200 and 64 here, but a colour out of range becomes
  // 0 instead of the nearest limit. 4294967295 is the largest 32-bit value and is kept; one more
  // gives 0. The string "no" is not a boolean, so wrapping stays on.
  const PageFrame frame = PageFrame::fromJson(
      Json::parse(R"({"g":-5,"p":500,"r":100,"bg":-1,"bd":4294967295,"w":"no","a":"end"})"));
  EXPECT_EQ(frame.gap, 0);
  EXPECT_EQ(frame.padding, 200);
  EXPECT_EQ(frame.radius, 64);
  EXPECT_EQ(frame.fill, 0u);
  EXPECT_EQ(frame.border, 4294967295u);
  EXPECT_TRUE(frame.wrap);
  EXPECT_EQ(frame.align, FrameAlign::end);
  EXPECT_EQ(PageFrame::fromJson(Json::parse(R"({"bg":4294967296,"g":500})")).fill, 0u);
  EXPECT_EQ(PageFrame::fromJson(Json::parse(R"({"bg":1e300,"bd":-1e300})")).border, 0u);
  EXPECT_EQ(PageFrame::fromJson(Json::parse(R"({"bg":255.9})")).fill, 255u);
}

TEST(PageBlockJson, LenientFieldsFallBack) {
  // Kind names are case-sensitive, and an unknown one reads as a heading, not as an error.
  EXPECT_EQ(readBlock(R"({"id":"1","k":"Text"})").kind, PageBlockKind::heading);
  EXPECT_EQ(readBlock(R"({"id":"1","k":"nothing"})").kind, PageBlockKind::heading);
  EXPECT_EQ(readBlock(R"({"id":"1","qt":"essay"})").question, QuestionType::text);
  // Only a real false collapses a block; a missing key, 0 and the string "false" leave it
  // expanded.
  for (const char* ex : {R"({"id":"1"})", R"({"id":"1","ex":0})", R"({"id":"1","ex":"false"})"}) {
    EXPECT_TRUE(readBlock(ex).expanded) << ex;
  }
  EXPECT_FALSE(readBlock(R"({"id":"1","ex":false})").expanded);
  EXPECT_FALSE(readBlock(R"({"id":"1","h":"true"})").hidden);

  // The number inside the first row is skipped, so "B" moves into the second column. A row that is
  // not a list stays as an empty row, which keeps the row count.
  const PageBlock cells = readBlock(R"({"id":"1","g":[["A",1,"B"],"x"]})");
  ASSERT_EQ(cells.cells.size(), 2);
  EXPECT_EQ(cells.cells[0], QStringList({"A", "B"}));
  EXPECT_TRUE(cells.cells[1].isEmpty());

  // The first entry has no "t" and the last is not an object, so both are dropped. The middle one
  // stays, but its "d" of 1 does not count as done.
  const PageBlock checks = readBlock(R"({"id":"1","c":[{"d":true},{"t":"","d":1},5]})");
  ASSERT_EQ(checks.checks.size(), 1);
  EXPECT_EQ(checks.checks[0].text, "");
  EXPECT_FALSE(checks.checks[0].done);

  // A bar without a value is dropped, although the same label with a value is kept.
  const PageBlock bars = readBlock(R"({"id":"1","r":[{"l":"Q1","v":3},{"l":"Q1"}]})");
  ASSERT_EQ(bars.bars.size(), 1);
  EXPECT_EQ(bars.bars[0].value, 3.0);

  const PageBlock links = readBlock(R"({"id":"1","l":["a",2,"b"],"src":7})");
  EXPECT_EQ(links.links, QStringList({"a", "b"}));
  EXPECT_EQ(links.sourceId, "");
}

TEST(PageBlockJson, NestingBeyondThirtyTwoLevelsIsDropped) {
  // Builds 35 nested frames from the inside out, with ids 0 for the outermost to 34 for the
  // innermost.
  Json deepest = {{"id", "34"}, {"k", "frame"}};
  for (int level = 33; level >= 0; --level) {
    deepest = {{"id", std::to_string(level)}, {"k", "frame"}, {"ch", Json::array({deepest})}};
  }
  PageBlock block = readBlock(deepest.dump().c_str());
  int levels = 1;
  while (!block.children.isEmpty()) {
    block = block.children.first();
    ++levels;
  }
  // The root plus 32 nested levels remain, ids 0 to 32. Frames 33 and 34 are cut off without an
  // error.
  EXPECT_EQ(levels, 33);
  EXPECT_EQ(block.id, "32");
}

TEST(PageBlockJson, DecodingReportsFormatAndTypeErrors) {
  struct Case {
    const char* text;
    int blocks;
  };
  // Empty text and JSON that is not a list both give no blocks. Entries without an id and entries
  // that are not objects are skipped, so the last list keeps 2 of 3.
  for (const Case& c : {Case{"", 0}, Case{"{}", 0}, Case{"[1,2]", 0}, Case{R"([{"k":"text"}])", 0},
                        Case{R"([{"id":"a"},7,{"id":"b","k":"quote"}])", 2}}) {
    const auto decoded = decodePageBlocks(c.text);
    ASSERT_TRUE(decoded.ok()) << c.text;
    EXPECT_EQ(decoded->size(), c.blocks) << c.text;
  }
  const auto unclosed = decodePageBlocks("[1");
  ASSERT_FALSE(unclosed.ok());
  EXPECT_TRUE(unclosed.error().startsWith(kJsonFormatError));

  // Wrong types in these fields fail the whole list, however deep they sit: the last case has its
  // bad id two levels down. Compare the bar value "3", an error, with a missing value, which
  // merely drops the bar.
  for (const char* text :
       {R"([{"id":5}])", R"([{"id":"a","k":3}])", R"([{"id":"a","t":[]}])", R"([{"id":"a","b":1}])",
        R"([{"id":"a","qt":true}])", R"([{"id":"a","c":[{"t":1}]}])",
        R"([{"id":"a","r":[{"l":"x","v":"3"}]}])",
        R"([{"id":"a","ch":[{"id":"b","ch":[{"id":false}]}]}])"}) {
    const auto decoded = decodePageBlocks(text);
    ASSERT_FALSE(decoded.ok()) << text;
    EXPECT_TRUE(decoded.error().startsWith(kJsonTypeError)) << decoded.error().toStdString();
  }
  // The first bar is an error because its label is a number; the second succeeds but holds no bar
  // because "v" is missing.
  EXPECT_FALSE(PageBlockBar::fromJson(Json::parse(R"({"l":1,"v":2})")).ok());
  EXPECT_FALSE(PageBlockBar::fromJson(Json::parse(R"({"l":"x"})"))->has_value());
}

TEST(PageBlockJson, EncodesListsAndRoundTrips) {
  // An empty list encodes to no text rather than "[]".
  EXPECT_FALSE(encodePageBlocks({}).has_value());
  // The colour 0xFF112233 is written as the decimal number 4279312947. The frame's direction and
  // gap are defaults, so "f" holds just the four changed values.
  const QList<PageBlock> blocks{
      {.id = "a", .kind = PageBlockKind::heading, .title = "Plan 🚀"},
      {.id = "b",
       .kind = PageBlockKind::frame,
       .children = {{.id = "c", .kind = PageBlockKind::file, .links = {"/tmp/x y.pdf"}}},
       .frame = {.align = FrameAlign::center, .fill = 0xFF112233, .radius = 4, .wrap = false}}};
  const auto text = encodePageBlocks(blocks);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text,
            R"([{"id":"a","k":"heading","t":"Plan 🚀"},{"id":"b","k":"frame","ch":[{"id":"c",)"
            R"("k":"file","l":["/tmp/x y.pdf"]}],"f":{"a":"center","w":false,"bg":4279312947,)"
            R"("r":4.0}}])");
  const auto decoded = decodePageBlocks(*text);
  ASSERT_TRUE(decoded.ok());
  // Encoding the decoded blocks must give the same text, so loading and saving again leaves stored
  // data unchanged.
  EXPECT_EQ(encodePageBlocks(*decoded), text);
}

TEST(PageBlockJson, CopyWithKeepsTheKindAndUnnamedFields) {
  const PageBlock block{.id = "1", .kind = PageBlockKind::callout, .title = "T", .body = "B"};
  const PageBlock copy = block.copyWith({.id = "2", .body = "C", .hidden = true});
  EXPECT_EQ(copy.kind, PageBlockKind::callout);
  EXPECT_EQ(copy.title, "T");
  EXPECT_EQ(written(copy), R"({"id":"2","k":"callout","t":"T","b":"C","h":true})");
  // A source id alone does not make a block linked: the chart is, the synced block with the same
  // source is not.
  EXPECT_TRUE(PageBlock({.id = "c", .kind = PageBlockKind::chart, .sourceId = "t"}).isLinked());
  EXPECT_FALSE(PageBlock({.id = "c", .kind = PageBlockKind::synced, .sourceId = "t"}).isLinked());
}

}  // namespace
}  // namespace nolvex
