/*
 * Checks the path of a formula from source text through parsing and layout to pixels. The layout
 * tests look up glyphs and rules in the resulting box and compare their places and sizes, mostly
 * relative to each other, so that few numbers depend on the font. The paint tests check colour,
 * image size at different device ratios, and the sharing of cached results. Coordinates in a box
 * have the baseline at y = 0 and grow downwards, so anything above the baseline is negative.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "utils/math/MathFont.h"
#include "utils/math/MathLayout.h"
#include "utils/math/MathPainter.h"
#include "utils/math/MathParser.h"
#include "utils/math/MathRender.h"
#include "utils/math/MathSymbols.h"

namespace nolvex::math {
namespace {

constexpr double kEquationSize = 17;

// A source that fails to parse is reported but still laid out, because a fatal gtest assertion
// cannot be used in a function that returns a value.
MathBox laidOut(const QString& source, MathStyle style = MathStyle::display) {
  const MathParse parse = parseMath(source);
  EXPECT_TRUE(parse.ok()) << source.toStdString();
  return layoutMath(parse.list, style, kEquationSize);
}

// The text is expected to map to exactly one glyph. With none the result is 0, with several the
// first, and in both cases the test is marked as failed.
quint32 glyphOf(const QString& text, MathFace face = MathFace::mathUpright) {
  const auto glyphs = MathFont::instance().glyphs(text, face);
  EXPECT_EQ(glyphs.size(), 1u) << text.toStdString();
  return glyphs.empty() ? 0 : glyphs.front().index;
}

// Variables are set as styled italic letters, so a test must convert the letter the same way to
// find its glyph; the digits are looked up upright, through glyphOf.
quint32 italicGlyph(char letter) {
  return glyphOf(styledLetter(QChar(letter), MathFace::mathItalic));
}

// The ink of one glyph item, in the box's pixels.
QRectF inkOf(const MathBoxItem& item) {
  // The glyph's bounds are for size 1, so size and stretch scale the offset from the origin as
  // well as the extent: a left edge of 0.05 at size 17, unstretched, puts the ink 0.85 pixels
  // right of the origin.
  const QRectF bounds = MathFont::instance().glyph(item.glyph, item.face).bounds;
  return QRectF(item.origin.x() + bounds.left() * item.size * item.stretchX,
                item.origin.y() + bounds.top() * item.size * item.stretchY,
                bounds.width() * item.size * item.stretchX,
                bounds.height() * item.size * item.stretchY);
}

// Returns the first match, or null. The pointer leads into the box's own items, so the box must
// outlive it, and a formula under test should hold the glyph wanted only once.
const MathBoxItem* itemWithGlyph(const MathBox& box, quint32 glyph) {
  for (const MathBoxItem& item : box.items) {
    if (item.kind == MathBoxItem::Kind::glyph && item.glyph == glyph) return &item;
  }
  return nullptr;
}

const MathBoxItem* firstRule(const MathBox& box) {
  for (const MathBoxItem& item : box.items) {
    if (item.kind == MathBoxItem::Kind::rule) return &item;
  }
  return nullptr;
}

TEST(MathLayoutTest, ReadsItsConstantsFromTheBundledFont) {
  const MathFont& font = MathFont::instance();
  ASSERT_TRUE(font.valid());
  EXPECT_DOUBLE_EQ(font.constants().axisHeight, 0.25);
  EXPECT_DOUBLE_EQ(font.constants().fractionRuleThickness, 0.04);
  // The sum sign has larger variants for display style.
  const quint32 sigma = glyphOf(QString(QChar(0x2211)));
  EXPECT_NE(font.verticalVariant(sigma, font.constants().displayOperatorMinHeight), sigma);
}

TEST(MathLayoutTest, FractionsStackAroundTheRule) {
  const MathBox fraction = laidOut("\\frac{a}{b}");
  const MathBox row = laidOut("ab");
  EXPECT_GT(fraction.height(), row.height());
  const MathBoxItem* numerator = itemWithGlyph(fraction, italicGlyph('a'));
  const MathBoxItem* denominator = itemWithGlyph(fraction, italicGlyph('b'));
  const MathBoxItem* rule = firstRule(fraction);
  ASSERT_TRUE(numerator && denominator && rule);
  EXPECT_LT(numerator->origin.y(), 0);
  EXPECT_GT(denominator->origin.y(), 0);
  EXPECT_LT(inkOf(*numerator).bottom(), rule->rect.top());
  EXPECT_GT(inkOf(*denominator).top(), rule->rect.bottom());
  // The rule is 0.04 × 17 = 0.68 pixels thick, and its middle lies on the axis, 0.25 × 17 = 4.25
  // pixels above the baseline.
  EXPECT_NEAR(rule->rect.height(), 0.04 * kEquationSize, 1e-9);
  EXPECT_NEAR(rule->rect.center().y(), -0.25 * kEquationSize, 1e-9);
  // Fractions in text style sit closer to the rule.
  const MathBox inText = laidOut("\\frac{a}{b}", MathStyle::text);
  EXPECT_LT(inText.height(), fraction.height());
}

TEST(MathLayoutTest, SuperscriptsRiseAndShrink) {
  const MathBox plain = laidOut("x");
  const MathBox squared = laidOut("x^2");
  EXPECT_GT(squared.width, plain.width);
  const MathBoxItem* two = itemWithGlyph(squared, glyphOf("2"));
  ASSERT_TRUE(two);
  EXPECT_LT(inkOf(*two).bottom(), 0);
  // A first-level script is 0.7 × 17 = 11.9 pixels.
  EXPECT_NEAR(two->size, kEquationSize * 0.7, 1e-9);
  const MathBox nested = laidOut("x^{y^2}");
  const MathBoxItem* inner = itemWithGlyph(nested, glyphOf("2"));
  ASSERT_TRUE(inner);
  // The second level has a factor of its own, 0.5 × 17 = 8.5 pixels, and does not apply 0.7 twice,
  // which would give 8.33.
  EXPECT_NEAR(inner->size, kEquationSize * 0.5, 1e-9);
  const MathBox sub = laidOut("x_1");
  const MathBoxItem* one = itemWithGlyph(sub, glyphOf("1"));
  ASSERT_TRUE(one);
  EXPECT_GT(one->origin.y(), 0);
}

TEST(MathLayoutTest, LimitsStandAboveAndBelowOnlyInDisplayStyle) {
  const quint32 n = italicGlyph('n');
  const quint32 i = italicGlyph('i');
  const MathBox display = laidOut("\\sum_{i=1}^{n}");
  const MathFont& font = MathFont::instance();
  // Display style draws the enlarged sum sign, which has a glyph index of its own, so a search for
  // the base glyph would not find it.
  const quint32 bigSigma = font.verticalVariant(glyphOf(QString(QChar(0x2211))),
                                                font.constants().displayOperatorMinHeight);
  const MathBoxItem* sigma = itemWithGlyph(display, bigSigma);
  const MathBoxItem* upper = itemWithGlyph(display, n);
  const MathBoxItem* lower = itemWithGlyph(display, i);
  ASSERT_TRUE(sigma && upper && lower);
  const QRectF sigmaInk = inkOf(*sigma);
  EXPECT_LT(inkOf(*upper).bottom(), sigmaInk.top());
  EXPECT_GT(inkOf(*lower).top(), sigmaInk.bottom());
  // The middle of the upper limit must fall within the sign's width, which tells a limit standing
  // over the sign from a script placed beside it.
  EXPECT_GT(inkOf(*upper).center().x(), sigmaInk.left());
  EXPECT_LT(inkOf(*upper).center().x(), sigmaInk.right());

  const MathBox text = laidOut("\\sum_{i=1}^{n}", MathStyle::text);
  const MathBoxItem* smallSigma = itemWithGlyph(text, glyphOf(QString(QChar(0x2211))));
  const MathBoxItem* beside = itemWithGlyph(text, n);
  ASSERT_TRUE(smallSigma && beside);
  // In text style the limit becomes a script to the right of the sign; one pixel of overlap is
  // allowed.
  EXPECT_GE(inkOf(*beside).left(), inkOf(*smallSigma).right() - 1);
  EXPECT_LT(text.height(), display.height());
}

TEST(MathLayoutTest, DelimitersAndRootsGrowWithTheirContent) {
  const MathBox small = laidOut("\\left( x \\right)");
  const MathBox tall = laidOut("\\left( \\frac{\\frac{a}{b}}{\\frac{c}{d}} \\right)");
  EXPECT_GT(tall.height(), small.height() * 1.8);
  const MathBox root = laidOut("\\sqrt{x^2+y^2}");
  const MathBox body = laidOut("x^2+y^2");
  EXPECT_GT(root.width, body.width);
  EXPECT_GT(root.ascent, body.ascent);
  const MathBox degree = laidOut("\\sqrt[3]{x}");
  EXPECT_TRUE(itemWithGlyph(degree, glyphOf("3")));
  // A matrix far taller than any variant of its brackets still gets brackets as tall as it.
  QString rows;
  // Each pass adds a row holding "a" and the row break that ends it.
  for (int r = 0; r < 12; ++r) rows += "a \\\\ ";
  const MathBox column = laidOut("\\begin{pmatrix}" + rows + "\\end{pmatrix}");
  double parenthesisHeight = 0;
  for (const MathBoxItem& item : column.items) {
    // A stretch above 1 marks a glyph scaled beyond its drawn size. If no glyph were stretched the
    // height would stay 0 and the check after the loop would fail.
    if (item.kind == MathBoxItem::Kind::glyph && item.stretchY > 1) {
      parenthesisHeight = std::max(parenthesisHeight, inkOf(item).height());
    }
  }
  EXPECT_GT(parenthesisHeight, column.height() * 0.85);
}

TEST(MathLayoutTest, BinaryOperatorsAreSpacedAsTeXDoes) {
  // "a+b" gets medium spaces around "+", "-a" none: a leading sign is ordinary.
  const MathBox sum = laidOut("a+b");
  // Braces turn the sign into an ordinary atom, which takes no operator spacing. The glyphs stay
  // the same, so the difference in width is the spacing alone: two medium spaces of 4/18 make
  // about 7.6 pixels at size 17, above the 5.1 asked for.
  const MathBox tight = laidOut("a{+}b");
  EXPECT_GT(sum.width, tight.width + 0.3 * kEquationSize);
  const MathBox relation = laidOut("a=b");
  const MathBox relationTight = laidOut("a{=}b");
  // A relation has a thick space of 5/18 on each side, together 10/18 × 17, about 9.44 pixels.
  EXPECT_NEAR(relation.width - relationTight.width, 10.0 / 18 * kEquationSize, 0.01);
  const MathBox scriptSum = laidOut("x^{a+b}");
  const MathBox scriptTight = laidOut("x^{a{+}b}");
  // TeX leaves these spaces out in scripts, so the braces make no difference here.
  EXPECT_NEAR(scriptSum.width, scriptTight.width, 0.01);
}

TEST(MathPaintTest, PaintsInExactlyOneColour) {
  const QColor blue = QColor::fromRgba(0xFF3987E5);
  const auto rendered = renderMath("x", MathStyle::display, kEquationSize, blue, 1.0);
  ASSERT_TRUE(rendered->ok());
  const QImage& image = rendered->image;
  ASSERT_FALSE(image.isNull());
  // This format keeps the colour channels apart from alpha, so even the faint edge pixels hold the
  // exact colour compared below; premultiplied channels would be rounded.
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  int inked = 0;
  int strongest = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) == 0) continue;
      ASSERT_EQ(pixel & 0x00FFFFFF, 0x3987E5u) << x << "," << y;
      ++inked;
      strongest = std::max(strongest, qAlpha(pixel));
    }
  }
  EXPECT_GT(inked, 20);
  // At least one pixel must be almost opaque, so a formula drawn only faintly does not pass.
  EXPECT_GE(strongest, 240);
}

TEST(MathPaintTest, ImagesHaveTheFormulasSizeAtTheDeviceRatio) {
  const auto once = renderMath("E = mc^2", MathStyle::display, kEquationSize, Qt::black, 1.0);
  const auto twice = renderMath("E = mc^2", MathStyle::display, kEquationSize, Qt::black, 2.0);
  ASSERT_TRUE(once->ok() && twice->ok());
  const QRectF bounds = mathBounds(once->box);
  EXPECT_EQ(once->image.width(), static_cast<int>(std::ceil(bounds.width())));
  EXPECT_EQ(once->image.height(), static_cast<int>(std::ceil(bounds.height())));
  // Rounding up to whole pixels allows a difference of one: a width of 60.2 gives 61 at ratio 1
  // but 121 at ratio 2, not 122.
  EXPECT_NEAR(twice->image.width(), 2 * once->image.width(), 1);
  EXPECT_DOUBLE_EQ(twice->image.devicePixelRatio(), 2.0);
  EXPECT_NEAR(once->baseline.y(), once->box.ascent, 1.0);
  // Painting through a painter puts ink where the formula is.
  QImage canvas(200, 60, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so without this the count of inked ones would mean nothing.
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  paintMath(painter, once->box, QPointF(10, 40), Qt::red);
  painter.end();
  int inked = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) inked += qAlpha(canvas.pixel(x, y)) > 0;
  }
  EXPECT_GT(inked, 50);
}

TEST(MathPaintTest, CachesByEveryKeyPart) {
  const auto first = renderMath("\\frac{a}{b}", MathStyle::display, 17, Qt::black, 1.0);
  const auto again = renderMath("\\frac{a}{b}", MathStyle::display, 17, Qt::black, 1.0);
  // The same address shows that the second call got the stored result and not an equal copy.
  EXPECT_EQ(first.get(), again.get());
  // This call and the next three each change one argument of the first: the size, the colour, the
  // device ratio and the source.
  EXPECT_NE(first.get(), renderMath("\\frac{a}{b}", MathStyle::display, 18, Qt::black, 1.0).get());
  EXPECT_NE(first.get(), renderMath("\\frac{a}{b}", MathStyle::display, 17, Qt::red, 1.0).get());
  EXPECT_NE(first.get(), renderMath("\\frac{a}{b}", MathStyle::display, 17, Qt::black, 2.0).get());
  EXPECT_NE(first.get(), renderMath("\\frac{a}{c}", MathStyle::display, 17, Qt::black, 1.0).get());
  // The fraction lacks its denominator. The failure is cached like a good result, so asking again
  // returns the same object with its null image.
  const auto broken = renderMath("\\frac{a}", MathStyle::display, 17, Qt::black, 1.0);
  EXPECT_FALSE(broken->ok());
  EXPECT_TRUE(broken->image.isNull());
  EXPECT_EQ(broken.get(), renderMath("\\frac{a}", MathStyle::display, 17, Qt::black, 1.0).get());
}

}  // namespace
}  // namespace nolvex::math
