#pragma once
// The element tree of a document: what the builders assemble and the layout flows into pages.
// Elements are immutable values that share their content, so a tree is cheap to copy and may be
// handed to a worker thread; a drawing's paint callback runs there and may only read what it
// captured.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

struct PdfElementKind;
struct PdfImageData;
class PdfVectorPainter;

// One element of the tree; see PdfElementKind for what it can hold.
class PdfElement {
 public:
  template <class Kind>
  requires(!std::is_same_v<Kind, PdfElement>)
      PdfElement(Kind kind);  // NOLINT(google-explicit-constructor): every kind is an element
  const PdfElementKind& kind() const { return *kind_; }

 private:
  std::shared_ptr<const PdfElementKind> kind_;
};

using PdfElements = std::vector<PdfElement>;

// How wide a child of a row or a table column is: as wide as its content, a fixed width, or a
// share (by weight) of the width the others leave.
struct PdfExtent {
  enum class Kind { natural, fixed, flex };
  Kind kind = Kind::natural;
  double value = 0;

  static PdfExtent natural() { return {Kind::natural, 0}; }
  static PdfExtent fixed(double width) { return {Kind::fixed, width}; }
  static PdfExtent flex(double weight = 1) { return {Kind::flex, weight}; }
};

struct PdfSpan {
  QString text;
  PdfTextStyle style;
};

// Text broken into lines at spaces (a word wider than the line between its characters); a line
// feed starts a new line.
struct PdfParagraph {
  std::vector<PdfSpan> spans;
  PdfAlign align = PdfAlign::start;
  double lineSpacing = 0;  // extra space between the lines
  int maxLines = 0;        // lines beyond it are cut off; 0 keeps all

  static PdfParagraph of(QString text, PdfTextStyle style) {
    return PdfParagraph{{PdfSpan{std::move(text), style}}};
  }
};

// A paragraph with an entry in the document's outline and an optional rule under it; it stays
// on one page with the start of what follows it.
struct PdfHeading {
  PdfParagraph text;
  QString outlineTitle;  // empty: no outline entry
  int outlineLevel = 0;
  PdfStroke rule;
};

// Empty space; dropped where a page ends. In a row it is as wide as its width.
struct PdfSpace {
  double height = 0;
  double width = 0;
};

// What follows starts on a new page.
struct PdfPageBreak {};

// A filled bar, as wide as the space unless a width is given.
struct PdfRule {
  double thickness = 0.5;
  PdfRgb color = kPdfBlack;
  std::optional<double> width;
};

struct PdfTableRow {
  std::vector<PdfElements> cells;
  std::optional<PdfRgb> background;
};

// Rows of cells under column widths; a table breaks between rows, and a row taller than a page
// between the lines of its cells. Natural columns share the width their fixed neighbours leave
// in proportion to the natural width of their widest cell, unless flex columns take it.
struct PdfTable {
  std::vector<PdfExtent> columns;
  std::vector<PdfTableRow> rows;
  PdfInsets cellPadding;
  PdfStroke outerLines;
  PdfStroke innerLines;
  PdfAlign cellAlign = PdfAlign::start;  // start is the top of the row
};

// A bulleted item: a round dot beside the content.
struct PdfBullet {
  PdfElements content;
  PdfRgb dotColor = kPdfBlack;
  double dotDiameter = 5.67;  // 2 mm
  double dotLeft = 14.17;     // from the left edge of the space
  double dotTop = 4.25;       // below the top of the first line
  double gap = 5.67;          // between the dot and the content
  double spaceAfter = 5.67;
};

// Children in a column inside padding, fill, borders and rounded corners. Without a fixed
// height a box continues on the next page.
struct PdfBox {
  PdfElements children;
  PdfInsets padding;
  std::optional<PdfRgb> fill;
  double fillOpacity = 1;
  PdfStroke border;      // on every side
  PdfStroke leftBorder;  // a bar along the left edge, inside the border
  double cornerRadius = 0;
  std::optional<double> width;   // the whole width when not given
  std::optional<double> height;  // the content's height when not given
  bool clip = false;             // cut what reaches beyond the box
};

