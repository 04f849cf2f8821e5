/*
 * Pins down what each tested kind of page block prints on paper. A test fills a PageBlock, has it
 * turned into flow elements or laid out on a page, and reads the page back as JSON items, picked
 * by kind and tag, to compare texts, faces, colours and positions. Positions count from the top of
 * the page downwards, and blocks start 44 from the left edge. Blocks that have nothing to show
 * must give no elements at all, which is why several tests look at the element list instead of a
 * page.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PdfTestSupport.h"
#include "TaskPdfTestSupport.h"
#include "models/export/PdfExport.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

using testing::blockElements;
using testing::blockPage;
using testing::dumpedItems;
using testing::dumpedTexts;
using testing::hasText;
using testing::pageBlock;
using testing::taggedItems;
using Texts = std::vector<std::string>;

// The answer travels in the body for each question type except checkboxes, whose state is set
// afterwards in checks; choice options are set afterwards in links.
PageBlock question(QuestionType type, const QString& body, const QString& title = "Q") {
  PageBlock block = pageBlock(PageBlockKind::question, QStringLiteral("q"));
  block.title = title;
  block.body = body;
  block.question = type;
  return block;
}

TEST(TaskPdfBlocks, PrintedQuestionsMarkTheirAnswer) {
  PageBlock checks = question(QuestionType::checkboxes, "");
  checks.checks = {{"done item", true}, {"open item", false}};
  // Body and option agree down to their blanks, which marks the option. The leading blank then
  // shows in print as a third space after the (x).
  PageBlock choice = question(QuestionType::choice, " opt ");
  choice.links = {" opt ", "other"};
  struct Case {
    const char* name;
    PageBlock block;
    Texts texts;
  };
  // The yes/no answer is compared as lower case: "no" marks No, while "Yes" marks neither side. A
  // typed answer loses its outer blanks. A question whose title is blank prints nothing, not even
  // the answer it holds.
  const std::vector<Case> cases{
      {"checkboxes", checks, {"Q", "[x]  done item", "[ ]  open item"}},
      {"choice", choice, {"Q", "(x)   opt", "( )  other"}},
      {"no", question(QuestionType::yesNo, "no"), {"Q", "( )  Yes    (x)  No"}},
      {"capital Yes", question(QuestionType::yesNo, "Yes"), {"Q", "( )  Yes    ( )  No"}},
      {"text", question(QuestionType::text, " typed "), {"Q", "typed"}},
      {"blank title", question(QuestionType::text, "answer", "  "), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(dumpedTexts(blockPage(c.block)), c.texts) << c.name;
}

TEST(TaskPdfBlocks, UnansweredQuestionsLeaveRuledLinesToWriteOn) {
  const Json longText = blockPage(question(QuestionType::longText, ""));
  const std::vector<Json> lines = taggedItems(longText, "shape", "rule");
  // A long answer gets three lines over the full width, 507.28, which is an A4 width of 595.28
  // less 44 on either side. A date gets a single short one.
  ASSERT_EQ(lines.size(), 3U);
  for (const Json& line : lines) EXPECT_DOUBLE_EQ(line["width"].get<double>(), 507.28);
  const std::vector<Json> shortLine =
      taggedItems(blockPage(question(QuestionType::date, "")), "shape", "rule");
  ASSERT_EQ(shortLine.size(), 1U);
  EXPECT_DOUBLE_EQ(shortLine[0]["width"].get<double>(), 220);
  EXPECT_DOUBLE_EQ(shortLine[0]["height"].get<double>(), 0.6);
}

TEST(TaskPdfBlocks, TablesEndWithABoldTotalsRowOnTheHeaderShade) {
  PageBlock table = pageBlock(PageBlockKind::table);
  table.cells = {{"Item", "Cost"}, {"Tea", "3"}, {"Cake", "4.5"}};
  table.totals = true;
  const Json page = blockPage(table);
  const std::vector<Json> texts = dumpedItems(page, "text");
  // Three rows of two cells make six texts, and the totals row adds two. So 0 and 1 are the
  // header, 2 to 5 the data and 6 and 7 the totals, where 3 + 4.5 gives 7.5.
  ASSERT_EQ(texts.size(), 8U);
  EXPECT_EQ(texts[6]["text"], "Total");
  EXPECT_EQ(texts[7]["text"], "7.5");
  for (const size_t index : {0, 1, 6, 7}) EXPECT_EQ(texts[index]["face"], "Helvetica-Bold");
  for (const size_t index : {2, 3, 4, 5}) EXPECT_EQ(texts[index]["face"], "Helvetica");
  const std::vector<Json> shaded = taggedItems(page, "shape", "background");
  // One shade lies behind the header and one behind the totals. The second must start lower than
  // the last data text, at index 5, to be the one of the totals row.
  ASSERT_EQ(shaded.size(), 2U);
  EXPECT_EQ(shaded[1]["fill"], Json::array({238, 238, 238}));
  EXPECT_GT(shaded[1]["y"].get<double>(), texts[5]["y"].get<double>());
  for (const Json& line : taggedItems(page, "shape", "line")) {
    EXPECT_EQ(line["fill"], Json::array({189, 189, 189}));
    // Grid lines run both ways, so the smaller of the two sides is the thickness whichever way a
    // line lies.
    EXPECT_DOUBLE_EQ(std::min(line["width"].get<double>(), line["height"].get<double>()), 0.5);
  }

  // With a header and no data there is nothing to add up, so no Total row appears even though
  // totals is set.
  PageBlock header = pageBlock(PageBlockKind::table);
  header.cells = {{"Only", "Row"}};
  header.totals = true;
  EXPECT_EQ(dumpedTexts(blockPage(header)), (Texts{"Only", "Row"}));
}

TEST(TaskPdfBlocks, ALongTableBreaksBetweenRows) {
  PageBlock table = pageBlock(PageBlockKind::table);
  table.cells = {{"Row", "Value"}};
  for (int row = 1; row < 300; ++row) table.cells.append({QString::number(row), "x"});
  const Json pages = testing::taskFlowLayout(blockElements(table))["pages"];
  ASSERT_GT(pages.size(), 3U);
  int rows = 0;
  for (const Json& page : pages) {
    const Texts texts = dumpedTexts(page);
    // Each row has two texts, so an odd count on a page would mean that a row was split between
    // two sheets.
    ASSERT_EQ(texts.size() % 2, 0U);
    rows += static_cast<int>(texts.size() / 2);
  }
  // The header and 299 data rows make 300. A header repeated on every sheet would push the count
  // higher.
  EXPECT_EQ(rows, 300);
}

TEST(TaskPdfBlocks, ListsSkipBlankEntries) {
  PageBlock numbered = pageBlock(PageBlockKind::numbered);
  numbered.links = {"first", "  ", "third"};
  // Numbers are given to the entries that print, not to their places in the list: the blank second
  // entry is dropped and "third" becomes 2.
  EXPECT_EQ(dumpedTexts(blockPage(numbered)), (Texts{"1.", "first", "2.", "third"}));
  PageBlock bullets = pageBlock(PageBlockKind::bullets);
  bullets.links = {"", "one"};
  EXPECT_EQ(dumpedTexts(blockPage(bullets)), (Texts{"one"}));
}

TEST(TaskPdfBlocks, BodyTextDrawsInlineMarkupInItsFaces) {
  PageBlock text = pageBlock(PageBlockKind::text);
  text.body = "**bold** _it_ **_both_** `code` ~~gone~~";
  std::map<std::string, Json> byText;
  // Keyed by the drawn text, so each run in the body needs wording of its own; a repeated word
  // would overwrite the earlier item. The keys hold no markup signs, so the lookups also show that
  // those were stripped.
  for (const Json& item : dumpedItems(blockPage(text), "text")) byText[item["text"]] = item;
  EXPECT_EQ(byText["bold"]["face"], "Helvetica-Bold");
  EXPECT_EQ(byText["it"]["face"], "Helvetica-Oblique");
  EXPECT_EQ(byText["both"]["face"], "Helvetica-BoldOblique");
  EXPECT_EQ(byText["code"]["face"], "Courier");
  EXPECT_EQ(byText["code"]["color"], Json::array({66, 66, 66}));
  EXPECT_FALSE(taggedItems(blockPage(text), "shape", "strike").empty());
}

TEST(TaskPdfBlocks, BlocksThatPrintLittleOrNothing) {
  PageBlock blankHeading = pageBlock(PageBlockKind::heading);
  const PdfElements heading = blockElements(blankHeading);
  // A heading without text still leaves its space of 12 in the flow. std::get throws if the
  // element is of another kind.
  ASSERT_EQ(heading.size(), 1U);
  EXPECT_DOUBLE_EQ(std::get<PdfSpace>(heading[0].kind().value).height, 12);

  EXPECT_TRUE(blockElements(pageBlock(PageBlockKind::pageBoard)).empty());
  PageBlock noPath = pageBlock(PageBlockKind::file);
  noPath.title = "Plan";
  // The path decides whether a file block prints: a title alone gives nothing, and a path alone
  // gives the bare file name. The name is cut out at the backslashes of a Windows path.
  EXPECT_TRUE(blockElements(noPath).empty());
  PageBlock file = noPath;
  file.links = {"C:\\docs\\plan.pdf"};
  EXPECT_TRUE(hasText(blockPage(file), "Plan (plan.pdf)"));
  file.title = " ";
  EXPECT_TRUE(hasText(blockPage(file), "plan.pdf"));
}

TEST(TaskPdfBlocks, ACountdownPrintsItsDateOnlyWhenItReads) {
  // The stored moment is in UTC but prints as local time, so the zone is pinned to make 09:00 come
  // out on any machine.
  const testing::ScopedTimeZone zone("UTC");
  PageBlock countdown = pageBlock(PageBlockKind::countdown);
  countdown.title = "Launch";
  countdown.links = {"not a date"};
  EXPECT_EQ(dumpedTexts(blockPage(countdown)), (Texts{"Launch"}));
  countdown.title.clear();
  // Neither a title nor a readable date is left, so the block vanishes. The next value has blanks
  // around a valid date and must still be read.
  EXPECT_TRUE(blockElements(countdown).empty());
  countdown.links = {" 2025-03-03T09:00:00.000Z "};
  const std::vector<Json> texts = dumpedItems(blockPage(countdown), "text");
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0]["text"], "Mar 3, 2025, 09:00");
  EXPECT_DOUBLE_EQ(texts[0]["size"].get<double>(), 13);
}

TEST(TaskPdfBlocks, AnUnreadableDrawnSignatureLeavesAnEmptyBoxAboveItsLine) {
  PageBlock signature = pageBlock(PageBlockKind::signatureDrawn);
  signature.body = "{not json";
  const Json page = blockPage(signature);
  const std::vector<Json> drawings = taggedItems(page, "mark", "drawing");
  // The box keeps its 240 by 70 even though the body can't be parsed, so there is still room to
  // sign by hand.
  ASSERT_EQ(drawings.size(), 1U);
  EXPECT_DOUBLE_EQ(drawings[0]["width"].get<double>(), 240);
  EXPECT_DOUBLE_EQ(drawings[0]["height"].get<double>(), 70);
  const std::vector<Json> lines = taggedItems(page, "shape", "rule");
  // This line is itself a shape and uses up the single one counted at the end, so any ink stroke
  // would raise that count to two or more.
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_GE(lines[0]["y"].get<double>(), drawings[0]["y"].get<double>() + 70);
  EXPECT_TRUE(hasText(page, "Signature"));
  // Only the drawing's frame: no ink.
  EXPECT_TRUE(dumpedItems(page, "shape").size() == 1U);
}

// Passes the body on as the block's id too, so children of one frame need different texts to have
// different ids.
PageBlock child(PageBlockKind kind, const QString& body, bool hidden = false) {
  PageBlock block = pageBlock(kind, body);
  block.body = body;
  block.hidden = hidden;
  return block;
}

TEST(TaskPdfBlocks, RowFramesShareTheWidthAndLeaveHiddenChildrenOut) {
  PageBlock frame = pageBlock(PageBlockKind::frame);
  frame.frame.direction = FrameDirection::row;
  frame.frame.gap = 10;
  frame.frame.padding = 0;
  frame.children = {child(PageBlockKind::text, "one"), child(PageBlockKind::text, "two"),
                    child(PageBlockKind::text, "three"),
                    child(PageBlockKind::text, "hidden", true)};
  const Json page = blockPage(frame);
  const std::vector<Json> boxes = taggedItems(page, "mark", "box");
  ASSERT_EQ(boxes.size(), 3U);
  for (size_t index = 0; index < boxes.size(); ++index) {
    // Three visible children share 460 less two gaps of 10: 440 / 3 is about 146.67 each, at x 44,
    // 200.67 and 357.33. If the hidden fourth took a share, the width would be 430 / 4 = 107.5.
    EXPECT_NEAR(boxes[index]["width"].get<double>(), (460.0 - 20) / 3, 0.001);
    EXPECT_NEAR(boxes[index]["x"].get<double>(), 44 + index * ((460.0 - 20) / 3 + 10), 0.001);
  }
  EXPECT_EQ(dumpedTexts(page), (Texts{"one", "two", "three"}));

  PageBlock toggle = pageBlock(PageBlockKind::toggle);
  toggle.children = {child(PageBlockKind::text, "hidden", true)};
  // A toggle without a title whose children are all hidden has nothing to print; a title alone is
  // enough to bring it back.
  EXPECT_TRUE(blockElements(toggle).empty());
  toggle.title = "More";
  EXPECT_EQ(dumpedTexts(blockPage(toggle)), (Texts{"More"}));
}

TEST(TaskPdfBlocks, PicturesLoadOnlyFromSmallReadableFiles) {
  QTemporaryDir folder;
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString picture = testing::writePicture(folder, "photo.png", image);
  QFile textFile(folder.filePath("notes.png"));
  ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
  textFile.write("just some words");
  textFile.close();
  QFile large(folder.filePath("large.png"));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  QFile small(picture);
  ASSERT_TRUE(small.open(QIODevice::ReadOnly));
  QByteArray padded = small.readAll();
  // Pads a valid PNG to exactly one byte over the limit. The picture data stays readable, so it is
  // the size that must get the file refused.
  padded.append(QByteArray(PdfPictureCache::kMostFileBytes + 1 - padded.size(), '\0'));
  large.write(padded);
  // Closing writes out what is still buffered; the loads below need the whole file on disk.
  large.close();

  PdfPictureCache pictures;
  EXPECT_TRUE(TaskPdf::pictureElement(pictures, picture, {100, 100}));
  for (const QString& missing :
       {folder.filePath("notes.png"), folder.filePath("large.png"), folder.filePath("none.png")}) {
    EXPECT_FALSE(TaskPdf::pictureElement(pictures, missing, {100, 100})) << missing.toStdString();
  }

  PageBlock imageBlock = pageBlock(PageBlockKind::image);
  imageBlock.image.path = picture;
  const std::vector<Json> drawn = taggedItems(blockPage(imageBlock), "mark", "picture");
  ASSERT_EQ(drawn.size(), 1U);
  EXPECT_DOUBLE_EQ(drawn[0]["height"].get<double>(), 220);
  imageBlock.image.path = folder.filePath("notes.png");
  EXPECT_TRUE(blockElements(imageBlock).empty());

  PageBlock gallery = pageBlock(PageBlockKind::gallery);
  gallery.links = {picture, folder.filePath("notes.png"), " ", picture};
  const std::vector<Json> tiles = taggedItems(blockPage(gallery), "mark", "picture");
  // Four links give two tiles: the unreadable file and the blank entry drop out without leaving a
  // hole, while the same picture listed twice is drawn twice.
  ASSERT_EQ(tiles.size(), 2U);
  for (const Json& tile : tiles) {
    EXPECT_DOUBLE_EQ(tile["width"].get<double>(), 130);
    EXPECT_DOUBLE_EQ(tile["height"].get<double>(), 130);
  }
  // The tiles are 130 wide, so a step of 138 leaves 8 between them.
  EXPECT_DOUBLE_EQ(tiles[1]["x"].get<double>() - tiles[0]["x"].get<double>(), 138);
}

TEST(TaskPdfBlocks, EveryKindPrintsWithoutFailing) {
  // Each kind gets the same block with every sort of content filled in, so a kind finds whatever
  // it reads, along with much it has to ignore.
  for (const PageBlockKind kind : PageBlockKindX::all()) {
    PageBlock block = pageBlock(kind);
    block.title = "Title";
    block.body = "Body";
    block.links = {"first"};
    block.checks = {{"check", true}};
    block.cells = {{"a", "b"}, {"1", "2"}};
    block.bars = {{"bar", 3}};
    block.children = {child(PageBlockKind::text, "inner")};
    for (const bool interactive : {false, true}) {
      // The scope keeps a pointer to the cache, so the cache is declared first and outlives it. A
      // new one for each pass keeps the passes independent.
      PdfPictureCache pictures;
      PdfBlockScope scope{interactive, {block}, {}, &pictures};
      const PdfElements elements = TaskPdf::pageBlockElements(block, scope);
      EXPECT_NO_THROW(testing::taskFlowLayout(elements))
          << PageBlockKindX::name(kind).toStdString();
    }
  }
}

}  // namespace
}  // namespace nolvex
