/*
 * Feeds formula sources in LaTeX notation to parseMath and checks the MathParse it hands back. A
 * result holds either a list of nodes or an error with a message and a position, and the tests
 * look at both sides of that split. Fixed tables cover accepted and refused sources, exact limits
 * pin down depth and length, and one formula is checked node by node. The last test passes each
 * successful list on to layoutMath, so what the parser accepts must also be fit for layout.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "utils/math/MathLayout.h"
#include "utils/math/MathParser.h"

namespace nolvex::math {
namespace {

TEST(MathParserTest, ParsesTheCommonForms) {
  const QStringList sources{
      "E = mc^2",
      "\\frac{a}{b}",
      "\\sqrt{x^2+y^2}",
      "\\sqrt[3]{x}",
      "\\sum_{i=1}^{n} i",
      "\\int_0^1 f(x)\\,dx",
      "\\left( \\frac{a}{b} \\right)",
      "\\alpha + \\beta = \\Gamma",
      "f'(x) = x_1",
      "\\text{if } x > 0",
      "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}",
      "\\begin{cases} x & \\text{if } x > 0 \\\\ -x & \\text{otherwise} \\end{cases}",
      "\\hat{x} + \\bar{y} + \\vec{v} + \\dot{q} + \\tilde{n} + \\overline{AB}",
      "\\lim_{x \\to 0} \\frac{\\sin x}{x} = 1",
      "\\operatorname{rank} A \\le \\min(m, n)",
      "\\mathbf{v} \\cdot \\mathrm{d}\\mathit{s}",
      "\\left\\{ x \\in A \\right.",
      "x_1^2 + x^2_1 + f''",
      "\\dfrac12 + \\tfrac{1}{2}",
      "\\left\\langle u, v \\right\\rangle \\quad \\left\\| w \\right\\|",
      "\\begin{bmatrix} 1 & 0 \\\\ 0 & 1 \\\\ \\end{bmatrix} \\begin{matrix} a \\end{matrix}",
      "a \\, b \\; c \\! d \\qquad e",
      "\\oint_C \\nabla \\times \\vec{F} \\cdot d\\vec{r}",
  };
  for (const QString& source : sources) {
    const MathParse parse = parseMath(source);
    EXPECT_TRUE(parse.ok()) << source.toStdString() << ": "
                            << (parse.error ? parse.error->message.toStdString() : "");
    EXPECT_FALSE(parse.list.empty()) << source.toStdString();
  }
}

TEST(MathParserTest, ReportsMalformedSourcesWithAPosition) {
  struct Case {
    QString source;
    int position;
  };
  // Positions are zero-based offsets into the source, where a C++ "\\" counts as one character. A
  // missing part is reported at the end: "\\frac{a}" has 8 characters, so the absent second
  // argument is at 8. An unexpected character is reported where it stands: in "a^b^c" the second
  // caret is at 3.
  const Case cases[] = {
      {"\\frac{a}", 8},      {"x^", 2},           {"{", 1},   {"}", 0},
      {"\\nosuchcmd", 0},    {"\\left( x", 8},    {"a^b^c", 3}, {"a_b_c", 3},
      {"x^}", 2},            {"a & b", 2},        {"\\right)", 0},
      {"\\begin{pmatrix} a", 17}, {"\\begin{foo} a \\end{foo}", 11},
      {"\\sqrt[3{x}", 10},   {"\\left< x \\right", 15}, {"\\text{abc", 9},
      {"\\", 0},             {"a \\\\ b", 2},     {"#", 0},
  };
  for (const Case& c : cases) {
    const MathParse parse = parseMath(c.source);
    // This must be an ASSERT, because the next line dereferences the error.
    ASSERT_FALSE(parse.ok()) << c.source.toStdString();
    EXPECT_EQ(parse.error->position, c.position) << c.source.toStdString();
    EXPECT_FALSE(parse.error->message.isEmpty());
    // A failed parse hands out no partial list.
    EXPECT_TRUE(parse.list.empty());
  }
}

TEST(MathParserTest, BoundsNestingAndLength) {
  // Depth 32 is the last one accepted and 33 the first one refused.
  const QString deep32 = QString("{").repeated(32) + "x" + QString("}").repeated(32);
  EXPECT_TRUE(parseMath(deep32).ok());
  const QString deep33 = QString("{").repeated(33) + "x" + QString("}").repeated(33);
  ASSERT_FALSE(parseMath(deep33).ok());
  EXPECT_EQ(parseMath(deep33).error->message, "nested too deeply");

  // Every kind of nesting counts towards the same bound.
  QString mixed = "x";
  // Wraps from the inside out: i = 0 gives \frac{1}{x}, i = 1 gives \sqrt{\frac{1}{x}}, and so on
  // to 40 levels, which is past the bound of 32.
  for (int i = 0; i < 40; ++i) mixed = (i % 2 ? "\\sqrt{" : "\\frac{1}{") + mixed + "}";
  EXPECT_FALSE(parseMath(mixed).ok());
  QString scripts = "x";
  // From the second round on the inner part needs braces. Without them the source would read
  // a^a^x, which is refused as a double superscript whatever its depth.
  for (int i = 0; i < 40; ++i) scripts = "a^" + (i == 0 ? scripts : "{" + scripts + "}");
  EXPECT_FALSE(parseMath(scripts).ok());
  QString lefts = "x";
  for (int i = 0; i < 40; ++i) lefts = "\\left(" + lefts + "\\right)";
  EXPECT_FALSE(parseMath(lefts).ok());
  // A runaway stack of braces far beyond the bound fails cleanly instead of recursing.
  EXPECT_FALSE(parseMath(QString("{").repeated(3999)).ok());

  // The length limit is 4000 characters inclusive. The 3999 braces above stay below it, so they
  // fail on nesting and not on length.
  EXPECT_TRUE(parseMath(QString("x").repeated(4000)).ok());
  const MathParse tooLong = parseMath(QString("x").repeated(4001));
  ASSERT_FALSE(tooLong.ok());
  EXPECT_EQ(tooLong.error->message, "source too long");
}

TEST(MathParserTest, TellsScriptsPrimesAndClassesApart) {
  const MathParse parse = parseMath("f'(x) = x_1 + y");
  ASSERT_TRUE(parse.ok());
  // The spaces yield no nodes, which leaves f', (, x, ), =, x_1, + and y at indexes 0 to 7.
  ASSERT_EQ(parse.list.size(), 8u);
  EXPECT_TRUE(parse.list[0].hasSuperscript);
  // The apostrophe becomes the prime character U+2032 inside the superscript list.
  EXPECT_EQ(parse.list[0].superscript.front().text, QString(QChar(0x2032)));
  EXPECT_EQ(parse.list[1].mathClass, MathClass::open);
  EXPECT_EQ(parse.list[3].mathClass, MathClass::close);
  EXPECT_EQ(parse.list[4].mathClass, MathClass::rel);
  EXPECT_TRUE(parse.list[5].hasSubscript);
  EXPECT_EQ(parse.list[6].mathClass, MathClass::bin);
  // Primes and one explicit superscript combine; a second explicit one does not.
  EXPECT_TRUE(parseMath("f'^2").ok());
  // Order matters: a prime may come before the explicit superscript but not after it.
  EXPECT_FALSE(parseMath("f^2'").ok());
  const MathParse sum = parseMath("\\sum_{i=1}^{n}");
  ASSERT_TRUE(sum.ok());
  EXPECT_EQ(sum.list.front().kind, MathNodeKind::bigOperator);
  EXPECT_TRUE(sum.list.front().limits);
  // The integral takes both scripts just as the sum does, yet its limits flag stays clear.
  EXPECT_FALSE(parseMath("\\int_0^1").list.front().limits);
}

// Sources stitched together from the supported tokens, well-formed or not, must each either
// lay out or report an error.
TEST(MathParserTest, RandomSourcesNeverCrash) {
  const QStringList tokens{
      "x", "2", "+", "=", "(", ")", "[", "]", "{", "}", "^", "_", "'", "&", "\\\\", " ",
      "\\frac", "\\sqrt", "[3]", "\\left(", "\\right)", "\\left.", "\\right|", "\\sum",
      "\\int", "\\lim", "\\sin", "\\alpha", "\\Gamma", "\\cdot", "\\le", "\\hat", "\\overline",
      "\\text{a b}", "\\mathbf", "\\,", "\\quad", "\\!", "\\begin{pmatrix}", "\\end{pmatrix}",
      "\\begin{cases}", "\\end{cases}", "\\operatorname{rk}", "\\infty", "\\dots", "\\|",
      "\\langle", "\\left\\{", "\\right\\}", "\\nosuch"};
  // The fixed seed gives the same sources on every run, so a failure can be reproduced.
  QRandomGenerator random(54);
  int laidOut = 0;
  int failed = 0;
  for (int i = 0; i < 200; ++i) {
    QString source;
    // bounded(40) gives 0 to 39, so a source has 1 to 40 tokens and is not empty.
    const int count = 1 + static_cast<int>(random.bounded(40));
    for (int t = 0; t < count; ++t) source += tokens[random.bounded(tokens.size())];
    const MathParse parse = parseMath(source);
    if (parse.ok()) {
      const MathBox box = layoutMath(parse.list, MathStyle::display, 17);
      EXPECT_GE(box.height(), 0) << source.toStdString();
      ++laidOut;
    } else {
      EXPECT_GE(parse.error->position, 0);
      // The position may equal the length, as it does when the source ends too early.
      EXPECT_LE(parse.error->position, source.size());
      ++failed;
    }
  }
  EXPECT_EQ(laidOut + failed, 200);
  // At least one source must have parsed, otherwise the layout step was not exercised at all.
  EXPECT_GT(laidOut, 0);
}

}  // namespace
}  // namespace nolvex::math
