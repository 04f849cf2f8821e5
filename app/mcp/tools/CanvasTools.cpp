/*
 * Builds four tools an agent can call: one reports a page's canvas as text, the other three each
 * append one item to it. A handler settles the task first, then the page, then its remaining
 * arguments, and reads the stored canvas after that, so a refused argument throws before anything
 * is written. The adding handlers copy one list out of the canvas, append to it and store the
 * whole canvas again under the same task and page. Nothing is remembered between calls; the
 * handlers share just the repository pointer that each captures by value.
 */
#include "mcp/tools/CanvasTools.h"

#include <QLineF>
#include <QUuid>
#include <algorithm>
#include <array>
#include <limits>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolNumberText.h"
#include "mcp/tools/ToolSchema.h"
#include "models/canvas/CanvasContent.h"
#include "models/task/TaskBlockX.h"
#include "state/attachments/AttachmentStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex::CanvasTools {

using ToolSchema::property;

namespace {

// Measured in a straight line between a note's position and the candidate spot; the extent of the
// note's text plays no part.
constexpr double kCanvasNoteClearance = 18;
// Applied to both axes, so one move covers about 33.9 units. That is less than twice the
// clearance, so a single note lying midway between two neighbouring spots blocks both of them.
constexpr double kCanvasSpotStep = 24;
constexpr int kCanvasSpotMoves = 20;
constexpr double kCanvasImageWidth = 160;
constexpr double kCanvasImageHeight = 120;
// The values "tool" may take. The schema in addCanvasShape spells out the same five names by hand,
// so a tool added here has to be added there too, or agents are not told about it.
constexpr std::array<CanvasTool, 5> kCanvasTools = {
    CanvasTool::pen, CanvasTool::line, CanvasTool::arrow, CanvasTool::rect, CanvasTool::ellipse};

// The page text is shared by the three adding tools; the x and y texts serve the note and the
// image, which are the two that take a single position.
const char* const kCanvasPageDescription = "Which page's canvas (1-based). Defaults to 1.";
const char* const kCanvasXDescription =
    "Horizontal position in canvas units. Omit both x and y to drop it near the top-left, nudged "
    "clear of any note already there.";
const char* const kCanvasYDescription = "Vertical position in canvas units.";

QString newCanvasItemId() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The stored canvas text of the page: the task's own for page 1, the extra page's for later ones.
std::optional<QString> canvasJsonFor(const TaskBlock& task, int page) {
  // Page 1 lives on the task itself, so the list of additional pages starts at page 2: page 3 is
  // index 1, hence the "page - 2" below.
  if (page <= 1) return task.canvasStrokesJson;
  const QList<BlockPage> pages = valueOrThrow(TaskBlockX::additionalPages(task));
  // With one extra page the list has size 1, so page 3 gives 1 >= 1 and yields no text instead of
  // reading beyond the list.
  if (page - 2 >= pages.size()) return std::nullopt;
  return pages.at(page - 2).canvasStrokesJson;
}

// A canvas text that cannot be read is a storage fault, answered as an internal error; the tool
// then writes nothing, so the drawing is never overwritten.
CanvasContent readCanvas(const TaskBlock& task, int page) {
  return valueOrThrow(CanvasContent::decode(canvasJsonFor(task, page)));
}

// Replaces the page's stored canvas with the given content as a whole, so callers must build that
// content from what they have just read; anything left out of it would be lost. A failed write
// throws, which keeps the caller from answering with its success sentence.
void saveCanvas(TaskRepository& repository, const TaskBlock& task, int page,
                const CanvasContent& content) {
  okOrThrow(repository.pages().setPageCanvasStrokes(task.id, page, content.encode()));
}

QString pagePhrase(int page, const TaskBlock& task) {
  // Both values go into one arg call, which fills the placeholders in a single pass. With two
  // chained calls, a "%2" or similar inside a value already inserted could be taken for a
  // placeholder.
  return QStringLiteral("on page %1 of \"%2\"").arg(QString::number(page), task.title);
}

QString atPoint(QPointF point) {
  return QStringLiteral("at (%1, %2)")
      .arg(ToolNumberText::whole(point.x()), ToolNumberText::whole(point.y()));
}

QString countLine(qsizetype count, const char* noun) {
  // A count of 1 gives "1 image." and 3 gives "3 images.", so the noun passed in must form its
  // plural with a plain "s".
  return QStringLiteral("%1 %2%3.").arg(count).arg(QLatin1String(noun)).arg(count == 1 ? "" : "s");
}

// "color" as a 32-bit ARGB value; anything outside 0 … 2^32 − 1 is refused before narrowing.
quint32 canvasColor(const Json& args) {
  const auto color = optionalInt(args, "color");
  if (!color) return CanvasStroke::kDefaultColor;
  // The comparison has to happen in the wide type: a fully opaque colour is above 2147483647, the
  // largest signed 32-bit value, and a cast done first would wrap an out-of-range number into some
  // other valid colour.
  if (*color < 0 || *color > std::numeric_limits<quint32>::max()) {
    throw RpcInvalidParams(QStringLiteral("\"color\" must be an ARGB colour from 0 to 4294967295"));
  }
  // The schema's example, 4287323382, is 0xFF8B5CF6: alpha 255, red 139, green 92, blue 246.
  return static_cast<quint32>(*color);
}

}  // namespace

