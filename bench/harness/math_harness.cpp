// Renders a sheet of formulas with the math renderer to a PNG, to compare by eye with typeset
// mathematics.
//
//   math_harness --out sheet.png [--size 17] [--ratio 2] [--style display|text]
//                [--formula "\frac{a}{b}"]…
// Without --formula the sheet holds ten formulas covering fractions, roots, sums with limits,
// integrals, matrices, cases, accents and Greek letters.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "utils/math/MathRender.h"

namespace nolvex {
namespace {

// Draws a list of formulas below one another on a single image, in two passes. The first renders
// each formula and adds up the height and the greatest width, because the image must have its size
// before anything is painted on it. The second paints the kept results from top to bottom. Both
// passes must step down by the same amounts, for failed formulas too, or rows would overlap or run
// off the sheet.
constexpr int kMathSheetMargin = 16;
constexpr int kMathSheetGap = 14;
constexpr int kMathSheetWidth = 560;

// Built once, on the first call. Neighbouring literals without a comma form one formula, so a lost
// comma would silently merge two entries.
const QStringList& sampleFormulas() {
  static const QStringList formulas{
      "E = mc^2 \\quad x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}",
      "\\sqrt{x^2+y^2} + \\sqrt[3]{\\frac{a}{b}}",
      "\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}",
      "\\int_0^1 f(x)\\,dx \\quad \\oint_C \\vec{F} \\cdot d\\vec{r}",
      "\\lim_{x \\to 0} \\frac{\\sin x}{x} = 1",
      "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix} \\begin{bmatrix} 1 & 0 \\\\ 0 & 1 "
      "\\end{bmatrix}",
      "|x| = \\begin{cases} x & \\text{if } x \\ge 0 \\\\ -x & \\text{otherwise} \\end{cases}",
      "\\hat{x} + \\bar{y} + \\dot{q} + \\tilde{n} + \\overline{AB} \\ne \\mathbf{v}",
      "\\alpha + \\beta = \\Gamma \\cdot \\Omega, \\quad \\nabla \\times \\partial \\phi \\approx "
      "\\infty",
      "\\left( \\frac{a}{b} \\right)^2 \\le \\left\\{ x_1^2, \\dots, x_n' \\right\\}",
  };
  return formulas;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({"out", "PNG to write", "file"});
  parser.addOption({"size", "em in logical pixels", "points", "17"});
  parser.addOption({"ratio", "device pixel ratio", "ratio", "2"});
  parser.addOption({"style", "display or text", "style", "display"});
  parser.addOption({"formula", "a formula to draw (repeatable)", "tex"});
  parser.process(app);
  // The parser has no notion of a required option, so this is checked by hand. Exit code 2 means
  // wrong usage, 1 a failed write.
  if (!parser.isSet("out")) {
    std::fprintf(stderr, "math_harness: --out is required\n");
    return 2;
  }
  const QStringList formulas =
      parser.isSet("formula") ? parser.values("formula") : nolvex::sampleFormulas();
  const double size = parser.value("size").toDouble();
  // Text that is not a number reads as 0 and is raised to 1, like any ratio below one.
  const double ratio = std::max(1.0, parser.value("ratio").toDouble());
  const auto style = parser.value("style") == "text" ? nolvex::math::MathStyle::text
                                                     : nolvex::math::MathStyle::display;
  std::vector<std::shared_ptr<const nolvex::math::RenderedMath>> rendered;
  int height = nolvex::kMathSheetMargin;
  int width = nolvex::kMathSheetWidth;
  for (const QString& formula : formulas) {
    rendered.push_back(nolvex::math::renderMath(formula, style, size, QColor(0x1d1b19), ratio));
    const auto& r = rendered.back();
    // A formula that does not parse is reported and gets a row 20 high, and the others are still
    // drawn.
    if (!r->ok()) {
      std::fprintf(stderr, "math_harness: %s: %s at %d\n", qPrintable(formula),
                   qPrintable(r->error->message), r->error->position);
      height += 20 + nolvex::kMathSheetGap;
      continue;
    }
    // Layout counts in logical pixels: an image 400 pixels wide at ratio 2 counts as 200.
    const QSizeF logical = r->image.deviceIndependentSize();
    width = std::max(width, static_cast<int>(logical.width()) + 2 * nolvex::kMathSheetMargin);
    // Rounded up so that a fraction is not cut off: a height of 41.5 takes 42 + 14 = 56.
    height += static_cast<int>(std::ceil(logical.height())) + nolvex::kMathSheetGap;
  }
  height += nolvex::kMathSheetMargin;
  // The image is allocated in device pixels: 560 x 300 at ratio 2 becomes 1120 x 600. With the
  // ratio set before the painter starts, all drawing below stays in logical coordinates.
  QImage sheet(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
  sheet.setDevicePixelRatio(ratio);
  sheet.fill(QColor(0xfaf8f5));
  QPainter painter(&sheet);
  double y = nolvex::kMathSheetMargin;
  for (const auto& r : rendered) {
    if (!r->ok()) {
      painter.setPen(Qt::red);
      painter.drawText(QPointF(nolvex::kMathSheetMargin, y + 14), "parse error");
      y += 20 + nolvex::kMathSheetGap;
      continue;
    }
    painter.drawImage(QPointF(nolvex::kMathSheetMargin, y), r->image);
    y += std::ceil(r->image.deviceIndependentSize().height()) + nolvex::kMathSheetGap;
  }
  painter.end();
  if (!sheet.save(parser.value("out"))) {
    std::fprintf(stderr, "math_harness: could not write %s\n", qPrintable(parser.value("out")));
    return 1;
  }
  return 0;
}
