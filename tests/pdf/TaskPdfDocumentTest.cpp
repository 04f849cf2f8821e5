/*
 * Covers the task document as a whole: which pages it has and in what order, where the description
 * lands, which texts the glyph check reads and what the fillable mode changes. Some tests build
 * the real PDF and examine it with pdftotext, pdfinfo, qpdf and pdffonts; others stop at the
 * laid-out content and read it as JSON, which gives exact positions. Tasks carry their pages,
 * canvas and board frame as encoded text, so the helpers fill model objects and encode them before
 * building. The export time is fixed, as it is printed under the title.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "PdfTestSupport.h"
#include "TaskPdfTestSupport.h"
#include "core/Clock.h"
#include "models/board/BoardLayout.h"
#include "models/canvas/CanvasContent.h"
#include "models/export/PdfExport.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"

namespace nolvex {
namespace {

using testing::boardConnection;
using testing::boardItem;
using testing::documentTask;
using testing::dumpedTexts;
using testing::pageBlock;
using Texts = std::vector<std::string>;

const QDateTime kTaskExportedAt(QDate(2025, 3, 3), QTime(12, 0));

Artboard artboardAt(const QString& id, QPointF position) {
  Artboard artboard;
  artboard.id = id;
  artboard.position = position;
  return artboard;
}

// The hidden sections are separate from the hidden flag of a block: they switch off parts of the
// page itself, such as the description. The result can be assigned straight to a task's
// pageBlocksJson.
std::optional<QString> layoutText(const QList<PageBlock>& blocks,
                                  const QList<PageSection>& hidden = {}) {
  PageLayout layout;
  layout.blocks = blocks;
  layout.hidden = hidden;
  return layout.encode();
}

// Two pages that each fit one sheet, a board of two connected cards, an artboard on the first
// page's canvas and one on the board.
struct FivePageTask {
  TaskBlock task = documentTask("Trip");
  std::vector<BoardItem> items{boardItem("n1", "note", {0, 0, 200, 120}, "Pack bags"),
                               boardItem("n2", "task", {300, 200, 200, 120}, "", "Book train")};
  std::vector<BoardConnection> connections{boardConnection("n1", "n2")};

  // The sheets come out as page one, page two, the board, the canvas artboard and the board's
  // artboard. Only the last artboard is landscape, so the two can be told apart by the size of
  // their sheets.
  FivePageTask() {
    task.description = "First page notes";
    CanvasContent canvas;
    CanvasStroke stroke;
    stroke.points = {{10, 10}, {300, 200}};
    canvas.strokes = {stroke};
    canvas.artboards = {artboardAt("c", {0, 0})};
    task.canvasStrokesJson = canvas.encode();
    BlockPage second;
    second.id = "p2";
    second.title = "Unprinted title";
    second.description = "Second page notes";
    task.additionalPagesJson = encodeAdditionalPages({second});
    BoardLayout board;
    Artboard landscape = artboardAt("b", {0, 0});
    landscape.landscape = true;
    board.artboards = {landscape};
    task.boardFrameJson = board.encode();
  }
};

QByteArray builtDocument(const TaskBlock& task, const std::vector<BoardConnection>& connections,
                         const std::vector<BoardItem>& items, bool interactive = false) {
  // The build gets this local clock, and result() is taken in the same statement, so the clock is
  // still alive when the work is done.
  const FixedClock clock(kTaskExportedAt);
  const Result<QByteArray> bytes =
      PdfExport::buildTaskDocument(task, connections, items, clock, interactive).result();
  // An ASSERT can't be used in a function that returns a value, so a failed build is recorded here
  // and the caller goes on with empty bytes.
  EXPECT_TRUE(bytes) << bytes.error().toStdString();
  return bytes ? *bytes : QByteArray();
}

// Pages count from 1, and the same number as first and last limits the extraction to that sheet.
// White space is removed, so expected strings are written closed up: "Page 1 of 5" becomes
// Page1of5.
QString pageText(const QByteArray& pdf, int page) {
  const QString number = QString::number(page);
  return testing::runPdfTool("pdftotext",
                             {"-f", number, "-l", number, "-enc", "UTF-8", "{pdf}", "-"}, pdf)
      .output.remove(QRegularExpression(QStringLiteral("\\s")));
}

TEST(TaskPdfDocument, PagesBoardAndArtboardsMakeFivePagesWithFootersOnTheFlowingOnes) {
  const FivePageTask sample;
  const QByteArray pdf = builtDocument(sample.task, sample.connections, sample.items);
  // qpdf returns 0 only when it finds neither errors nor warnings.
  EXPECT_EQ(testing::runPdfTool("qpdf", {"--check", "{pdf}"}, pdf).exitCode, 0);
  EXPECT_TRUE(testing::runPdfTool("pdfinfo", {"{pdf}"}, pdf).output.contains("Pages:           5"));
  const QString first = pageText(pdf, 1);
  EXPECT_TRUE(first.contains("PAGE1")) << first.toStdString();
  EXPECT_TRUE(first.contains("Page1of5"));
  EXPECT_TRUE(pageText(pdf, 2).contains("PAGE2"));
  EXPECT_TRUE(pageText(pdf, 2).contains("Page2of5"));
  // The second page has a title of its own, but it shows up under the label PAGE 2 and its title
  // stays off the paper.
  EXPECT_FALSE(pageText(pdf, 2).contains("Unprinted"));
  EXPECT_TRUE(pageText(pdf, 3).contains("BOARD"));
  EXPECT_TRUE(pageText(pdf, 3).contains("Page3of5"));
  const QString sizes =
      testing::runPdfTool("pdfinfo", {"-f", "4", "-l", "5", "{pdf}"}, pdf).output;
  // pdfinfo pads the page number and the size with a varying number of blanks, which the pattern
  // allows for. Sheet 4 is upright A4, and sheet 5 has the same sides swapped.
  EXPECT_TRUE(sizes.contains(QRegularExpression("Page +4 size: +595.28 x 841.89")))
      << sizes.toStdString();
  EXPECT_TRUE(sizes.contains(QRegularExpression("Page +5 size: +841.89 x 595.28")));
  // The mark is drawn at three tenths of full strength.
  const QString objects =
      testing::runPdfTool("qpdf", {"--qdf", "--object-streams=disable", "{pdf}", "-"}, pdf).output;
  // The file was rewritten in qpdf's plain form without object streams, so that the graphics state
  // can be found by a text search.
  EXPECT_TRUE(objects.contains(QStringLiteral("/ca 0.3"))) << "no translucent fill state";
  // Artboard sheets carry the mark but no footer, although they count towards the total of five.
  for (const int page : {4, 5}) {
    EXPECT_EQ(pageText(pdf, page).contains("Nolvex"), true) << page;
    EXPECT_FALSE(pageText(pdf, page).contains("Page")) << page;
  }
  // The canvas has an artboard, so page 1 holds no figure of it.
  const Json layout = testing::pdfLayoutOf(
      PdfExport::taskDocumentContent(sample.task, sample.connections, sample.items, kTaskExportedAt));
  EXPECT_TRUE(testing::taggedItems(layout["pages"][0], "mark", "stack").empty());
  // Layout pages count from 0, so this is sheet 3: the board is drawn there as a single figure.
  EXPECT_EQ(testing::taggedItems(layout["pages"][2], "mark", "stack").size(), 1U);
}

TEST(TaskPdfDocument, ASinglePageHasNoPageLabelAndTheTimeLineSaysWhen) {
  TaskBlock task = documentTask("Solo");
  const Json scheduled =
      testing::pdfLayoutOf(PdfExport::taskDocumentContent(task, {}, {}, kTaskExportedAt))["pages"][0];
  // The whole list is compared, so a PAGE 1 label would fail it. The footer stays even on a lone
  // sheet.
  EXPECT_EQ(dumpedTexts(scheduled),
            (Texts{"Solo", "Mar 3, 09:00 - 10:30  -  exported Mar 3, 2025", "Page 1 of 1"}));
  task.unscheduled = true;
  const Json unscheduled =
      testing::pdfLayoutOf(PdfExport::taskDocumentContent(task, {}, {}, kTaskExportedAt))["pages"][0];
  // A task without a time replaces the date and hours by this word, and the dash then has one
  // blank on each side instead of two.
  EXPECT_TRUE(testing::hasText(unscheduled, "Unscheduled - exported Mar 3, 2025"));
}

PageBlock tableBlock() {
  PageBlock table = pageBlock(PageBlockKind::table, "t");
  table.cells = {{"A"}, {"1"}};
  return table;
}

// The texts of the first page after the title and the time line, and the space between two of
// them (the top of `after` less the bottom of `before`).
struct PrintedPage {
  // Holds the body texts only, while page stays uncut: an index into the page's own texts is two
  // higher than one in here.
  Texts texts;
  Json page;
};

PrintedPage printedPage(const TaskBlock& task) {
  const Json page =
      testing::pdfLayoutOf(PdfExport::taskDocumentContent(task, {}, {}, kTaskExportedAt))["pages"][0];
  Texts texts = dumpedTexts(page);
  // Drops the title and the time line in front and the footer at the end. This relies on a task
  // with one page, as a page label would add another text, and on at least three texts being
  // there.
  texts.erase(texts.begin(), texts.begin() + 2);
  texts.pop_back();
  return {texts, page};
}

TEST(TaskPdfDocument, PlacementBlocksMoveTheDescriptionOrHideIt) {
  PageBlock notes = pageBlock(PageBlockKind::pageNotes, "n");
  PageBlock hiddenNotes = notes;
  hiddenNotes.hidden = true;
  PageBlock frame = pageBlock(PageBlockKind::frame, "f");
  // The divider gives the frame a visible child that prints no text, so the expected list shows
  // only what happened to the description.
  frame.children = {hiddenNotes, pageBlock(PageBlockKind::divider, "d")};
  struct Case {
    const char* name;
    QList<PageBlock> blocks;
    Texts texts;
  };
  // A visible notes block moves the description to its own place, here below the table. Hidden at
  // the top level it is ignored, and the description returns to its usual place first. Hidden
  // inside a frame it takes the description off the page altogether.
  const std::vector<Case> cases{
      {"after a table", {tableBlock(), notes}, {"A", "1", "Notes here"}},
      {"hidden at the top", {hiddenNotes, tableBlock()}, {"Notes here", "A", "1"}},
      {"hidden in a frame", {frame, tableBlock()}, {"A", "1"}},
  };
  for (const Case& c : cases) {
    TaskBlock task = documentTask("Placed");
    task.description = "Notes here";
    task.pageBlocksJson = layoutText(c.blocks);
    EXPECT_EQ(printedPage(task).texts, c.texts) << c.name;
  }
  TaskBlock hidden = documentTask("Placed");
  hidden.description = "Notes here";
  // No notes block is involved here: hiding the section is enough to drop the description.
  hidden.pageBlocksJson = layoutText({tableBlock()}, {PageSection::description});
  EXPECT_EQ(printedPage(hidden).texts, (Texts{"A", "1"}));
}

TEST(TaskPdfDocument, ANotesPlacementIsFollowedByTheBlockSpaceAlone) {
  TaskBlock task = documentTask("Placed");
  task.description = "Notes here";
  PageBlock notes = pageBlock(PageBlockKind::pageNotes, "n");
  PageBlock after = pageBlock(PageBlockKind::text, "x");
  after.body = "After";
  task.pageBlocksJson = layoutText({tableBlock(), notes, after});
  const Json page = printedPage(task).page;
  // The page's texts are the title, the time line, the cells A and 1, then the description at 4
  // and the block after it at 5. The two ASSERTs below guard this count.
  const Json description = testing::dumpedItems(page, "text")[4];
  const Json next = testing::dumpedItems(page, "text")[5];
  ASSERT_EQ(description["text"], "Notes here");
  ASSERT_EQ(next["text"], "After");
  // The gap runs from the bottom of the description to the top of the next text. Had the
  // description kept a space of its own as well, it would exceed 12.
  EXPECT_NEAR(next["y"].get<double>() -
                  (description["y"].get<double>() + description["height"].get<double>()),
              12, 0.001);
}

TEST(TaskPdfDocument, AHiddenBoardFrameLeavesTheBoardOut) {
  FivePageTask sample;
  BoardLayout board = BoardLayout::decode(sample.task.boardFrameJson).value();
  // Hiding the frame takes out the board figure and also the sheet of the board's artboard, though
  // the cards and connections are still passed in.
  board.frame.hidden = true;
  sample.task.boardFrameJson = board.encode();
  const PdfContent content =
      PdfExport::taskDocumentContent(sample.task, sample.connections, sample.items, kTaskExportedAt);
  // The flow and the canvas artboard page only.
  EXPECT_EQ(content.parts.size(), 2U);
  const Json pages = testing::pdfLayoutOf(content)["pages"];
  for (const Json& page : pages) EXPECT_FALSE(testing::hasText(page, "BOARD"));
}

TEST(TaskPdfDocument, TheGlyphCheckReadsHiddenTextsButNotCanvasOrBoard) {
  // Unassigned code points: no font has a glyph for them. The symbols print.
  TaskBlock task = documentTask("Plan ☃ \u0378");
  task.description = "notes ✓ \u0379";
  PageBlock hiddenBlock = pageBlock(PageBlockKind::table, "h");
  hiddenBlock.hidden = true;
  hiddenBlock.cells = {{"cell ★ ⚑ \u0380"}};
  task.pageBlocksJson = layoutText({hiddenBlock}, {PageSection::description});
  CanvasContent canvas;
  CanvasTextItem canvasText;
  canvasText.id = "t";
  canvasText.text = "canvas \u0381";
  canvas.texts = {canvasText};
  task.canvasStrokesJson = canvas.encode();
  BlockPage extra;
  extra.id = "p";
  extra.title = "title \u0382";
  extra.description = "extra ♥ \u0383";
  task.additionalPagesJson = encodeAdditionalPages({extra});
  EXPECT_EQ(PdfExport::undrawableInTask(task),
            (QStringList{"\u0378", "\u0379", "\u0380", "\u0383"}));
}

// The id is what the form field is named after, so it has to be unique within a task. The title
// contains it too, which lets a test find the question on the page.
PageBlock fillableQuestion(const QString& id, QuestionType type, const QString& answer) {
  PageBlock block = pageBlock(PageBlockKind::question, id);
  block.title = "Question " + id;
  block.question = type;
  block.body = answer;
  return block;
}

TEST(TaskPdfDocument, TheFillableModeTurnsQuestionsAndSignaturesIntoNamedFields) {
  PageBlock checks = fillableQuestion("q", QuestionType::checkboxes, "");
  checks.checks = {{"done", true}, {"open", false}};
  PageBlock choice = fillableQuestion("c", QuestionType::choice, "Tea");
  choice.links = {"Tea", "Coffee"};
  // The answer Tea differs from the option " Tea " by its blanks alone. Answers are matched
  // exactly, so this field must not start with Tea chosen.
  PageBlock loose = fillableQuestion("l", QuestionType::choice, "Tea");
  loose.links = {" Tea ", "Coffee"};
  TaskBlock task = documentTask("Form");
  task.pageBlocksJson = layoutText({pageBlock(PageBlockKind::signature, "id1"),
                                    pageBlock(PageBlockKind::signature, "id2"),
                                    pageBlock(PageBlockKind::signatureDrawn, "id3"), checks, choice,
                                    loose, fillableQuestion("y", QuestionType::yesNo, "no"),
                                    fillableQuestion("long", QuestionType::longText, "typed")});
  const QByteArray pdf = builtDocument(task, {}, {}, true);
  const Json json = testing::qpdfJson(pdf);
  std::map<std::string, Json> fields;
  // Filed under their full names: the block's id alone, the id with _date for the date beside a
  // signature, or the id with _c and the position, from 0, for a check box.
  for (const Json& field : json["acroform"]["fields"]) fields[field["fullname"]] = field;
  for (const char* name : {"id1", "id1_date", "id2", "id2_date"}) {
    ASSERT_TRUE(fields.count(name)) << name;
    EXPECT_EQ(fields[name]["fieldtype"], "/Tx") << name;
  }
  EXPECT_EQ(fields["id3"]["fieldtype"], "/Tx");
  // A drawn signature gets a single field and no date beside it.
  EXPECT_FALSE(fields.count("id3_date"));
  EXPECT_EQ(fields["q_c0"]["fieldtype"], "/Btn");
  // The name of a box's ticked state is free in PDF, so ticked is tested as anything other than
  // /Off.
  EXPECT_NE(fields["q_c0"]["value"], "/Off");
  EXPECT_EQ(fields["q_c1"]["value"], "/Off");
  EXPECT_EQ(fields["c"]["fieldtype"], "/Ch");
  EXPECT_EQ(fields["c"]["choices"], Json::array({"Tea", "Coffee"}));
  // qpdf puts u: before text strings in its JSON, so the value itself is Tea.
  EXPECT_EQ(fields["c"]["value"], "u:Tea");
  EXPECT_NE(fields["l"]["value"], "u:Tea");
  EXPECT_EQ(fields["y"]["choices"], Json::array({"Yes", "No"}));
  // The stored answer is lower case, but the field's value has to be one of its choices, so "no"
  // turns into No.
  EXPECT_EQ(fields["y"]["value"], "u:No");
  // 4096 is bit 13 of the field flags, which PDF defines as multi-line for text fields.
  EXPECT_NE(fields["long"]["fieldflags"].get<int>() & 4096, 0);
  EXPECT_EQ(fields["long"]["value"], "u:typed");
  const QString fonts = testing::runPdfTool("pdffonts", {"{pdf}"}, pdf).output;
  // pdffonts answers yes or no in its columns for embedded, subset and Unicode map. No yes at all
  // means that the form relies on fonts that aren't embedded.
  EXPECT_FALSE(fonts.contains(" yes ")) << fonts.toStdString();
}

TEST(TaskPdfDocument, TheFillableModeChangesOnlyQuestionsAndSignatures) {
  PageBlock text = pageBlock(PageBlockKind::text, "t");
  text.body = "Unchanged body";
  PageBlock chart = pageBlock(PageBlockKind::chart, "c");
  chart.bars = {{"a", 2}};
  TaskBlock task = documentTask("Form");
  task.pageBlocksJson = layoutText({text, chart, fillableQuestion("q", QuestionType::text, "")});
  // Lays the same task out in either mode; only the flag differs, so any difference between the
  // items comes from it.
  const auto dumped = [&](bool interactive) {
    return testing::pdfLayoutOf(PdfExport::taskDocumentContent(task, {}, {}, kTaskExportedAt,
                                                               interactive))["pages"][0]["items"];
  };
  const Json printed = dumped(false);
  const Json fillable = dumped(true);
  // The question comes last: everything up to its title, and the footer, stand the same.
  size_t same = 0;
  while (same < printed.size() && same < fillable.size() && printed[same] == fillable[same]) ++same;
  ASSERT_GT(same, 0U);
  // The last item in common is the question's title, so the modes part right after it, at the
  // ruled line or the field. If they never parted, this would be the footer and the check would
  // fail.
  EXPECT_EQ(printed[same - 1]["text"], "Question q");
  for (size_t index = 0; index < same; ++index) EXPECT_NE(printed[index]["kind"], "field");
  // The footer lies beyond the point where the lists part, so it is compared from the back.
  EXPECT_EQ(printed.back(), fillable.back());
  EXPECT_EQ(printed.back()["text"], "Page 1 of 1");
}

}  // namespace
}  // namespace nolvex
