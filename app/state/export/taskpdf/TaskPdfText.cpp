// The texts of the task document: plain paragraphs, body text with inline markup, file names.
#include "models/export/PdfExport.h"
#include "state/export/taskpdf/TaskPdfLook.h"
#include "state/export/taskpdf/TaskPdfParts.h"
#include "utils/markup/InlineMarkup.h"

namespace nolvex {
namespace {

// Bold and italic together have a face of their own, so that pair is tested before either flag
// alone. Code comes last and overwrites the face: bold code is set in plain Courier, in the code
// colour, but keeps its strike.
PdfTextStyle inlineStyle(const MarkupStyle& markup) {
  PdfTextStyle style{PdfFace::helvetica, 11};
  if (markup.bold && markup.italic) {
    style.face = PdfFace::helveticaBoldOblique;
  } else if (markup.bold) {
    style.face = PdfFace::helveticaBold;
  } else if (markup.italic) {
    style.face = PdfFace::helveticaOblique;
  }
  if (markup.code) {
    style.face = PdfFace::courier;
    style.color = TaskPdfLook::kInlineCode;
  }
  style.strike = markup.strike;
  return style;
}

}  // namespace

PdfElement TaskPdf::text(const QString& text, double size, PdfRgb color, PdfFace face,
                         double lineSpacing) {
  PdfParagraph paragraph =
      PdfParagraph::of(PdfExport::latin(text), PdfTextStyle{face, size, color});
  paragraph.lineSpacing = lineSpacing;
  return paragraph;
}

// Rewraps a paragraph's content as a heading element; get_if gives null for any other kind, which
// comes back unchanged.
PdfElement TaskPdf::keptWithNext(const PdfElement& paragraph) {
  const auto* text = std::get_if<PdfParagraph>(&paragraph.kind().value);
  if (text == nullptr) return paragraph;
  return PdfHeading{*text, {}, 0, {}};
}

PdfElement TaskPdf::body(const QString& text) {
  // Keep size 11 and line spacing 2 equal to the marked-up path below, or plain and formatted
  // bodies would look different.
  if (!hasInlineMarkup(text)) return TaskPdf::text(text, 11, kPdfBlack, PdfFace::helvetica, 2);
  PdfParagraph paragraph;
  paragraph.lineSpacing = 2;
  for (const MarkupSpan& span : parseInline(text)) {
    paragraph.spans.push_back(PdfSpan{PdfExport::latin(span.text), inlineStyle(span.style)});
  }
  return paragraph;
}

QString TaskPdf::fileName(const QString& path) {
  QString slashed = path;
  slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // For "a/b.txt" this gives "b.txt". Without a slash lastIndexOf is -1, so mid(0) keeps the whole
  // name; a trailing slash gives an empty name.
  return slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace nolvex
