/*
 * Builds fixed input for the PDF export: timeline tasks and a document that uses the layout
 * elements side by side. The dates are set in March 2025 and do not depend on the system clock, so
 * runs can be compared. The tasks cover awkward titles, states and time spans, and the long list
 * repeats them over three weeks to fill more pages. The gallery collects its elements in one list,
 * moves that list into a flowing part and adds a separate fixed page after it.
 */
#include "PdfSamples.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "models/export/PdfExport.h"
#include "utils/export/pdf/layout/PdfImageData.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"

namespace nolvex::samples {
namespace {

TaskBlock sampleTask(const QString& title, const QDateTime& start, const QDateTime& end,
                     const QString& state = QStringLiteral("upcoming"),
                     std::optional<qint64> rating = std::nullopt) {
  TaskBlock task;
  // The title doubles as the id, so two tasks in one list need different titles or a suffix added
  // afterwards.
  task.id = title;
  task.title = title;
  task.start = start;
  task.end = end;
  task.state = state;
  task.rating = rating;
  return task;
}

// A local time in March 2025; day 3 is a Monday.
QDateTime sampleAt(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

PdfTextStyle sampleStyle(double size, PdfFace face = PdfFace::helvetica, PdfRgb color = kPdfBlack) {
  return PdfTextStyle{face, size, color};
}

std::shared_ptr<const PdfImageData> sampleGradientPicture(bool translucent) {
  QImage image(160, 90, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Fades from left to right by integer division: column 0 has alpha 255, column 80 has 128
      // and the last, 159, has 2. The opaque picture uses a format without alpha, so both kinds of
      // image data get tried.
      const int alpha = translucent ? 255 - x * 255 / image.width() : 255;
      image.setPixelColor(x, y, QColor(40 + x, 90 + y, 200, alpha));
    }
  }
  return PdfImageData::fromImage(image);
}

PdfElement sampleLineChart() {
  // No width is given, only a height of 120; the drawing function works from the width and height
  // passed to it, so the chart fits whatever space it gets.
  return PdfDrawing{std::nullopt, 120, [](PdfVectorPainter& painter, double width, double height) {
                      painter.setStrokeColor(PdfRgb{224, 224, 224});
                      painter.setLineWidth(0.5);
                      // The three guide lines are gathered into one path and stroked together,
                      // before the colour and line width change for the curve.
                      for (const double y : {8.0, height / 2, height - 8}) {
                        painter.moveTo(8, y);
                        painter.lineTo(width - 8, y);
                      }
                      painter.stroke();
                      painter.setStrokeColor(PdfRgb{139, 92, 246});
                      painter.setLineWidth(1.4);
                      const double values[] = {3, 7, 4, 9, 6, 11};
                      for (int i = 0; i < 6; ++i) {
                        // Six points make five gaps inside a margin of 8 on each side. With a
                        // width of 516 the gaps are 100, so x runs 8, 108 and on to 508.
                        const double x = 8 + i * (width - 16) / 5;
                        // Scaled by 11, the largest value, so the highest point just reaches the
                        // margin: at a height of 120 the value 11 gives 112 and 3 gives about
                        // 36.4. The circles below repeat both formulas and must change with them.
                        const double y = 8 + values[i] / 11 * (height - 16);
                        // The first point starts the path; a line to it would have no starting
                        // point.
                        i == 0 ? painter.moveTo(x, y) : painter.lineTo(x, y);
                      }
                      painter.stroke();
                      painter.setFillColor(PdfRgb{139, 92, 246});
                      for (int i = 0; i < 6; ++i) {
                        painter.addCircle(8 + i * (width - 16) / 5,
                                          8 + values[i] / 11 * (height - 16), 2);
                      }
                      painter.fill();
                    }};
}

}  // namespace

// The very moment the first sample task starts.
QDateTime samplePdfNow() {
  return sampleAt(3, 9);
}

// Ten tasks: six live ones with a time, one deleted and three unscheduled. Between them they bring
// curly quotes, an ellipsis, an emoji, a title long enough to wrap, one of spaces only, and
// ratings that include 0 as distinct from none.
std::vector<TaskBlock> sampleTimelineTasks() {
  std::vector<TaskBlock> tasks;
  tasks.push_back(sampleTask(QStringLiteral("Write the “quarterly” report — draft…"),
                             sampleAt(3, 9), sampleAt(3, 10, 30), QStringLiteral("completed"), 3));
  tasks.push_back(sampleTask(QStringLiteral("Team stand-up"), sampleAt(3, 11), sampleAt(3, 11, 15),
                             QStringLiteral("missed")));
  tasks.push_back(sampleTask(
      QStringLiteral("Plan the move: pack the kitchen, book the van, tell the bank, forward the "
                     "mail, cancel the gym and hand the keys back to the landlord on Friday"),
      sampleAt(3, 14), sampleAt(3, 16), QStringLiteral("active"), 0));
  // Runs from midnight to midnight over two whole days, so it covers the case of a task that
  // belongs to more than one day.
  tasks.push_back(
      sampleTask(QStringLiteral("Conference 🎤 in Lyon"), sampleAt(4, 0), sampleAt(6, 0)));
  tasks.push_back(sampleTask(QStringLiteral("Dentist"), sampleAt(4, 8, 30), sampleAt(4, 9),
                             QStringLiteral("cancelled")));
  tasks.push_back(sampleTask(QStringLiteral("   "), sampleAt(4, 18), sampleAt(4, 19),
                             QStringLiteral("partial"), 5));
  TaskBlock deleted = sampleTask(QStringLiteral("Deleted task"), sampleAt(4, 12), sampleAt(4, 13));
  deleted.deleted = true;
  tasks.push_back(deleted);
  for (const QString& title :
       {QStringLiteral("Call the plumber"), QStringLiteral("Read “Der Zauberberg”, chapter 3"),
        QStringLiteral("Renew passport ★")}) {
    // Unscheduled tasks still carry a start and an end; the flag is what sets them apart.
    TaskBlock task = sampleTask(title, sampleAt(3, 0), sampleAt(3, 0, 30));
    task.unscheduled = true;
    tasks.push_back(task);
  }
  return tasks;
}

std::vector<TaskBlock> sampleLongTimelineTasks() {
  std::vector<TaskBlock> tasks;
  for (int week = 0; week < 3; ++week) {
    for (int day = 0; day < 7; ++day) {
      for (TaskBlock task : sampleTimelineTasks()) {
        // Tray tasks have no day to repeat on, so only the first copy keeps them. The other seven
        // are copied 21 times, which gives 7 × 21 + 3 = 150 tasks.
        if (task.unscheduled && (week > 0 || day > 0)) continue;
        // Week and day keep the ids different between copies, for example "Dentist-1-4".
        task.id += QStringLiteral("-%1-%2").arg(week).arg(day);
        // The shift grows by one day a copy, up to 20. As the samples span several dates,
        // neighbouring copies overlap: the first copy's tasks on the 4th share that day with the
        // second copy's tasks from the 3rd.
        task.start = task.start.addDays(week * 7 + day);
        task.end = task.end.addDays(week * 7 + day);
        tasks.push_back(task);
      }
    }
  }
  return tasks;
}

PdfContent sampleElementGallery() {
  PdfElements elements;
  elements.push_back(
      PdfParagraph::of(QStringLiteral("Element gallery"), sampleStyle(20, PdfFace::helveticaBold)));
  elements.push_back(PdfSpace{8});
  PdfParagraph mixed;
  // Each span has its own style, and the spaces between words are part of the texts, so dropping a
  // plain span would run words together. The last span is long enough to wrap.
  mixed.spans = {
      {QStringLiteral("Body text with "), sampleStyle(11)},
      {QStringLiteral("bold"), sampleStyle(11, PdfFace::helveticaBold)},
      {QStringLiteral(", "), sampleStyle(11)},
      {QStringLiteral("italic"), sampleStyle(11, PdfFace::helveticaOblique)},
      {QStringLiteral(", "), sampleStyle(11)},
      {QStringLiteral("both"), sampleStyle(11, PdfFace::helveticaBoldOblique)},
      {QStringLiteral(", "), sampleStyle(11)},
      {QStringLiteral("code()"), sampleStyle(11, PdfFace::courier, PdfRgb{66, 66, 66})},
      {QStringLiteral(" and "), sampleStyle(11)},
      {QStringLiteral("struck"), PdfTextStyle{PdfFace::helvetica, 11, kPdfBlack, true}},
      {QStringLiteral(" text, wrapping over several lines with two points of extra space between "
                      "them. Latin-1 letters such as àéîõüß ÆØÅ ¿¡ £ © draw as they are."),
       sampleStyle(11)}};
  mixed.lineSpacing = 2;
  elements.push_back(mixed);
  elements.push_back(PdfSpace{12});
  elements.push_back(PdfHeading{PdfParagraph::of(QStringLiteral("A heading with a rule"),
                                                 sampleStyle(12, PdfFace::helveticaBold)),
                                QStringLiteral("A heading with a rule"), 0, PdfStroke{0.2}});
  elements.push_back(PdfSpace{10});

  PdfTable table;
  table.cellPadding = PdfInsets{5, 4, 5, 4};
  table.outerLines = PdfStroke{0.5, PdfRgb{189, 189, 189}};
  // Copies the outer lines, so it must come after they are set.
  table.innerLines = table.outerLines;
  // Three columns, matching the three cells in each row below.
  table.columns = {PdfExtent::natural(), PdfExtent::natural(), PdfExtent::natural()};
  const auto cell = [](const QString& text, bool bold) {
    return PdfElements{PdfParagraph::of(
        text, sampleStyle(9.5, bold ? PdfFace::helveticaBold : PdfFace::helvetica))};
  };
  table.rows.push_back(
      {{cell("Item", true), cell("Notes", true), cell("Cost", true)}, PdfRgb{238, 238, 238}});
  table.rows.push_back({{cell("Paint", false),
                         cell("Two coats of the light grey for the hall and the landing", false),
                         cell("84.50", false)}});
  // An empty note beside filled cells shows how a row copes with a cell that has no text.
  table.rows.push_back({{cell("Brushes", false), cell("", false), cell("12", false)}});
  table.rows.push_back(
      {{cell("Total", true), cell("", true), cell("96.50", true)}, PdfRgb{238, 238, 238}});
  elements.push_back(table);
  elements.push_back(PdfSpace{12});

  for (const QString& text :
       {QStringLiteral("[x] A bullet item"),
        QStringLiteral("[ ] A bullet item long enough to wrap onto a second line, where the text "
                       "lines up under the first line and not under the dot")}) {
    elements.push_back(PdfBullet{{PdfParagraph::of(text, sampleStyle(10.5))}});
  }
  elements.push_back(PdfSpace{6});

  PdfBox code;
  // The line break and the two leading spaces belong to the text, so the box shows whether both
  // survive the layout.
  code.children = {PdfParagraph::of(QStringLiteral("for (int i = 0; i < 3; ++i)\n  print(i);"),
                                    sampleStyle(9, PdfFace::courier))};
  code.padding = PdfInsets::all(9);
  code.fill = PdfRgb{245, 245, 245};
  elements.push_back(code);
  elements.push_back(PdfSpace{12});

  PdfBox callout;
  callout.children = {
      PdfParagraph::of(QStringLiteral("A callout with a left border."), sampleStyle(10.5))};
  callout.padding = PdfInsets::all(9);
  callout.fill = PdfRgb{245, 245, 245};
  callout.leftBorder = PdfStroke{2.5, PdfRgb{84, 110, 122}};
  elements.push_back(callout);
  elements.push_back(PdfSpace{12});

  PdfBox button;
  button.children = {PdfParagraph::of(
      QStringLiteral("Button"), sampleStyle(10.5, PdfFace::helveticaBold, PdfRgb{49, 27, 146}))};
  button.padding = PdfInsets{14, 8, 14, 8};
  button.fill = PdfRgb{209, 196, 233};
  button.cornerRadius = 6;
  PdfBox framed;
  framed.children = {PdfParagraph::of(QStringLiteral("Framed, translucent"), sampleStyle(10))};
  framed.padding = PdfInsets::all(8);
  framed.fill = PdfRgb{139, 92, 246};
  // The fill and the border share one colour, so the lighter fill can be told from the
  // full-strength border.
  framed.fillOpacity = 0.3;
  framed.border = PdfStroke{1, PdfRgb{139, 92, 246}};
  framed.cornerRadius = 8;
  // One row mixes the three kinds of width: a button at its natural size, a framed box that flexes
  // and a text fixed at 42.
  elements.push_back(
      PdfRow{{{button, PdfExtent::natural()},
              {framed, PdfExtent::flex()},
              {PdfParagraph::of(QStringLiteral("right"), sampleStyle(9)), PdfExtent::fixed(42)}},
             12,
             PdfAlign::center});
  elements.push_back(PdfSpace{12});
  elements.push_back(sampleLineChart());
  elements.push_back(PdfSpace{12});

  PdfWrap tiles;
  tiles.spacing = 8;
  tiles.runSpacing = 8;
  // Seven tiles do not fit on one line: five take 5 × 100 + 4 × 8 = 532 points, more than an A4
  // page's 595 less the margins, while four take 424. Odd tiles are translucent, so both kinds
  // appear next to each other.
  for (int i = 0; i < 7; ++i) {
    tiles.tiles.push_back(PdfPicture{sampleGradientPicture(i % 2 == 1), 100, 60});
  }
  elements.push_back(tiles);
  elements.push_back(PdfSpace{12});

  PdfFormField text;
  // PDF forms identify a field by its name, so the three fields here need different ones.
  text.name = QStringLiteral("answer");
  text.height = 22;
  text.padding = PdfInsets{6, 4, 6, 4};
  text.border = PdfStroke{1, PdfRgb{189, 189, 189}};
  text.cornerRadius = 3;
  text.value = QStringLiteral("A typed answer");
  elements.push_back(text);
  elements.push_back(PdfSpace{8});
  PdfFormField check;
  check.kind = PdfFormField::Kind::checkBox;
  check.name = QStringLiteral("answer_c0");
  check.width = 13;
  check.height = 13;
  check.padding = PdfInsets::all(1);
  check.border = PdfStroke{2, PdfRgb{117, 117, 117}};
  check.checked = true;
  PdfFormField choice;
  choice.kind = PdfFormField::Kind::comboBox;
  choice.name = QStringLiteral("choice");
  choice.width = 200;
  choice.border = PdfStroke{1, PdfRgb{189, 189, 189}};
  choice.cornerRadius = 3;
  choice.options = {QStringLiteral("Yes"), QStringLiteral("No")};
  // One of the options listed above, so the box opens with a listed choice selected.
  choice.value = QStringLiteral("No");
  elements.push_back(
      PdfRow{{{check, PdfExtent::natural()},
              {PdfParagraph::of(QStringLiteral("Ticked"), sampleStyle(10.5)), PdfExtent::natural()},
              {choice, PdfExtent::natural()}},
             6,
             PdfAlign::center});

  PdfFlow flow;
  flow.margins = PdfInsets{44, 46, 44, 52};
  flow.footer = &PdfExport::footerFor;
  // Hands the whole list over, so any new element has to be added before this line.
  flow.elements = std::move(elements);
  PdfFixedPage artboard;
  // Width and height are swapped to turn the A4 page to landscape.
  artboard.width = kPdfA4Height;
  artboard.height = kPdfA4Width;
  artboard.children.push_back(
      {60, 60, std::nullopt,
       PdfParagraph::of(QStringLiteral("A landscape page of its own, with no footer"),
                        sampleStyle(16))});
  // Because the page is turned, kPdfA4Width is its height: y comes to about 595 - 14 - 9 = 572,
  // which is 23 short of that height.
  artboard.children.push_back(
      {18, kPdfA4Width - 14 - 9, std::nullopt,
       PdfParagraph::of(QStringLiteral("Nolvex"),
                        sampleStyle(7.5, PdfFace::helveticaBold, PdfRgb{107, 92, 184}))});
  PdfContent content;
  // Room for both parts up front, so adding the page does not move the flow again. The flow comes
  // first and the landscape page follows it.
  content.parts.reserve(2);
  content.parts.emplace_back(std::move(flow));
  content.parts.emplace_back(std::move(artboard));
  return content;
}

}  // namespace nolvex::samples
