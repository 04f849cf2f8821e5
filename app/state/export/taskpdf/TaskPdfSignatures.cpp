// The signature blocks of the task document and the form fields of its fillable mode.
#include <algorithm>
#include <cmath>

#include "models/canvas/CanvasStroke.h"
#include "models/export/PdfExport.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/export/pdf/layout/PdfVectorPainter.h"

namespace nolvex {
namespace {

using Look = TaskPdfLook;

// Builds the elements of signature blocks and the form fields of questions. Both signature layouts
// get their line from one function, which returns a drawn rule or, in interactive mode, a text
// field. A drawn signature is decoded from the JSON in the block's body and its strokes are scaled
// to fit when the drawing is painted. Questions are sorted by type into check boxes, a choice list
// or a text box. Field names derive from the block's id, so they stay distinct only while the ids
// do. A blank signature title falls back to "Signature".
QString signatureCaption(const PageBlock& block) {
  return block.title.trimmed().isEmpty() ? QStringLiteral("Signature") : block.title;
}

// Puts the caption under the given elements. The list is taken by value so that it can be extended
// and then moved into the column.
PdfElement signatureColumn(PdfElements above, const QString& caption) {
  above.push_back(PdfSpace{3});
  above.push_back(TaskPdf::text(caption, 8.5, Look::kSecondaryText));
  return PdfColumn{std::move(above)};
}

// Lists the options in one line of small text: Yes and No print as "Choose: Yes / No".
PdfElement questionHint(const QStringList& options) {
  return TaskPdf::text(QStringLiteral("Choose: ") + options.join(QStringLiteral(" / ")), 8,
                       Look::kHint);
}

}  // namespace

// The field draws only its bottom border, with the thickness and colour of the rule, so both modes
// show a similar line. The field is 20 high, though, and takes more room than the 0.8 rule. The
// name matters only in interactive mode.
PdfElement TaskPdf::signatureLine(const QString& name, bool interactive, double width) {
  if (!interactive) return PdfRule{Look::kSignatureLineHeight, Look::kSecondaryText, width};
  PdfFormField field;
  field.kind = PdfFormField::Kind::text;
  field.name = name;
  field.width = width;
  field.height = Look::kSignatureFieldHeight;
  field.border = PdfStroke{Look::kSignatureLineHeight, Look::kSecondaryText};
  field.bottomBorderOnly = true;
  return field;
}

// Sets the signature and date side by side: 240 + 24 + 120 = 384 wide, within the 460 of a block.
PdfElements TaskPdf::signatureElements(const PageBlock& block, bool interactive) {
  PdfRow row;
  row.gap = 24;
  row.items = {
      {signatureColumn({signatureLine(block.id, interactive, Look::kSignatureWidth)},
                       signatureCaption(block)),
       PdfExtent::fixed(Look::kSignatureWidth)},
      {signatureColumn({signatureLine(block.id + QStringLiteral("_date"), interactive,
                                      Look::kSignatureDateWidth)},
                       QStringLiteral("Date")),
       PdfExtent::fixed(Look::kSignatureDateWidth)},
  };
  return {PdfSpace{10}, std::move(row), PdfSpace{14}};
}

std::optional<Json> TaskPdf::tryDecode(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  QString error;
  Json value = parseJson(text, &error);
  // Either sign of failure counts, an error message or a discarded value, so callers test only for
  // nothing.
  if (!error.isEmpty() || value.is_discarded()) return std::nullopt;
  return value;
}

// Scales the strokes together into the area, leaving a margin of 6 on each side. In an area of 240
// by 70, ink 114 wide and 58 high has the ratios 228 / 114 = 2 and 58 / 58 = 1, so the scale is 1
// and the ink spans x 6 to 120 and y 6 to 64.
void TaskPdf::paintStrokes(PdfVectorPainter& painter, double width, double height,
                           const QList<CanvasStroke>& strokes) {
  double minX = INFINITY;
  double minY = INFINITY;
  double maxX = -INFINITY;
  double maxY = -INFINITY;
  for (const CanvasStroke& stroke : strokes) {
    for (const QPointF& point : stroke.points) {
      minX = std::min(minX, point.x());
      minY = std::min(minY, point.y());
      maxX = std::max(maxX, point.x());
      maxY = std::max(maxY, point.y());
    }
  }
  // Without a single point the bounds keep their infinite start values, and there is nothing to
  // draw.
  if (minX > maxX) return;
  double dx = maxX - minX;
  double dy = maxY - minY;
  // A straight horizontal or vertical line has no extent in one direction, which would mean
  // dividing by zero. With 1 in its place the other direction normally sets the scale.
  if (std::abs(dx) < 0.0001) dx = 1;
  if (std::abs(dy) < 0.0001) dy = 1;
  // The smaller ratio is used for both directions, so the ink keeps its proportions and fits both
  // ways.
  const double scale = std::min((width - 12) / dx, (height - 12) / dy);
  painter.setStrokeColor(kPdfBlack);
  painter.setLineWidth(1.2);
  for (const CanvasStroke& stroke : strokes) {
    if (stroke.points.isEmpty()) continue;
    for (qsizetype index = 0; index < stroke.points.size(); ++index) {
      const QPointF& point = stroke.points[index];
      const double x = (point.x() - minX) * scale + 6;
      // Stroke points count y downward while the painter counts it upward, so the topmost ink
      // lands at height - 6.
      const double y = height - 6 - (point.y() - minY) * scale;
      if (index == 0) {
        painter.moveTo(x, y);
      } else {
        painter.lineTo(x, y);
      }
    }
    painter.stroke();
  }
}

// A body that is blank or cannot be decoded leaves the strokes empty; the ink area, line and
// caption still take their place.
PdfElements TaskPdf::drawnSignatureElements(const PageBlock& block, bool interactive) {
  QList<CanvasStroke> strokes;
  if (const std::optional<Json> drawing = tryDecode(block.body)) {
    if (Result<QList<CanvasStroke>> decoded = CanvasStroke::decodeAll(*drawing)) {
      strokes = *decoded;
    }
  }
  return {PdfSpace{6},
          PdfDrawing{Look::kSignatureWidth, Look::kSignatureInkHeight,
                     [strokes](PdfVectorPainter& painter, double width, double height) {
                       // The lambda holds its own copy of the strokes, because painting happens
                       // after this function has returned.
                       paintStrokes(painter, width, height, strokes);
                     }},
          signatureLine(block.id, interactive, Look::kSignatureWidth),
          PdfSpace{3},
          text(signatureCaption(block), 8.5, Look::kSecondaryText),
          PdfSpace{14}};
}

PdfElement TaskPdf::fillableTextBox(const QString& name, bool multiline, const QString& value) {
  PdfFormField field;
  field.kind = PdfFormField::Kind::text;
  field.name = name;
  field.height = multiline ? 60 : 22;
  field.multiline = multiline;
  // The preset text goes through the same latin conversion as the texts of the choice fields.
  field.value = PdfExport::latin(value);
  field.padding = PdfInsets{6, 4, 6, 4};
  field.border = PdfStroke{1, Look::kRule};
  field.cornerRadius = 3;
  return field;
}

PdfElement TaskPdf::fillableChoiceField(const QString& name, const QStringList& options,
                                        const QString& value, double width) {
  PdfFormField field;
  field.kind = PdfFormField::Kind::comboBox;
  field.name = name;
  field.width = width;
  field.height = 20;
  // Options and value are converted alike, so a preset taken from the options still equals its
  // entry afterwards.
  for (const QString& option : options) field.options << PdfExport::latin(option);
  field.value = PdfExport::latin(value);
  field.border = PdfStroke{1, Look::kRule};
  field.cornerRadius = 3;
  return field;
}

// The answer fills in the field for all types but checkboxes, which take their state from the
// block's checks.
PdfElements TaskPdf::interactiveQuestionField(const PageBlock& block, const QString& answer) {
  switch (block.question) {
    case QuestionType::checkboxes: {
      PdfElements rows;
      for (qsizetype index = 0; index < block.checks.size(); ++index) {
        PdfFormField box;
        box.kind = PdfFormField::Kind::checkBox;
        // Boxes are numbered from 0 by position, so block "q1" gives "q1_c0", "q1_c1" and so on.
        // The index keeps each box a field of its own.
        box.name = block.id + QStringLiteral("_c") + QString::number(index);
        box.width = 13;
        box.height = 13;
        box.checked = block.checks[index].done;
        box.border = PdfStroke{2, Look::kCheckBoxBorder};
        // The box of 13 plus a padding of 1 on each side makes 15, the fixed width of its cell in
        // the row; change these numbers together.
        PdfBox margin;
        margin.children = {box};
        margin.padding = PdfInsets::all(1);
        margin.width = 15;
        PdfRow row;
        row.align = PdfAlign::center;
        row.items = {{margin, PdfExtent::fixed(15)},
                     {PdfSpace{0, 6}, PdfExtent::fixed(6)},
                     {text(block.checks[index].text, 10.5), PdfExtent::flex()}};
        rows.push_back(std::move(row));
        rows.push_back(PdfSpace{4});
      }
      return rows;
    }
    case QuestionType::choice: {
      // An answer is preset only when it exactly matches one of the block's links, which serve as
      // the options here; otherwise the list starts with no choice.
      const QString preset = block.links.contains(answer) ? answer : QString();
      PdfRow row;
      row.align = PdfAlign::center;
      row.items = {
          {fillableChoiceField(block.id, block.links, preset, 200), PdfExtent::fixed(200)}};
      // With no options the hint would read "Choose: " and nothing more, so it is left out with
      // its gap.
      if (!block.links.isEmpty()) {
        row.items.push_back({PdfSpace{0, 8}, PdfExtent::fixed(8)});
        row.items.push_back({questionHint(block.links), PdfExtent::flex()});
      }
      return {std::move(row)};
    }
    case QuestionType::yesNo: {
      // Answers are stored in lower case but offered with a capital, so they are mapped to the
      // option's spelling. The comparison is exact, and another spelling such as "YES" presets
      // nothing.
      const QString preset = answer == QLatin1String("yes")  ? QStringLiteral("Yes")
                             : answer == QLatin1String("no") ? QStringLiteral("No")
                                                             : QString();
      const QStringList options{QStringLiteral("Yes"), QStringLiteral("No")};
      PdfRow row;
      row.align = PdfAlign::center;
      row.items = {{fillableChoiceField(block.id, options, preset, 90), PdfExtent::fixed(90)},
                   {PdfSpace{0, 8}, PdfExtent::fixed(8)},
                   {questionHint(options), PdfExtent::flex()}};
      return {std::move(row)};
    }
    case QuestionType::longText:
      return {fillableTextBox(block.id, true, answer)};
    // These types share the single-line box after the switch, and a number or date is entered as
    // plain text.
    case QuestionType::text:
    case QuestionType::number:
    case QuestionType::date:
      break;
  }
  return {fillableTextBox(block.id, false, answer)};
}

}  // namespace nolvex
