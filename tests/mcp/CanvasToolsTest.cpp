/*
 * Runs the canvas tools, mostly through call() with JSON arguments, compares the reply sentence
 * and then reads the stored canvas or the undo state to see what was really written. Starting
 * canvases are put in place through the repository, so a test does not lean on one tool to check
 * another. Page 1 keeps its canvas in the task row itself and later pages keep theirs in the row's
 * additional pages; the fixture helpers bridge the two. For refused calls the stored text and the
 * undo count must come out unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QUuid>

#include "ToolFixture.h"
#include "mcp/tools/CanvasTools.h"
#include "mcp/tools/ToolNumberText.h"
#include "models/canvas/CanvasContent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

class CanvasToolsTest : public testing::ToolFixture {
 protected:
  // A readable file in the temporary folder.
  QString picture(const QString& name = QStringLiteral("sketch.png")) {
    const QString path = QDir(root()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // No image decoder would accept these bytes, yet the image tests below expect success, so the
    // tool must not depend on the file's content.
    file.write("not really a picture");
    return path;
  }

  // Decodes what is stored now, not a cached copy. Additional pages start at page 2, so page 2 is
  // index 0 and page 3 is index 1. The page must exist and its canvas must decode, because value()
  // is taken without a check.
  CanvasContent canvasOf(const QString& id, int page = 1) {
    const TaskBlock row = reread(id);
    if (page == 1) return CanvasContent::decode(row.canvasStrokesJson).value();
    return CanvasContent::decode(
               TaskBlockX::additionalPages(row).value()[page - 2].canvasStrokesJson)
        .value();
  }

  // Replaces the whole canvas of the page with the encoded content; nothing is merged with what
  // was there. A failed ASSERT_TRUE leaves only this helper, so the calling test carries on after
  // it.
  void draw(const QString& id, const CanvasContent& content, int page = 1) {
    ASSERT_TRUE(repository()->pages().setPageCanvasStrokes(id, page, content.encode()));
  }

  static CanvasTextItem noteAt(double x, double y, const QString& text = QStringLiteral("n")) {
    CanvasTextItem item;
    // The id is built from the coordinates, so notes at different spots get different ids. For
    // (10.5, -3.5) it is "note-10.5--3.5", where the second dash is the minus sign.
    item.id = QStringLiteral("note-%1-%2").arg(x).arg(y);
    item.position = QPointF(x, y);
    item.text = text;
    return item;
  }

  static CanvasImageItem imageAt(double x) {
    CanvasImageItem item;
    item.id = QStringLiteral("image-%1").arg(x);
    item.position = QPointF(x, 0);
    item.size = QSizeF(10, 10);
    item.path = QStringLiteral("/tmp/a.png");
    return item;
  }
};

TEST_F(CanvasToolsTest, WholeAndRealNumbersAreWrittenInFull) {
  // Halves round away from zero and a result of zero carries no minus sign. The last value is the
  // largest double below one half: adding 0.5 and cutting off the fraction would give 1, because
  // that sum rounds up to 1.0.
  const std::vector<std::pair<double, const char*>> wholes = {
      {2.5, "3"}, {-2.5, "-3"}, {-0.4, "0"}, {-0.0, "0"}, {0.49999999999999994, "0"},
  };
  for (const auto& [value, text] : wholes) EXPECT_EQ(ToolNumberText::whole(value), text) << value;
  // A coordinate far beyond every integer type is written with all its digits.
  const QString huge = ToolNumberText::whole(1e300);
  // 1e300 is a one followed by 300 zeros, hence 301 characters. The digits are those of the
  // nearest double, which is why they do not stay zero; the negative value below needs one more
  // character for its sign.
  EXPECT_EQ(huge.size(), 301);
  EXPECT_TRUE(huge.startsWith("1000000000000000052"));
  EXPECT_EQ(huge.toDouble(), 1e300);
  EXPECT_EQ(ToolNumberText::whole(-1.5e300).size(), 302);

  // Integral values keep a ".0" so that they still read as reals. Plain digits reach up to 1e20
  // and the exponent form takes over at 1e21; at the small end 0.00001 is still plain and 1.5e-7
  // is not.
  const std::vector<std::pair<double, const char*>> reals = {{3, "3.0"},
                                                             {2.5, "2.5"},
                                                             {0.1, "0.1"},
                                                             {-4, "-4.0"},
                                                             {1e15, "1000000000000000.0"},
                                                             {0.00001, "0.00001"},
                                                             {1e20, "100000000000000000000.0"},
                                                             {1e21, "1e+21"},
                                                             {1.5e-7, "1.5e-7"},
                                                             {0, "0.0"}};
  for (const auto& [value, text] : reals) EXPECT_EQ(ToolNumberText::real(value), text) << value;
}

TEST_F(CanvasToolsTest, GetCanvasReportsEmptyCanvasesAndRefusesPagesOutsideTheTask) {
  const TaskBlock task = this->task("Sketch");
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("get_canvas", {{"id", id}}).text, "Canvas on page 1 of \"Sketch\" is empty.");
  EXPECT_EQ(call("get_canvas", {{"id", id}, {"page", 2}}).text, "\"Sketch\" only has 1 page(s).");
  repository()->pages().addPage(task.id).value();
  // With two pages the valid numbers are 1 and 2, so these are the nearest ones on either side.
  // Page 0 must be refused rather than treated as the first page.
  for (int page : {0, 3}) {
    const Reply refused = call("get_canvas", {{"id", id}, {"page", page}});
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, "\"Sketch\" only has 2 page(s).") << page;
  }
  EXPECT_EQ(call("get_canvas", {{"id", id}, {"page", 2}}).text,
            "Canvas on page 2 of \"Sketch\" is empty.");
  EXPECT_EQ(call("get_canvas", {{"id", "nope"}}).text,
            "No task with id \"nope\". Use list_tasks or search_tasks to find one.");
}

TEST_F(CanvasToolsTest, GetCanvasListsNotesVerbatimAndCountsInkAndImages) {
  const TaskBlock task = this->task("Sketch");
  CanvasVideoItem video;
  video.id = QStringLiteral("v1");
  video.size = QSizeF(10, 10);
  video.path = QStringLiteral("/tmp/clip.mp4");
  // A canvas holding just a video is not reported as empty, though the reply has no line that
  // counts videos. The emptiness check therefore has to look at more than notes, strokes and
  // images.
  draw(task.id, CanvasContent{.videos = {video}});
  EXPECT_EQ(call("get_canvas", {{"id", task.id.toStdString()}}).text,
            "Canvas on page 1 of \"Sketch\":\nNo text notes.");

  CanvasStroke stroke;
  stroke.points = {QPointF(0, 0), QPointF(5, 5)};
  draw(task.id, CanvasContent{.strokes = {stroke},
                              .texts = {noteAt(10.5, -3.5, QStringLiteral(" Buy \"milk\" "))},
                              .images = {imageAt(1), imageAt(2)}});
  // Coordinates are rounded for the reply, 10.5 to 11 and -3.5 to -4, while the id keeps its own
  // text. The note's spaces and inner quotes come through without trimming or escaping.
  EXPECT_EQ(
      call("get_canvas", {{"id", task.id.toStdString()}}).text,
      "Canvas on page 1 of \"Sketch\":\nText notes:\n  [note-10.5--3.5] \" Buy \"milk\" \" at "
      "(11, -4)\n1 ink stroke.\n2 images.");
}

TEST_F(CanvasToolsTest, NotesAreNudgedClearOfOtherNotesOnly) {
  const TaskBlock task = this->task("Plan");
  const std::string id = task.id.toStdString();
  // Without x and y a note starts at (40, 40) and moves by 24 on both axes while another note is
  // too close. The second call finds the first note and lands on 64; the third passes both and
  // lands on 88.
  for (const char* spot : {"(40, 40)", "(64, 64)", "(88, 88)"}) {
    EXPECT_EQ(call("add_canvas_note", {{"id", id}, {"text", "  Idea  "}}).text,
              QStringLiteral("Added a note to the canvas on page 1 of \"Plan\" at %1.").arg(spot));
  }
  const CanvasContent three = canvasOf(task.id);
  ASSERT_EQ(three.texts.size(), 3);
  EXPECT_EQ(three.texts[0].text, "Idea");
  EXPECT_EQ(three.texts[2].color, 0xFF8B5CF6u);
  EXPECT_EQ(three.texts[2].fontSize, 15);
  EXPECT_EQ(QUuid::fromString(three.texts[1].id).version(), QUuid::Random);

  const TaskBlock other = this->task("Beside");
  // The note at (110, 100) is 10 units from the requested (100, 100), so that request moves once
  // to (124, 124). The note at (200, 218) and the image at (300, 0) set up the two cases that must
  // not move.
  draw(other.id,
       CanvasContent{
           .strokes = {}, .texts = {noteAt(110, 100), noteAt(200, 218)}, .images = {imageAt(300)}});
  EXPECT_EQ(call("add_canvas_note",
                 {{"id", other.id.toStdString()}, {"text", "x"}, {"x", 100}, {"y", 100}})
                .text,
            "Added a note to the canvas on page 1 of \"Beside\" at (124, 124).");
  // Exactly 18 units away is clear; images do not push.
  EXPECT_EQ(call("add_canvas_note",
                 {{"id", other.id.toStdString()}, {"text", "y"}, {"x", 200}, {"y", 200}})
                .text,
            "Added a note to the canvas on page 1 of \"Beside\" at (200, 200).");
  EXPECT_EQ(
      call("add_canvas_note", {{"id", other.id.toStdString()}, {"text", "z"}, {"x", 300}, {"y", 0}})
          .text,
      "Added a note to the canvas on page 1 of \"Beside\" at (300, 0).");
  const CanvasContent kept = canvasOf(other.id);
  // Two notes were drawn and three were added through the tool.
  EXPECT_EQ(kept.texts.size(), 5);
  EXPECT_EQ(kept.images.size(), 1) << "the rest of the canvas is written back with the note";
}

TEST_F(CanvasToolsTest, TheSpotStopsAfterTwentyMoves) {
  CanvasContent crowded;
  // Notes fill 26 spots along the diagonal, more than the search will try. It gives up after 20
  // moves of 24, at 480, and returns that spot although a note already sits there, so a crowded
  // canvas cannot keep it searching on.
  for (int i = 0; i <= 25; ++i) crowded.texts << noteAt(24.0 * i, 24.0 * i);
  EXPECT_EQ(CanvasTools::_freeCanvasSpot(crowded, QPointF(0, 0)), QPointF(480, 480));
}

TEST_F(CanvasToolsTest, RefusedCallsWriteNothing) {
  const TaskBlock task = this->task("Draw");
  const std::string id = task.id.toStdString();
  draw(task.id, CanvasContent{.texts = {noteAt(1, 1)}});
  // Both baselines are taken after draw(), so the comparison at the end covers the refused calls
  // alone.
  const std::optional<QString> before = reread(task.id).canvasStrokesJson;
  const int steps = undo().undoCount();
  const QString folder = root();
  // A named pipe exists but is not a regular file, and opening one to read can block until a
  // writer appears. A bare existence check would let it through.
  ASSERT_EQ(mkfifo(QDir(folder).filePath("pipe").toLocal8Bit().constData(), 0600), 0);
  const std::vector<std::pair<Json, const char*>> refused = {
      {{{"text", "a"}, {"x", 5}}, "Pass both x and y, or neither."},
      {{{"text", "a"}, {"y", 5}}, "Pass both x and y, or neither."},
      {{{"text", "  "}}, "\"text\" is required and must be a non-empty string"},
  };
  // Bound by value, since the id is added to each set of arguments while the table itself is
  // const.
  for (auto [args, sentence] : refused) {
    args["id"] = id;
    EXPECT_EQ(call("add_canvas_note", args).text, sentence) << args.dump();
  }
  // The cases also pin the order of the checks: "Pen" comes without points and is still answered
  // with the tool sentence. A pen takes two points or more and a line exactly two. The colours -1
  // and 4294967296 lie one step outside the 32-bit range.
  const std::vector<std::pair<Json, std::string>> shapes = {
      {{{"tool", "pen"}, {"points", {{{"x", 1}, {"y", 1}}}}},
       "\"points\" needs at least two points for a pen stroke."},
      {{{"tool", "line"},
        {"points", {{{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 2}}, {{"x", 3}, {"y", 3}}}}},
       "\"points\" needs exactly two points (start corner, end corner) for a line shape."},
      {{{"tool", "circle"}, {"points", {{{"x", 1}, {"y", 1}}}}},
       "\"tool\" must be one of: pen, line, arrow, rect, ellipse"},
      {{{"tool", "Pen"}}, "\"tool\" must be one of: pen, line, arrow, rect, ellipse"},
      {{{"tool", "pen"}, {"points", {{{"x", "1"}, {"y", 1}}, {{"x", 2}, {"y", 2}}}}},
       "points[0] must be an object with numeric \"x\" and \"y\""},
      {{{"tool", "pen"}, {"points", {{{"x", 1}, {"y", 1}}, 7}}},
       "points[1] must be an object with numeric \"x\" and \"y\""},
      {{{"tool", "pen"}, {"points", Json::array()}},
       "\"points\" is required and must be a non-empty array of {x, y}"},
      {{{"tool", "rect"}, {"points", {{{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 2}}}}, {"color", -1}},
       "\"color\" must be an ARGB colour from 0 to 4294967295"},
      {{{"tool", "rect"},
        {"points", {{{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 2}}}},
        {"color", 4294967296}},
       "\"color\" must be an ARGB colour from 0 to 4294967295"},
  };
  for (auto [args, sentence] : shapes) {
    args["id"] = id;
    const Reply reply = call("add_canvas_shape", args);
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.text.toStdString(), sentence) << args.dump();
  }
  // A path that is absent, a folder and a pipe all get the same sentence.
  for (const QString& path :
       {QDir(folder).filePath("missing.png"), folder, QDir(folder).filePath("pipe")}) {
    EXPECT_EQ(call("add_canvas_image", {{"id", id}, {"path", toUtf8(path)}}).text,
              QStringLiteral("No file at \"%1\".").arg(path));
  }
  EXPECT_EQ(reread(task.id).canvasStrokesJson, before);
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(CanvasToolsTest, ShapesKeepTheirPointsAndDefaults) {
  const TaskBlock task = this->task("Draw");
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("add_canvas_shape", {{"id", id},
                                      {"tool", " line "},
                                      {"points", {{{"x", 1}, {"y", 2}}, {{"x", 30.5}, {"y", 40}}}}})
                .text,
            "Drew a line on the canvas on page 1 of \"Draw\".");
  EXPECT_EQ(call("add_canvas_shape",
                 {{"id", id},
                  {"tool", "pen"},
                  {"points", {{{"x", 0}, {"y", 0}}, {{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 0}}}},
                  {"color", 4278190080},
                  {"width", 6}})
                .text,
            "Drew a pen on the canvas on page 1 of \"Draw\".");
  const CanvasContent canvas = canvasOf(task.id);
  ASSERT_EQ(canvas.strokes.size(), 2);
  EXPECT_EQ(canvas.strokes[0].tool, CanvasTool::line);
  // This is 0xFF8B5CF6 in decimal, the same default colour that a new note gets.
  EXPECT_EQ(canvas.strokes[0].color, 4287323382u);
  EXPECT_EQ(canvas.strokes[0].width, 2.4);
  EXPECT_FALSE(canvas.strokes[0].filled);
  // The stored points keep their order and their fractions; rounding belongs to the reply text.
  EXPECT_EQ(canvas.strokes[0].points, QList<QPointF>({QPointF(1, 2), QPointF(30.5, 40)}));
  EXPECT_EQ(canvas.strokes[1].color, 0xFF000000u);
  EXPECT_EQ(canvas.strokes[1].width, 6);
  EXPECT_EQ(undo().state().undoLabel, "Edit canvas");
}

TEST_F(CanvasToolsTest, ImagesReferToTheirFileAndLaterPagesUndoAsPageEdits) {
  const TaskBlock task = this->task("Board");
  const std::string id = task.id.toStdString();
  const QString path = picture();
  // The spaces around the path are trimmed before the file is looked up, and the stored path below
  // is the trimmed one. It still names the original file, so no copy is made.
  EXPECT_EQ(call("add_canvas_image", {{"id", id}, {"path", toUtf8("  " + path + " ")}}).text,
            "Added an image to the canvas on page 1 of \"Board\" at (40, 40).");
  EXPECT_EQ(
      call("add_canvas_image", {{"id", id}, {"path", toUtf8(path)}, {"x", -0.4}, {"y", 2.5}}).text,
      "Added an image to the canvas on page 1 of \"Board\" at (0, 3).");
  const CanvasContent canvas = canvasOf(task.id);
  ASSERT_EQ(canvas.images.size(), 2);
  EXPECT_EQ(canvas.images[0].path, path);
  // The default size, used when width and height are left out.
  EXPECT_EQ(canvas.images[0].size, QSizeF(160, 120));

  EXPECT_EQ(call("add_canvas_note", {{"id", id}, {"text", "far"}, {"x", 1e300}, {"y", 0}}).text,
            "Added a note to the canvas on page 1 of \"Board\" at (" +
                ToolNumberText::whole(1e300) + ", 0).");

  repository()->pages().addPage(task.id).value();
  // The height is given as a string and is still read as 70, unlike the coordinates of shape
  // points, where "1" is refused.
  EXPECT_EQ(call("add_canvas_image",
                 {{"id", id}, {"page", 2}, {"path", toUtf8(path)}, {"width", 50}, {"height", "70"}})
                .text,
            "Added an image to the canvas on page 2 of \"Board\" at (40, 40).");
  // An edit to a later page is labelled as a page edit, whereas the same kind of change on page 1
  // is labelled "Edit canvas".
  EXPECT_EQ(undo().state().undoLabel, "Edit page");
  EXPECT_EQ(canvasOf(task.id, 2).images.at(0).size, QSizeF(50, 70));
  EXPECT_EQ(canvasOf(task.id).images.size(), 2);
}

TEST_F(CanvasToolsTest, AnUnreadableCanvasIsAnInternalErrorAndStaysAsItWas) {
  const TaskBlock task = this->task("Broken");
  ASSERT_TRUE(repository()->pages().setPageCanvasStrokes(task.id, 1, QStringLiteral("{not json")));
  const Reply reply = call("add_canvas_note", {{"id", task.id.toStdString()}, {"text", "x"}});
  EXPECT_TRUE(reply.internalError) << reply.text.toStdString();
  // Compared as raw text because it cannot be decoded. Treating the unreadable canvas as an empty
  // one would have replaced it with a canvas holding just the new note.
  EXPECT_EQ(reread(task.id).canvasStrokesJson, QStringLiteral("{not json"));
}

}  // namespace
}  // namespace nolvex
