/*
 * Builds one fixed sample task whose stored JSON fields and companion lists exercise the task
 * document. Two gradient pictures are written to disk first, because blocks, canvas and board
 * cards refer to them by path. The block list is then encoded into the task's first page, a canvas
 * is stored for that page, and a copy of the canvas with an artboard goes into a second page.
 * Board cards and connections travel beside the task in their own vectors, while the board's
 * artboard is encoded into the task itself.
 */
#include "TaskPdfSamples.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "models/board/BoardLayout.h"
#include "models/canvas/CanvasContent.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"

namespace nolvex::samples {
namespace {

// Paints a diagonal gradient over the whole image, which matters because a new QImage starts with
// undefined pixels. The painter is ended before saving so that drawing is finished when the file
// is written. The folder has to exist, since QImage::save creates no directories.
QString samplePicturePath(const QString& folder, const QString& name, QColor from, QColor to) {
  QImage image(640, 420, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 640, 420);
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(image.rect(), gradient);
  painter.end();
  const QString path = QDir(folder).filePath(name);
  image.save(path, "PNG");
  return path;
}

// The id is the name of the kind, so two blocks of one kind start out with the same id. Callers
// that use a kind again set an id of their own afterwards, as the questions below do.
PageBlock sampleBlock(PageBlockKind kind, const QString& title = {}, const QString& body = {}) {
  PageBlock block;
  block.id = PageBlockKindX::name(kind);
  block.kind = kind;
  block.title = title;
  block.body = body;
  return block;
}

QList<PageBlock> everyKindOfBlock(const QString& picture, const QString& second) {
  // One series feeds the bar, line and pie charts and the stats block, so their output can be
  // compared. The values sum to 17.5, which makes Thu, at 7, 40 percent of the total.
  const QList<PageBlockBar> bars{{"Mon", 3}, {"Tue", 5.5}, {"Wed", 2}, {"Thu", 7}};
  QList<PageBlock> blocks;
  blocks << sampleBlock(PageBlockKind::tableOfContents);
  blocks << sampleBlock(PageBlockKind::heading, "Trip to the coast",
                        "A **bold** plan with _room_ for `changes` and ~~no~~ worries.");
  blocks << sampleBlock(PageBlockKind::subtitle, "Everything on one page");
  blocks << sampleBlock(PageBlockKind::text, {},
                        "Plain body text that wraps across the width of the page when it runs long "
                        "enough to need a second line.");
  PageBlock checklist = sampleBlock(PageBlockKind::checklist);
  checklist.checks = {{"Book the train", true}, {"Pack the bags", false}};
  blocks << checklist;
  PageBlock links = sampleBlock(PageBlockKind::links);
  links.links = {"https://example.org/route", "https://example.org/hotel"};
  blocks << links;
  blocks << sampleBlock(PageBlockKind::code, "packing.sh", "mkdir -p bags\ncp list.txt bags/");
  PageBlock table = sampleBlock(PageBlockKind::table);
  // The first row holds the column titles. Below it the Cost entries add up to 42.50 + 180 =
  // 222.50, while Note has only words, so a totals row meets both sorts of column.
  table.cells = {
      {"Item", "Cost", "Note"}, {"Train", "42.50", "return"}, {"Hotel", "180", "two nights"}};
  table.totals = true;
  blocks << table;
  PageBlock chart = sampleBlock(PageBlockKind::chart, "Hours a day");
  chart.bars = bars;
  blocks << chart;
  PageBlock line = sampleBlock(PageBlockKind::chartLine, "Steps");
  line.bars = bars;
  blocks << line;
  PageBlock pie = sampleBlock(PageBlockKind::chartPie, "Budget");
  pie.bars = bars;
  blocks << pie;
  PageBlock progress = sampleBlock(PageBlockKind::progress, "Progress");
  // One value lies below 100 and one above it, so the page shows how both are drawn.
  progress.bars = {{"Packing", 60}, {"Reading", 140}};
  blocks << progress;
  PageBlock stats = sampleBlock(PageBlockKind::stats, "Numbers");
  stats.bars = bars;
  blocks << stats;
  blocks << sampleBlock(PageBlockKind::callout, {}, "Remember the sun cream.");
  blocks << sampleBlock(PageBlockKind::quote, "A traveller", "The journey is the reward.");
  blocks << sampleBlock(PageBlockKind::divider);
  // The body of a question carries its answer. Here it repeats one of the options in links, and
  // the two must stay spelled alike for the answer to match an option.
  PageBlock choice = sampleBlock(PageBlockKind::question, "Window or aisle?", "Window");
  choice.id = "window";
  choice.question = QuestionType::choice;
  choice.links = {"Window", "Aisle"};
  blocks << choice;
  PageBlock yesNo = sampleBlock(PageBlockKind::question, "Bring the dog?", "no");
  yesNo.id = "dog";
  yesNo.question = QuestionType::yesNo;
  blocks << yesNo;
  PageBlock longText = sampleBlock(PageBlockKind::question, "Anything else?");
  longText.id = "anything";
  longText.question = QuestionType::longText;
  blocks << longText;
  // This question keeps its answers in the done flags of checks, so its body stays empty.
  PageBlock picks = sampleBlock(PageBlockKind::question, "Snacks");
  picks.id = "snacks";
  picks.question = QuestionType::checkboxes;
  picks.checks = {{"Apples", true}, {"Crisps", false}};
  blocks << picks;
  PageBlock spacer = sampleBlock(PageBlockKind::spacer);
  spacer.space = 20;
  blocks << spacer;
  PageBlock image = sampleBlock(PageBlockKind::image, "The beach");
  image.image.path = picture;
  image.image.height = 160;
  blocks << image;
  PageBlock bullets = sampleBlock(PageBlockKind::bullets);
  bullets.links = {"Towels", "Books"};
  blocks << bullets;
  PageBlock numbered = sampleBlock(PageBlockKind::numbered);
  // The blank entry in the middle shows how a numbered list treats an item without text.
  numbered.links = {"Leave", "", "Arrive"};
  blocks << numbered;
  PageBlock frame = sampleBlock(PageBlockKind::frame);
  frame.frame.direction = FrameDirection::row;
  frame.frame.padding = 8;
  frame.frame.fill = 0xFFF3E5F5;
  frame.frame.border = 0xFFB39DDB;
  frame.frame.radius = 6;
  frame.children = {sampleBlock(PageBlockKind::text, {}, "Left column"),
                    sampleBlock(PageBlockKind::text, {}, "Middle column"),
                    sampleBlock(PageBlockKind::text, {}, "Right column")};
  // The three children are of one kind and would share an id, so the second and third are renamed
  // by position. Reordering the children means moving these ids too.
  frame.children[1].id = "middle";
  frame.children[2].id = "right";
  blocks << frame;
  PageBlock toggle = sampleBlock(PageBlockKind::toggle, "More details");
  toggle.children = {sampleBlock(PageBlockKind::text, {}, "Folded text inside the toggle.")};
  toggle.children[0].id = "folded";
  blocks << toggle;
  PageBlock button = sampleBlock(PageBlockKind::button, "Open the map");
  button.links = {"https://example.org/map"};
  blocks << button;
  PageBlock gallery = sampleBlock(PageBlockKind::gallery);
  // Three entries from two files: the first picture is used twice.
  gallery.links = {picture, second, picture};
  gallery.image.height = 90;
  blocks << gallery;
  PageBlock file = sampleBlock(PageBlockKind::file, "Plan");
  // A Windows path here and a Unix path in the voice clip below cover both separators when a file
  // name is taken from a path. Nothing is written at either place.
  file.links = {"C:\\docs\\plan.pdf"};
  blocks << file;
  PageBlock voice = sampleBlock(PageBlockKind::voiceClip);
  voice.links = {"/tmp/memo.m4a"};
  blocks << voice;
  blocks << sampleBlock(PageBlockKind::equation, "Area", "A = \\pi r^2");
  PageBlock embed = sampleBlock(PageBlockKind::embed, "Route video");
  embed.links = {"https://example.org/video"};
  blocks << embed;
  blocks << sampleBlock(PageBlockKind::profile, "Sam Doe", "Organiser of the **trip**.");
  PageBlock countdown = sampleBlock(PageBlockKind::countdown, "Departure");
  // The countdown's target is an ISO date and time in links. It falls 4 days, 22 hours and 30
  // minutes after the sample task starts on Mar 3 at 09:00.
  countdown.links = {"2025-03-08T07:30:00.000"};
  blocks << countdown;
  // These three blocks carry no content of their own. The notes, checklist and canvas they stand
  // for are set on the task in sampleTaskDocument.
  blocks << sampleBlock(PageBlockKind::pageNotes);
  blocks << sampleBlock(PageBlockKind::pageChecklist);
  blocks << sampleBlock(PageBlockKind::pageCanvas);
  blocks << sampleBlock(PageBlockKind::signature, "Traveller");
  PageBlock drawn = sampleBlock(PageBlockKind::signatureDrawn, "Organiser");
  // The signature is stored as stroke JSON in the body: five points within 90 by 30 units, and a
  // colour in decimal, where 4278190080 is 0xFF000000, opaque black.
  drawn.body =
      "[{\"pts\":[[0,20],[20,0],[40,30],[60,5],[90,25]],\"c\":4278190080,\"w\":2,\"t\":\"pen\"}]";
  blocks << drawn;
  return blocks;
}

CanvasStroke sampleStroke(std::initializer_list<QPointF> points, quint32 color, double width) {
  CanvasStroke stroke;
  stroke.points = points;
  stroke.color = color;
  stroke.width = width;
  return stroke;
}

// Spreads the rectangle over the item's separate position and size fields. Without a tint the
// colour stays unset, which differs from storing a colour of zero.
BoardItem sampleCard(const QString& id, const QString& kind, QRectF rect, const QString& content,
                     const QString& label = {}, std::optional<qint64> tint = std::nullopt) {
  BoardItem item;
  item.id = id;
  item.kind = kind;
  item.content = content;
  item.label = label;
  item.x = rect.x();
  item.y = rect.y();
  item.width = rect.width();
  item.height = rect.height();
  item.colorValue = tint;
  return item;
}

}  // namespace

SampleTaskDocument sampleTaskDocument(const QString& pictureFolder) {
  const QString picture =
      samplePicturePath(pictureFolder, "beach.png", QColor(255, 183, 77), QColor(3, 155, 229));
  const QString second =
      samplePicturePath(pictureFolder, "forest.png", QColor(129, 199, 132), QColor(46, 125, 50));
  SampleTaskDocument sample;
  TaskBlock& task = sample.task;
  task.id = "sample-task";
  task.title = "Weekend “trip” — planning";
  task.description = "Notes of the first page, placed by its block.";
  task.checklistJson =
      "[{\"id\":\"c1\",\"text\":\"Charge the camera\",\"done\":true},"
      "{\"id\":\"c2\",\"text\":\"Print tickets\",\"done\":false}]";
  task.start = QDateTime(QDate(2025, 3, 3), QTime(9, 0));
  task.end = QDateTime(QDate(2025, 3, 3), QTime(10, 30));
  task.state = "upcoming";
  task.tagsJson = "[]";
  PageLayout first;
  first.blocks = everyKindOfBlock(picture, second);
  task.pageBlocksJson = first.encode();
  CanvasContent canvas;
  canvas.strokes = {sampleStroke({{0, 80}, {60, 20}, {140, 90}, {220, 30}}, 0xFF8B5CF6, 3),
                    sampleStroke({{20, 120}, {240, 120}}, 0xFFE53935, 2)};
  CanvasTextItem note;
  note.id = "t";
  note.position = QPointF(30, 130);
  note.text = "Meeting point";
  canvas.texts = {note};
  CanvasImageItem photo;
  photo.id = "i";
  photo.position = QPointF(260, 0);
  photo.size = QSizeF(120, 80);
  photo.path = picture;
  canvas.images = {photo};
  task.canvasStrokesJson = canvas.encode();

  // The copy is taken once strokes, text and photo are in place, so both pages show the same
  // drawing. The artboard is added to the copy alone, and the first page's canvas keeps none.
  CanvasContent sketch = canvas;
  Artboard sheet;
  sheet.id = "sheet";
  sheet.position = QPointF(-40, -40);
  sketch.artboards = {sheet};
  BlockPage extra;
  extra.id = "p2";
  extra.description = "The second page has a canvas with an artboard.";
  extra.canvasStrokesJson = sketch.encode();
  task.additionalPagesJson = encodeAdditionalPages({extra});

  // The section spans x from -20 to 500 and y from -40 to 260. Cards n, k and m lie inside it, i
  // reaches 10 units below its bottom edge, and l and c stand to its right.
  sample.items = {
      sampleCard("s", "section", {-20, -40, 520, 300}, "", "Day one"),
      sampleCard("n", "note", {0, 0, 200, 110}, "Pick up the keys at the desk"),
      sampleCard("k", "task", {260, 20, 200, 90}, "", ""),
      sampleCard("i", "image", {40, 150, 180, 120}, picture),
      sampleCard("m", "image", {260, 150, 180, 80}, "/missing/photo.jpg"),
      sampleCard("l", "link", {600, 40, 220, 72}, "https://example.org/ferry", {}, 0xFFFFE082),
      sampleCard("c", "comment", {620, 200, 160, 84}, "Bring cash"),
  };
  sample.connections = {};
  // The pairs name item ids from the list above, so renaming a card means changing them here. The
  // first pair gives the connection id "nk"; converting from to QString is what makes the + join
  // text, as two plain char pointers cannot be added.
  for (const auto& [from, to] : {std::pair{"n", "k"}, std::pair{"k", "l"}, std::pair{"i", "c"}}) {
    BoardConnection connection;
    connection.id = QString(from) + to;
    connection.fromItemId = from;
    connection.toItemId = to;
    sample.connections.push_back(connection);
  }
  BoardLayout board;
  Artboard boardSheet;
  boardSheet.id = "board-sheet";
  boardSheet.position = QPointF(100, -100);
  boardSheet.landscape = true;
  board.artboards = {boardSheet};
  task.boardFrameJson = board.encode();
  return sample;
}

}  // namespace nolvex::samples