// Tests the start itself before moving. With a note exactly at a start of (100, 100) the distance
// is 0, so the spot becomes (124, 124), about 33.9 away from that note, and is returned if no
// other note is near.
QPointF _freeCanvasSpot(const CanvasContent& canvas, QPointF start) {
  QPointF spot = start;
  for (int move = 0; move < kCanvasSpotMoves; ++move) {
    const bool taken = std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const auto& item) {
      // The comparison is strict, so a note exactly 18 units away leaves the spot free.
      return QLineF(item.position, spot).length() < kCanvasNoteClearance;
    });
    if (!taken) return spot;
    spot += QPointF(kCanvasSpotStep, kCanvasSpotStep);
  }
  // Reached when all twenty tested spots were taken. The result is then (480, 480) away from the
  // start and is used without a test of its own, which bounds the search on a crowded canvas.
  return spot;
}

// Checks the form of the points but not how many there are beyond one, because the right number
// depends on the tool; addCanvasShape judges that once it knows both.
QList<QPointF> _requiredPoints(const Json& args) {
  const auto found = args.find("points");
  if (found == args.end() || !found->is_array() || found->empty()) {
    throw RpcInvalidParams(
        QStringLiteral("\"points\" is required and must be a non-empty array of {x, y}"));
  }
  QList<QPointF> points;
  for (size_t i = 0; i < found->size(); ++i) {
    const Json& point = (*found)[i];
    // The order of the tests matters: a key is looked up only once the entry is known to be an
    // object, and read with [] only once it is known to exist, since [] on a constant JSON object
    // requires the key to be there.
    const bool numeric = point.is_object() && point.contains("x") && point.contains("y") &&
                         point["x"].is_number() && point["y"].is_number();
    if (!numeric) {
      // The first bad entry refuses the whole list, so no partial path is drawn. The index counts
      // from 0: a fault in the second point is reported as points[1].
      throw RpcInvalidParams(
          QStringLiteral("points[%1] must be an object with numeric \"x\" and \"y\"").arg(i));
    }
    points << QPointF(point["x"].get<double>(), point["y"].get<double>());
  }
  return points;
}

CanvasTool _requiredCanvasTool(const Json& args) {
  return TaskTools::oneOf(kCanvasTools, CanvasToolX::name, requiredString(args, "tool"), "tool");
}