struct PdfRowItem {
  PdfElement element;
  PdfExtent width = PdfExtent::natural();
};

// Children side by side; a row stays on one page.
struct PdfRow {
  std::vector<PdfRowItem> items;
  double gap = 0;
  PdfAlign align = PdfAlign::start;  // across the row: start is the top
};

// Children one under the other.
struct PdfColumn {
  PdfElements children;
  double gap = 0;
  PdfAlign align = PdfAlign::stretch;  // across the column: stretch gives each the whole width
};

// Children at their natural widths, left to right, wrapping to further lines.
struct PdfWrap {
  PdfElements tiles;
  double spacing = 0;     // between neighbours
  double runSpacing = 0;  // between lines
};

// An area painted by a callback whose origin is the bottom-left corner, y upward. The callback
// gets the painter, the width and the height.
using PdfPaint = std::function<void(PdfVectorPainter&, double, double)>;
struct PdfDrawing {
  std::optional<double> width;
  double height = 0;
  PdfPaint paint;
};

// A picture that covers its box, centred, and is cut at the box's edges.
struct PdfPicture {
  std::shared_ptr<const PdfImageData> image;
  std::optional<double> width;
  double height = 0;
};

// An interactive field that a reader of the file can fill in, with its own drawn frame.
struct PdfFormField {
  enum class Kind { text, checkBox, comboBox };
  Kind kind = Kind::text;
  QString name;
  std::optional<double> width;
  double height = 20;
  bool multiline = false;
  QString value;        // the text, or the chosen option
  QStringList options;  // of a combo box
  bool checked = false;
  double textSize = 10;
  PdfInsets padding;  // between the frame and the field
  PdfStroke border;
  bool bottomBorderOnly = false;
  double cornerRadius = 0;
  std::optional<PdfRgb> background;
  PdfRgb checkedFill{33, 150, 243};  // a ticked check box
  PdfRgb tickColor = kPdfWhite;
};

// An element placed with its top-left corner at (x, y) from the top-left of its parent; without
// a width it takes its natural width (text does not wrap).
struct PdfPlacement {
  double x = 0;
  double y = 0;
  std::optional<double> width;
  PdfElement element;
};

// A fixed-size area with its children placed absolutely; it stays on one page and is scaled
// down when it is taller than a page.
struct PdfStack {
  double width = 0;
  double height = 0;
  bool clip = true;
  std::vector<PdfPlacement> children;
};

struct PdfElementKind {
  std::variant<PdfParagraph, PdfHeading, PdfSpace, PdfPageBreak, PdfRule, PdfTable, PdfBullet,
               PdfBox, PdfRow, PdfColumn, PdfWrap, PdfDrawing, PdfPicture, PdfFormField, PdfStack>
      value;
};

template <class Kind>
requires(!std::is_same_v<Kind, PdfElement>) PdfElement::PdfElement(Kind kind)
    : kind_(std::make_shared<const PdfElementKind>(PdfElementKind{std::move(kind)})) {}

// Pages that flow: the elements run from page to page inside the margins, and the footer of
// each page is built once the number of pages in the whole file is known.
struct PdfFlow {
  double pageWidth = kPdfA4Width;
  double pageHeight = kPdfA4Height;
  PdfInsets margins;
  // The footer of a page, from its 1-based number and the count of all pages of the file; it
  // sits at the bottom of the area inside the margins and the content flows above it.
  std::function<PdfElements(int, int)> footer;
  PdfElements elements;
};

// A page of its own size with its children placed absolutely, without margins or footer, and
// everything cut at the page's edges.
struct PdfFixedPage {
  double width = kPdfA4Width;
  double height = kPdfA4Height;
  std::vector<PdfPlacement> children;
};

// A whole document: its parts in page order.
struct PdfContent {
  std::vector<std::variant<PdfFlow, PdfFixedPage>> parts;
};

}  // namespace nolvex
