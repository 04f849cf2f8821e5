/*
 * Checks how canvases, artboards and board cards turn into PDF pages, reading positions, sizes and
 * texts from layout dumps instead of finished files. A figure or card goes through taskFlowLayout,
 * which sets it between the task document's margins, while an artboard is a fixed page that
 * fixedPageDump lays out without a flow. Both ways end in the JSON of the first page, which the
 * tests filter by item kind and tag. Each drawing call gets a PdfPictureCache made on the spot, so
 * no pictures carry over between tests.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PdfTestSupport.h"
#include "TaskPdfTestSupport.h"
#include "models/canvas/CanvasContent.h"
#include "models/page/ContentFrame.h"
#include "state/export/taskpdf/TaskPdfParts.h"

namespace nolvex {
namespace {

using testing::boardConnection;
using testing::boardItem;
using testing::dumpedItems;
using testing::dumpedTexts;
using testing::taggedItems;
using Texts = std::vector<std::string>;

// The text doubles as the id, so items on one canvas need different texts to have different ids.
CanvasTextItem canvasText(QPointF position, const QString& text, double size = 16) {
  CanvasTextItem item;
  item.id = text;
  item.position = position;
  item.text = text;
  item.fontSize = size;
  return item;
}

CanvasStroke canvasStroke(std::initializer_list<QPointF> points, double width = 2) {
  CanvasStroke stroke;
  stroke.points = points;
  stroke.width = width;
  return stroke;
}

Json figurePage(const CanvasContent& canvas) {
  PdfPictureCache pictures;
  return testing::taskFlowLayout(TaskPdf::canvasFigure(canvas, pictures))["pages"][0];
}

// Takes the page by value so that it can be moved into the content as its only part.
Json fixedPageDump(PdfFixedPage page) {
  PdfContent content;
  content.parts.push_back(std::move(page));
  return testing::pdfLayoutOf(content)["pages"][0];
}

// A video has a size but counts as nothing to print: there are no bounds and no elements, rather
// than an empty frame.
TEST(TaskPdfFigures, ACanvasOfOnlyClipsHasNoFigure) {
  CanvasContent canvas;
  CanvasVideoItem video;
  video.id = "v";
  video.size = QSizeF(200, 100);
  canvas.videos = {video};
  EXPECT_FALSE(TaskPdf::canvasBounds(canvas));
  PdfPictureCache pictures;
  EXPECT_TRUE(TaskPdf::canvasFigure(canvas, pictures).empty());
}

TEST(TaskPdfFigures, OneTextGivesBoundsAroundItsLineAndAFigureAtFullSize) {
  CanvasContent canvas;
  canvas.texts = {canvasText({0, 0}, "Hello")};
  // The text starts at 0,0 and the bounds at -10,-10, so there is a border of 10 before it. From
  // -10 to 150 is 160 wide and from -10 to 42 is 52 high, the very size of the stack below, so the
  // figure is not scaled. The text then lands 10 right of the left margin of 44.
  EXPECT_EQ(TaskPdf::canvasBounds(canvas), QRectF(QPointF(-10, -10), QPointF(150, 42)));
  const std::vector<Json> stacks = taggedItems(figurePage(canvas), "mark", "stack");
  ASSERT_EQ(stacks.size(), 1U);
  EXPECT_DOUBLE_EQ(stacks[0]["width"].get<double>(), 160);
  EXPECT_DOUBLE_EQ(stacks[0]["height"].get<double>(), 52);
  const Json text = dumpedItems(figurePage(canvas), "text").at(0);
  EXPECT_DOUBLE_EQ(text["x"].get<double>(), 44 + 10);
}

TEST(TaskPdfFigures, WideCropsPrintSmallerButNeverBeyondTheContent) {
  struct Case {
    double cropWidth;
    double figureWidth;
    double inkWidth;
  };
  // A crop of 4600 prints at a tenth, 460. At 18400 a tenth would be 1840, so the width stops at
  // the content's 507.28, which is 595.28 less two margins of 44. The stroke of 2 would shrink to
  // 0.2 or less in both, yet prints at 0.4; at full size it keeps its 2.
  const std::vector<Case> cases{{4600, 460, 0.4}, {18400, 507.28, 0.4}, {460, 460, 2}};
  for (const Case& c : cases) {
    CanvasContent canvas;
    canvas.frame.crop = CropRect{0, 0, c.cropWidth, 40};
    canvas.strokes = {canvasStroke({{10, 10}, {100, 20}})};
    const Json page = figurePage(canvas);
    const std::vector<Json> stacks = taggedItems(page, "mark", "stack");
    ASSERT_EQ(stacks.size(), 1U) << c.cropWidth;
    EXPECT_NEAR(stacks[0]["width"].get<double>(), c.figureWidth, 0.001) << c.cropWidth;
    std::vector<Json> ink;
    for (const Json& shape : dumpedItems(page, "shape")) {
      if (shape.contains("stroke")) ink.push_back(shape);
    }
    ASSERT_EQ(ink.size(), 1U);
    EXPECT_DOUBLE_EQ(ink[0]["stroke"]["width"].get<double>(), c.inkWidth) << c.cropWidth;
  }
}

// The canvas travels in its encoded form, so artboard tests also depend on encode giving something
// the export can read back.
TaskBlock taskWithCanvas(const CanvasContent& canvas) {
  TaskBlock task = testing::documentTask();
  task.canvasStrokesJson = canvas.encode();
  return task;
}

TEST(TaskPdfFigures, AnArtboardPageHoldsWhatLiesInsideItAndTheMark) {
  QTemporaryDir folder;
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString picture = testing::writePicture(folder, "p.png", image);
  Artboard board;
  board.id = "a";
  board.position = QPointF(100, 100);
  board.landscape = true;
  CanvasContent canvas;
  canvas.artboards = {board};
  // The id comes from the x position, so two pictures need different x values.
  const auto placed = [&](QPointF at) {
    CanvasImageItem item;
    item.id = QString::number(at.x());
    item.position = at;
    item.size = QSizeF(50, 50);
    item.path = picture;
    return item;
  };
  // Inside, and touching the left edge from outside.
  canvas.images = {placed({200, 200}), placed({50, 200})};
  // The landscape board starts at x 100 and is 841.89 wide, so a text at 941.89 begins exactly on
  // its right edge and is left out. The picture at x 50 is 50 wide and ends exactly on the left
  // edge, which does not count as inside either.
  canvas.texts = {canvasText({100 + 841.89, 300}, "on the edge"), canvasText({150, 150}, "inside")};
  const TaskBlock task = taskWithCanvas(canvas);
  ASSERT_EQ(TaskPdf::artboardsFor(task, 1).size(), 1U);
  PdfPictureCache pictures;
  const Json page = fixedPageDump(TaskPdf::artboardPage(task, board, 1, pictures));
  EXPECT_DOUBLE_EQ(page["width"].get<double>(), 841.89);
  EXPECT_DOUBLE_EQ(page["height"].get<double>(), 595.28);
  EXPECT_EQ(taggedItems(page, "mark", "picture").size(), 1U);
  EXPECT_EQ(dumpedTexts(page), (Texts{"inside", "Nolvex"}));
  // The mark is the last text drawn, which is why back() finds it. Its lower edge lies 14 above
  // the bottom of the page.
  const Json mark = dumpedItems(page, "text").back();
  EXPECT_EQ(mark["face"], "Helvetica-Bold");
  EXPECT_DOUBLE_EQ(mark["opacity"].get<double>(), 0.3);
  EXPECT_DOUBLE_EQ(mark["x"].get<double>(), 18);
  EXPECT_NEAR(mark["y"].get<double>() + mark["height"].get<double>(), 595.28 - 14, 0.001);

  // Hiding the canvas frame removes its artboard pages too, although the artboard is still in the
  // canvas.
  canvas.frame.hidden = true;
  EXPECT_TRUE(TaskPdf::artboardsFor(taskWithCanvas(canvas), 1).isEmpty());
}

TEST(TaskPdfFigures, ArtboardPagesDrawOnlyConnectionsThatStartOrEndOnThem) {
  Artboard board;
  board.id = "a";
  // Only "in" lies on the board. Its connection to "out" must be drawn, while the one from "far"
  // at x -500 to "away" at x 1000 passes right across the board and must not be, since neither end
  // is on it.
  const std::vector<BoardItem> items{boardItem("in", "note", {100, 100, 100, 60}, "inside"),
                                     boardItem("out", "note", {1000, 100, 100, 60}, "right"),
                                     boardItem("far", "note", {-500, 400, 100, 60}, "left"),
                                     boardItem("away", "note", {1000, 400, 100, 60}, "also right")};
  const std::vector<BoardConnection> connections{boardConnection("in", "out"),
                                                 boardConnection("far", "away")};
  PdfPictureCache pictures;
  const Json page = fixedPageDump(TaskPdf::boardArtboardPage(board, items, connections, pictures));
  std::vector<Json> lines;
  for (const Json& shape : dumpedItems(page, "shape")) {
    // The grey picks the connection lines out from other stroked shapes on the page.
    if (shape.contains("stroke") && shape["stroke"]["color"] == Json::array({158, 158, 158})) {
      lines.push_back(shape);
    }
  }
  ASSERT_EQ(lines.size(), 1U);
  // The dump keeps the line's full extent beyond the page's right edge; the clip, as wide as the
  // page, cuts it off.
  EXPECT_GT(lines[0]["x"].get<double>() + lines[0]["width"].get<double>(), 595.28);
  EXPECT_EQ(dumpedItems(page, "clip").front()["width"], 595.28);
  EXPECT_EQ(dumpedTexts(page), (Texts{"inside", "Nolvex"}));
}

TEST(TaskPdfFigures, CardsCarryTheirKindAndText) {
  QTemporaryDir folder;
  BoardItem tinted = boardItem("t", "note", {0, 0, 200, 100}, "tinted note");
  tinted.colorValue = 0xFF336699;
  struct Case {
    BoardItem item;
    Texts texts;
  };
  // A note prints its text without a kind label, and a task or section without content falls back
  // to its kind's name. The picture file does not exist, so its card shows the file name, taken
  // after the backslash as well as after a slash.
  const std::vector<Case> cases{
      {boardItem("a", "task", {0, 0, 200, 100}), {"TASK", "Task"}},
      {boardItem("b", "note", {0, 0, 200, 100}, "just a note"), {"just a note"}},
      {boardItem("c", "image", {0, 0, 200, 100}, folder.filePath("gone\\pic.png")),
       {"IMAGE", "pic.png"}},
      {boardItem("d", "section", {0, 0, 200, 100}), {"SECTION", "Section"}},
      {tinted, {"tinted note"}},
  };
  for (const Case& c : cases) {
    PdfPictureCache pictures;
    const Json page =
        testing::taskFlowLayout({TaskPdf::boardCard(c.item, 1, pictures)})["pages"][0];
    EXPECT_EQ(dumpedTexts(page), c.texts) << c.item.id.toStdString();
  }
  PdfPictureCache pictures;
  const Json page = testing::taskFlowLayout({TaskPdf::boardCard(tinted, 1, pictures)})["pages"][0];
  const std::vector<Json> fill = taggedItems(page, "shape", "fill");
  ASSERT_EQ(fill.size(), 1U);
  // The fill is the lower three bytes of 0xFF336699; the top byte is not part of it, and the
  // opacity is 0.85.
  EXPECT_EQ(fill[0]["fill"], Json::array({0x33, 0x66, 0x99}));
  EXPECT_DOUBLE_EQ(fill[0]["fillOpacity"].get<double>(), 0.85);
}

}  // namespace
}  // namespace nolvex