// Notes are listed in full with their ids and positions, while strokes and images are only
// counted, and a count of zero is left out of the reply.
McpTool getCanvas(Repository repository) {
  return McpTool{
      QStringLiteral("get_canvas"),
      QStringLiteral("Read a task's canvas — its freehand sketch surface — without a screenshot. "
                     "Reports every text note verbatim with its position, plus how much ink and "
                     "how many pictures are on it. Call this before add_canvas_note to see what "
                     "is already there."),
      ToolSchema::object(
          {{"id", property("string", "The task id.")},
           {"page", property("integer",
                             "Which page's canvas (1-based) — a task can have more than one page, "
                             "each with its own canvas. Defaults to 1. See list_pages for how "
                             "many exist.")}},
          {"id"}),
      McpToolAccess::reads, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args);
        const CanvasContent canvas = readCanvas(task, page);
        if (!canvas.hasContent())
          return QStringLiteral("Canvas %1 is empty.").arg(pagePhrase(page, task));
        QString text = QStringLiteral("Canvas %1:\n").arg(pagePhrase(page, task));
        if (canvas.texts.isEmpty()) {
          // Said outright, because an agent calls this tool to learn which notes exist; missing
          // strokes or images are passed over in silence.
          text += QStringLiteral("No text notes.\n");
        } else {
          text += QStringLiteral("Text notes:\n");
          for (const CanvasTextItem& note : canvas.texts) {
            text += QStringLiteral("  [%1] \"%2\" %3\n")
                        .arg(note.id, note.text, atPoint(note.position));
          }
        }
        if (!canvas.strokes.isEmpty())
          text += countLine(canvas.strokes.size(), "ink stroke") + '\n';
        if (!canvas.images.isEmpty()) text += countLine(canvas.images.size(), "image") + '\n';
        while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
        // Each part above ends in a newline, and the loop has just removed the last one. A note's
        // own trailing spaces survive, since its line ends with the position and not with the
        // text.
        return text;
      }};
}

McpTool addCanvasNote(Repository repository) {
  return McpTool{
      QStringLiteral("add_canvas_note"),
      QStringLiteral("Add a text note to a task's canvas — the same 'type anywhere' tool the "
                     "canvas editor has. Existing ink, notes and pictures are kept; this only adds "
                     "one more note. Call get_canvas first if placement relative to what is "
                     "already there matters."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"page", property("integer", kCanvasPageDescription)},
                          {"text", property("string", "What the note says.")},
                          {"x", property("number", kCanvasXDescription)},
                          {"y", property("number", kCanvasYDescription)}},
                         {"id", "text"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args);
        const QString text = requiredString(args, "text");
        const QPointF start = TaskTools::startPoint(args);
        // Read and write in one go, with no wait between them: a note added meanwhile by another
        // call is part of what is read here and kept.
        const CanvasContent canvas = readCanvas(task, page);
        // The id is made here and is the one get_canvas later shows in brackets before the text.
        CanvasTextItem note;
        note.id = newCanvasItemId();
        note.position = _freeCanvasSpot(canvas, start);
        note.text = text;
        // The canvas just read is constant, so the list is copied before the note is appended. The
        // copyWith below names this list alone; strokes and images come from the canvas as read.
        QList<CanvasTextItem> texts = canvas.texts;
        texts << note;
        saveCanvas(*repository, task, page, canvas.copyWith({.texts = texts}));
        // Reports the position finally chosen, which may differ from the x and y asked for when a
        // note was in the way.
        return QStringLiteral("Added a note to the canvas %1 %2.")
            .arg(pagePhrase(page, task), atPoint(note.position));
      }};
}

McpTool addCanvasShape(Repository repository) {
  // The schema of a single point with both coordinates required. It is built ahead of the tool
  // because it is moved into the "points" array further down, and so can be used just once.
  Json point = ToolSchema::object(
      {{"x", ToolSchema::ofType("number")}, {"y", ToolSchema::ofType("number")}}, {"x", "y"});
  return McpTool{
      QStringLiteral("add_canvas_shape"),
      QStringLiteral("Draw on a task's canvas with any of its drawing tools — freehand ink, a "
                     "straight line, an arrow, a box, or an ellipse — the same as picking a tool "
                     "in the canvas editor. Existing content is kept; this only adds one more "
                     "mark."),
      ToolSchema::object(
          {{"id", property("string", "The task id.")},
           {"page", property("integer", kCanvasPageDescription)},
           {"tool", property("string", {"pen", "line", "arrow", "rect", "ellipse"},
                             "pen: freehand, following every point given, in order. "
                             "line/arrow/rect/ellipse: a shape stretched between exactly two "
                             "points, a start corner and an end corner.")},
           {"points", ToolSchema::array(std::move(point),
                                        "The path, in canvas units. Two or more points for pen; "
                                        "exactly two (start corner, end corner) for a shape.")},
           {"color", property("integer",
                              "ARGB colour as one integer, e.g. 4287323382 for the canvas's "
                              "default purple. Omit for that default.")},
           {"width", property("number", "Stroke width in logical pixels. Omit for the default.")}},
          {"id", "tool", "points"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args);
        const CanvasTool tool = _requiredCanvasTool(args);
        const QList<QPointF> points = _requiredPoints(args);
        const QString toolName = CanvasToolX::name(tool);
        // An empty list has already been refused by _requiredPoints, so for the pen this catches a
        // single point.
        if (tool == CanvasTool::pen && points.size() < 2) {
          throw RpcInvalidParams(
              QStringLiteral("\"points\" needs at least two points for a pen stroke."));
        }
        // A shape is defined by its two corners alone, so a third point has no meaning: three
        // points are accepted for the pen and refused for a rect.
        if (tool != CanvasTool::pen && points.size() != 2) {
          throw RpcInvalidParams(QStringLiteral("\"points\" needs exactly two points (start "
                                                "corner, end corner) for a %1 shape.")
                                     .arg(toolName));
        }
        CanvasStroke stroke;
        // The points are kept exactly as given and do not go through _freeCanvasSpot, so a mark
        // can be drawn around or across a note on purpose.
        stroke.points = points;
        stroke.color = canvasColor(args);
        stroke.width = optionalDouble(args, "width").value_or(CanvasStroke::kDefaultWidth);
        stroke.tool = tool;
        const CanvasContent canvas = readCanvas(task, page);
        QList<CanvasStroke> strokes = canvas.strokes;
        // Appended last, after the strokes already there, whose order is unchanged.
        strokes << stroke;
        saveCanvas(*repository, task, page, canvas.copyWith({.strokes = strokes}));
        return QStringLiteral("Drew a %1 on the canvas %2.").arg(toolName, pagePhrase(page, task));
      }};
}

McpTool addCanvasImage(Repository repository) {
  return McpTool{
      QStringLiteral("add_canvas_image"),
      QStringLiteral("Embed a picture on a task's canvas — the same 'add images anywhere' tool "
                     "the canvas editor has. Give an absolute path to a file this machine can "
                     "read."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"page", property("integer", kCanvasPageDescription)},
                          {"path", property("string", "Absolute path to the image file on disk.")},
                          {"x", property("number", kCanvasXDescription)},
                          {"y", property("number", kCanvasYDescription)},
                          {"width", property("number", "Display width. Defaults to 160.")},
                          {"height", property("number", "Display height. Defaults to 120.")}},
                         {"id", "path"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const int page = TaskTools::requirePage(task, args);
        const QString path = requiredString(args, "path");
        // Checked before the canvas is read, so a mistyped path is refused and leaves no image
        // item pointing at nothing.
        if (!AttachmentStore::exists(path))
          throw RpcInvalidParams(QStringLiteral("No file at \"%1\".").arg(path));
        const QPointF start = TaskTools::startPoint(args);
        // Width and height fall back separately and the picture's own proportions are not
        // consulted: a width of 320 given alone produces 320 by 120.
        const double width = optionalDouble(args, "width").value_or(kCanvasImageWidth);
        const double height = optionalDouble(args, "height").value_or(kCanvasImageHeight);
        const CanvasContent canvas = readCanvas(task, page);
        CanvasImageItem image;
        image.id = newCanvasItemId();
        // Only text notes push the image aside. Two images added without x and y, with no note
        // near the start, therefore get the same position.
        image.position = _freeCanvasSpot(canvas, start);
        image.size = QSizeF(width, height);
        // The item stores the path as given, not the picture's data, so showing it later depends
        // on the file staying in place.
        image.path = path;
        QList<CanvasImageItem> images = canvas.images;
        images << image;
        saveCanvas(*repository, task, page, canvas.copyWith({.images = images}));
        return QStringLiteral("Added an image to the canvas %1 %2.")
            .arg(pagePhrase(page, task), atPoint(image.position));
      }};
}

}  // namespace nolvex::CanvasTools
