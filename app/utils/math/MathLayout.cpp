/*
 * Turns a parsed formula tree into one box of positioned glyphs and rules, in pixels, with y
 * growing downwards from the baseline and ascent and descent as distances above and below it. A
 * list first settles the spacing class of its atoms, then sets them side by side; every atom goes
 * through a dispatcher to a builder for its kind, which lays out its own parts as lists again. The
 * style is passed down by value, so a change made for a part doesn't reach its siblings. Font
 * measures are in ems, so builders multiply them by the em of their own style before mixing them
 * with box sizes.
 */
#include "utils/math/MathLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "utils/math/MathFont.h"

namespace nolvex::math {
namespace {

// Both scales apply to the base size, not to the enclosing size, so deep nesting stops shrinking:
// at 20 px scripts are 14 px, and scripts of scripts and anything deeper are 10 px.
constexpr double kScriptScale = 0.7;
constexpr double kScriptScriptScale = 0.5;
constexpr double kMuPerEm = 18.0;
// TeX's \nulldelimiterspace, \delimiterfactor and \delimitershortfall, in ems and parts.
constexpr double kNullDelimiterSpace = 0.12;
constexpr double kDelimiterFactor = 0.901;
constexpr double kDelimiterShortfall = 0.5;
// Array rows: a strut of 0.7 and 0.3 of a 1.2 em baseline skip; columns 1 em apart.
constexpr double kMatrixStrutAscent = 0.84;
constexpr double kMatrixStrutDescent = 0.36;
constexpr double kMatrixColumnGap = 1.0;
constexpr double kCasesBraceGap = 0.17;

// The size step plus TeX's cramped flag, which here lowers superscripts. Once set, the flag is
// inherited by derived styles; only the degree of a root starts again without it.
struct LayoutStyle {
  MathStyle style = MathStyle::display;
  bool cramped = false;

  bool isScript() const { return style == MathStyle::script || style == MathStyle::scriptScript; }
  LayoutStyle superscript() const {
    return {isScript() ? MathStyle::scriptScript : MathStyle::script, cramped};
  }
  LayoutStyle subscript() const { return {superscript().style, true}; }
  // Steps down one level per nesting: display, text, script, then script-script, where it stays. A
  // fraction in text style therefore gets parts at 0.7 of the size, while one in display style
  // keeps them at full size.
  LayoutStyle numerator() const {
    switch (style) {
      case MathStyle::display: return {MathStyle::text, cramped};
      case MathStyle::text: return {MathStyle::script, cramped};
      case MathStyle::script:
      case MathStyle::scriptScript: break;
    }
    return {MathStyle::scriptScript, cramped};
  }
  LayoutStyle denominator() const { return {numerator().style, true}; }
  LayoutStyle crampedStyle() const { return {style, true}; }
};

// TeX's spacing between atoms: 0 none, 1 thin, 2 medium, 3 thick; negative only outside
// scripts.
constexpr int kAtomSpacing[8][8] = {
    {0, 1, -2, -3, 0, 0, 0, -1},  {1, 1, 0, -3, 0, 0, 0, -1},    {-2, -2, 0, 0, -2, 0, 0, -2},
    {-3, -3, 0, 0, -3, 0, 0, -3}, {0, 0, 0, 0, 0, 0, 0, 0},      {0, 1, -2, -3, 0, 0, 0, -1},
    {-1, -1, 0, -1, -1, -1, -1, -1}, {-1, 1, -2, -3, -1, 0, -1, -1}};

// The row is the left class and the column the right one, so the table depends on the order of the
// MathClass enumerators. An ordinary atom before a relation reads -3, which gives 5 mu in text and
// 0 in scripts.
double spacingInMu(MathClass left, MathClass right, bool script) {
  const int code = kAtomSpacing[static_cast<int>(left)][static_cast<int>(right)];
  if (code == 0 || (code < 0 && script)) return 0;
  static constexpr double kMu[] = {0, 3, 4, 5};
  return kMu[std::abs(code)];
}

// Holds just the font and the base size, neither of which changes during a layout, so the builders
// can call back into list() at any depth.
class MathLayouter {
 public:
  MathLayouter(double baseSize) : font_(MathFont::instance()), baseSize_(baseSize) {}

  // Works in two passes, because an atom's class can still change when its right neighbour is
  // seen, and the gap on its left depends on the final class.
  MathBox list(const MathList& nodes, LayoutStyle st) {
    MathBox box;
    std::vector<std::optional<MathClass>> classes;
    classes.reserve(nodes.size());
    std::optional<MathClass> previous;
    for (const MathNode& node : nodes) {
      if (node.kind == MathNodeKind::space) {
        // An empty entry keeps this vector in step with the nodes. The previous atom is left as it
        // was, so an explicit space doesn't hide an operator's real neighbours.
        classes.push_back(std::nullopt);
        continue;
      }
      MathClass cls = node.mathClass;
      const bool binCannotFollow = !previous || *previous == MathClass::bin ||
                                   *previous == MathClass::op || *previous == MathClass::rel ||
                                   *previous == MathClass::open || *previous == MathClass::punct;
      // A binary operator with no operand on its left is a sign and is spaced as an ordinary atom.
      // In "a = -b" the minus keeps the 5 mu after the relation but gets no gap before b.
      if (cls == MathClass::bin && binCannotFollow) cls = MathClass::ord;
      if ((cls == MathClass::rel || cls == MathClass::close || cls == MathClass::punct) &&
          previous == MathClass::bin) {
        // The operator now lacks a right operand, so it loses its binary spacing as well. The walk
        // backwards skips explicit spaces and stops at the nearest atom, which is that operator.
        for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
          if (*it) {
            *it = MathClass::ord;
            break;
          }
        }
      }
      classes.push_back(cls);
      previous = cls;
    }
    // The same rule for an operator that ends the list, as in "a+", where no following atom
    // triggers the check above.
    if (previous == MathClass::bin) {
      for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
        if (*it) {
          *it = MathClass::ord;
          break;
        }
      }
    }
    std::optional<MathClass> left;
    const double em = sizeOf(st);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (classes[i] && left) {
        // The gap scales with the current em: in "a+b" at 18 px, 4 mu on either side of the plus
        // are 4 px. It is added on top of an explicit space between the two atoms.
        box.width += spacingInMu(*left, *classes[i], st.isScript()) / kMuPerEm * em;
      }
      const MathBox part = node(nodes[i], st);
      box.place(part, QPointF(box.width, 0));
      box.width += part.width;
      box.ascent = std::max(box.ascent, part.ascent);
      box.descent = std::max(box.descent, part.descent);
      // Explicit spaces leave the left neighbour alone, to match the first pass.
      if (classes[i]) left = classes[i];
    }
    return box;
  }

 private:
  double sizeOf(LayoutStyle st) const {
    switch (st.style) {
      case MathStyle::script: return baseSize_ * kScriptScale;
      case MathStyle::scriptScript: return baseSize_ * kScriptScriptScale;
      case MathStyle::display:
      case MathStyle::text: break;
    }
    return baseSize_;
  }
  const MathConstants& c() const { return font_.constants(); }

  // Lays out the nucleus by kind and then attaches scripts in one shared place. Big operators
  // return early because they may put their scripts above and below; falling through would set
  // them twice.
  MathBox node(const MathNode& n, LayoutStyle st) {
    double italic = 0;
    MathBox nucleus;
    switch (n.kind) {
      case MathNodeKind::symbol: nucleus = glyphRun(n.text, n.face, sizeOf(st), &italic); break;
      case MathNodeKind::group: nucleus = list(n.parts[0], st); break;
      case MathNodeKind::fraction: nucleus = fraction(n, st); break;
      case MathNodeKind::radical: nucleus = radical(n, st); break;
      case MathNodeKind::delimited: nucleus = delimited(n, st); break;
      case MathNodeKind::bigOperator: return bigOperator(n, st);
      case MathNodeKind::accent: nucleus = accent(n, st); break;
      case MathNodeKind::text: nucleus = glyphRun(n.text, n.face, sizeOf(st), nullptr); break;
      case MathNodeKind::space: nucleus.width = n.space / kMuPerEm * sizeOf(st); break;
      case MathNodeKind::matrix: nucleus = matrix(n, st); break;
    }
    if (!n.hasSuperscript && !n.hasSubscript) return nucleus;
    // Only symbols count as characters here: their scripts sit at the font's standard heights,
    // while those of other kinds also follow the height and depth of the base.
    return scripts(nucleus, n, st, n.kind == MathNodeKind::symbol, italic);
  }

  MathBox glyphRun(const QString& text, MathFace face, double size, double* italic) {
    MathBox box;
    for (const MathGlyph& g : font_.glyphs(text, face)) {
      MathBoxItem item;
      item.face = face;
      item.glyph = g.index;
      item.origin = QPointF(box.width, 0);
      item.size = size;
      box.items.push_back(item);
      box.width += g.advance * size;
      box.ascent = std::max(box.ascent, -g.bounds.top() * size);
      box.descent = std::max(box.descent, g.bounds.bottom() * size);
      // Overwritten for each glyph, so the caller ends up with the correction of the last one, the
      // glyph a superscript stands next to.
      if (italic) *italic = g.italicCorrection * size;
    }
    return box;
  }

  // Finds how far the superscript goes up and the subscript down as a series of lower bounds, then
  // separates the two if they come too close. The nucleus keeps its place at the left of the
  // result.
  MathBox scripts(const MathBox& base, const MathNode& n, LayoutStyle st, bool characterBase,
                  double italic) {
    const double em = sizeOf(st);
    MathBox box = base;
    std::optional<MathBox> sup;
    std::optional<MathBox> sub;
    if (n.hasSuperscript) sup = list(n.superscript, st.superscript());
    if (n.hasSubscript) sub = list(n.subscript, st.subscript());
    double up = 0;
    double down = 0;
    if (sup) {
      up = (st.cramped ? c().superscriptShiftUpCramped : c().superscriptShiftUp) * em;
      // Keeps the script near the top of a tall base. With the default constants, a base 1.5 em
      // high raises it by 1.25 em instead of 0.36 em.
      if (!characterBase) up = std::max(up, base.ascent - c().superscriptBaselineDropMax * em);
      // Keeps the bottom of a deep superscript clear of the baseline.
      up = std::max(up, sup->descent + c().superscriptBottomMin * em);
    }
    if (sub) {
      down = c().subscriptShiftDown * em;
      if (!characterBase) down = std::max(down, base.descent + c().subscriptBaselineDropMin * em);
      // Keeps the top of a tall subscript from climbing above the font's limit.
      down = std::max(down, sub->ascent - c().subscriptTopMax * em);
    }
    if (sup && sub) {
      // Both terms are heights above the baseline: the bottom of the superscript minus the top of
      // the subscript. A negative result means they overlap.
      const double gap = (up - sup->descent) - (sub->ascent - down);
      const double minimum = c().subSuperscriptGapMin * em;
      if (gap < minimum) {
        // The superscript rises first, but only until its bottom reaches the font's limit; the
        // subscript drops by what is left. With the defaults, a superscript bottom at 0.30 em and
        // a subscript top at 0.25 em lack 0.11 em, so 0.04 goes up and 0.07 goes down.
        const double lift = std::max(0.0, std::min(minimum - gap, c().superscriptBottomMaxWithSubscript * em -
                                                                      (up - sup->descent)));
        up += lift;
        down += minimum - gap - lift;
      }
    }
    // A letter's italic correction moves its superscript right; a large operator's moves its
    // subscript left instead.
    const bool op = n.kind == MathNodeKind::bigOperator;
    const double supShift = op ? 0 : italic;
    const double subShift = op ? -italic : 0;
    // Measured from the right edge of the base. Both scripts start near that edge, so the wider
    // one sets the width, and a subscript pulled left can't make the box narrower than its base.
    double extent = 0;
    if (sup) {
      box.place(*sup, QPointF(base.width + supShift, -up));
      box.ascent = std::max(box.ascent, up + sup->ascent);
      box.descent = std::max(box.descent, sup->descent - up);
      extent = std::max(extent, supShift + sup->width);
    }
    if (sub) {
      box.place(*sub, QPointF(base.width + subShift, down));
      box.ascent = std::max(box.ascent, sub->ascent - down);
      box.descent = std::max(box.descent, down + sub->descent);
      extent = std::max(extent, subShift + sub->width);
    }
    box.width = base.width + extent + c().spaceAfterScript * em;
    return box;
  }

  // A glyph grown to at least `needed` pixels tall and centred on the math axis; an empty
  // text gives the null delimiter's space.
  MathBox grownDelimiter(const QString& text, double needed, double em) {
    MathBox box;
    const std::vector<MathGlyph> found = font_.glyphs(text, MathFace::mathUpright);
    if (text.isEmpty() || found.empty()) {
      box.width = kNullDelimiterSpace * em;
      return box;
    }
    // Variants are measured in ems, hence the division. If even the largest is too short, the font
    // returns that one and the stretch below makes up the rest.
    const MathGlyph g = font_.glyph(font_.verticalVariant(found.front().index, needed / em),
                                    MathFace::mathUpright);
    const double height = g.bounds.height() * em;
    // Applies to height only: a 30 px glyph that needs 40 px is scaled by 1.33 vertically and
    // keeps its advance width.
    const double stretch = height > 0 && height < needed ? needed / height : 1.0;
    const double top = g.bounds.top() * em * stretch;
    const double bottom = g.bounds.bottom() * em * stretch;
    const double axis = c().axisHeight * em;
    // Moves the middle of the ink onto the axis. With the axis at 5 and ink from -14 to 6, the
    // origin becomes -1 and the ink runs from -15 to 5, centred on -5.
    const double originY = -axis - (top + bottom) / 2;
    MathBoxItem item;
    item.face = MathFace::mathUpright;
    item.glyph = g.index;
    item.origin = QPointF(0, originY);
    item.size = em;
    item.stretchY = stretch;
    box.items.push_back(item);
    box.width = g.advance * em;
    box.ascent = -(originY + top);
    box.descent = originY + bottom;
    return box;
  }

  // Delimiters are symmetric about the axis, so the side of the body that reaches further from it
  // counts twice. They may fall a little short of full cover: at 20 px a body needing 40 px gives
  // the larger of 36.04 and 30. Beyond about 5 em the fixed shortfall takes over from the factor.
  double delimiterSizeFor(const MathBox& body, double em) const {
    const double axis = c().axisHeight * em;
    const double half = std::max(body.ascent - axis, body.descent + axis);
    return std::max(2 * half * kDelimiterFactor, 2 * half - kDelimiterShortfall * em);
  }

  // Joins on a common baseline. The part must be placed before the width grows, since the old
  // width is its x position.
  static void appendRight(MathBox& box, const MathBox& part) {
    box.place(part, QPointF(box.width, 0));
    box.width += part.width;
    box.ascent = std::max(box.ascent, part.ascent);
    box.descent = std::max(box.descent, part.descent);
  }

  MathBox fraction(const MathNode& n, LayoutStyle st) {
    // Changing the local style here, before the em is taken, makes a forced style also set the
    // size and the style of both parts, even inside a script.
    if (n.fractionStyle == FractionStyle::display) st.style = MathStyle::display;
    if (n.fractionStyle == FractionStyle::text) st.style = MathStyle::text;
    const double em = sizeOf(st);
    const bool display = st.style == MathStyle::display;
    const MathBox numerator = list(n.parts[0], st.numerator());
    const MathBox denominator = list(n.parts[1], st.denominator());
    const double rule = c().fractionRuleThickness * em;
    const double axis = c().axisHeight * em;
    double up = (display ? c().fractionNumeratorDisplayStyleShiftUp : c().fractionNumeratorShiftUp) * em;
    double down = (display ? c().fractionDenominatorDisplayStyleShiftDown
                           : c().fractionDenominatorShiftDown) * em;
    const double numeratorGap =
        (display ? c().fractionNumDisplayStyleGapMin : c().fractionNumeratorGapMin) * em;
    const double denominatorGap =
        (display ? c().fractionDenomDisplayStyleGapMin : c().fractionDenominatorGapMin) * em;
    // The standard shift holds unless the numerator's depth would eat into the gap above the rule.
    // At 20 px in display style with the defaults the shift is 13.6; a descent of 8 needs 5 + 0.4
    // + 2.4 + 8 = 15.8, which wins.
    up = std::max(up, axis + rule / 2 + numeratorGap + numerator.descent);
    // The mirror image below the rule; the axis is subtracted because the rule lies above the
    // baseline and the shift is measured down from it.
    down = std::max(down, denominatorGap + rule / 2 - axis + denominator.ascent);
    const double pad = kNullDelimiterSpace * em;
    const double inner = std::max(numerator.width, denominator.width);
    MathBox box;
    box.width = inner + 2 * pad;
    box.place(numerator, QPointF(pad + (inner - numerator.width) / 2, -up));
    box.place(denominator, QPointF(pad + (inner - denominator.width) / 2, down));
    MathBoxItem bar;
    bar.kind = MathBoxItem::Kind::rule;
    bar.rect = QRectF(pad, -axis - rule / 2, inner, rule);
    box.items.push_back(bar);
    box.ascent = std::max(up + numerator.ascent, axis + rule / 2);
    box.descent = std::max(down + denominator.descent, rule / 2 - axis);
    return box;
  }

  // Sizes the sign to the body plus gap and rule, then lines up sign, bar and body from the top of
  // the bar. The node needs a second part even when there is no degree, because its emptiness is
  // tested.
  MathBox radical(const MathNode& n, LayoutStyle st) {
    const double em = sizeOf(st);
    const MathBox body = list(n.parts[0], st.crampedStyle());
    const double rule = c().radicalRuleThickness * em;
    double gap = (st.style == MathStyle::display ? c().radicalDisplayStyleVerticalGap
                                                 : c().radicalVerticalGap) * em;
    const double needed = body.height() + gap + rule;
    MathBox sign;
    const std::vector<MathGlyph> root = font_.glyphs(QString(QChar(0x221A)), MathFace::mathUpright);
    // Used when the font has no root glyph: the bar is still drawn, with this much blank space
    // before it.
    double signAdvance = 0.8 * em;
    double ruleTop = -(body.ascent + gap + rule);
    if (!root.empty()) {
      const MathGlyph g = font_.glyph(font_.verticalVariant(root.front().index, needed / em),
                                      MathFace::mathUpright);
      const double height = g.bounds.height() * em;
      const double stretch = height > 0 && height < needed ? needed / height : 1.0;
      // A variant taller than needed would leave its surplus below the body. Half of it goes into
      // the gap instead: 36 px where 30 are needed widens the gap by 3. The top of the bar has to
      // be worked out again afterwards.
      if (stretch == 1.0) gap += (height - needed) / 2;
      ruleTop = -(body.ascent + gap + rule);
      MathBoxItem item;
      item.face = MathFace::mathUpright;
      item.glyph = g.index;
      item.size = em;
      item.stretchY = stretch;
      // Puts the top of the sign's ink level with the top of the bar, so that the two join.
      item.origin = QPointF(0, ruleTop - g.bounds.top() * em * stretch);
      sign.items.push_back(item);
      signAdvance = g.advance * em;
      sign.ascent = -ruleTop;
      sign.descent = item.origin.y() + g.bounds.bottom() * em * stretch;
    }
    MathBox box;
    double signX = 0;
    if (!n.parts[1].empty()) {
      const MathBox degree = list(n.parts[1], {MathStyle::scriptScript, false});
      const double before = c().radicalKernBeforeDegree * em;
      const double after = c().radicalKernAfterDegree * em;
      const double totalHeight = sign.ascent + sign.descent;
      // The font gives the degree's bottom as a share of the sign's height, counted from the
      // sign's foot; taking off the descent makes it a height above the baseline. An ascent of 20
      // and a descent of 4 give 0.6 × 24 - 4 = 10.4.
      const double raise = c().radicalDegreeBottomRaisePercent * totalHeight - sign.descent;
      box.place(degree, QPointF(before, -raise - degree.descent));
      box.ascent = std::max(box.ascent, raise + degree.descent + degree.ascent);
      // The second kern is negative by default and tucks the sign under the degree. At 20 px a
      // degree 7 px wide puts the sign at 5.6 + 7 - 11.2 = 1.4; a very narrow one would go below
      // zero and is held at the left edge.
      signX = std::max(0.0, before + degree.width + after);
    }
    box.place(sign, QPointF(signX, 0));
    const double bodyX = signX + signAdvance;
    box.place(body, QPointF(bodyX, 0));
    MathBoxItem bar;
    bar.kind = MathBoxItem::Kind::rule;
    bar.rect = QRectF(bodyX, ruleTop, body.width, rule);
    box.items.push_back(bar);
    box.width = bodyX + body.width;
    box.ascent = std::max(box.ascent, -ruleTop + c().radicalExtraAscender * em);
    box.descent = std::max({box.descent, body.descent, sign.descent});
    return box;
  }

  MathBox delimited(const MathNode& n, LayoutStyle st) {
    const double em = sizeOf(st);
    const MathBox body = list(n.parts[0], st);
    // One target height serves both sides, so the pair is sized to the same body even when the two
    // characters differ.
    const double needed = delimiterSizeFor(body, em);
    MathBox box = grownDelimiter(n.text, needed, em);
    appendRight(box, body);
    appendRight(box, grownDelimiter(n.closing, needed, em));
    return box;
  }

  // Sets a name such as "lim" as upright text on the baseline, and a symbol as a single glyph
  // centred on the axis. The first character decides which.
  MathBox bigOperator(const MathNode& n, LayoutStyle st) {
    const double em = sizeOf(st);
    const bool display = st.style == MathStyle::display;
    const bool named = !n.text.isEmpty() && n.text.front().isLetter();
    MathBox nucleus;
    double italic = 0;
    if (named) {
      nucleus = glyphRun(n.text, MathFace::mathUpright, em, nullptr);
    } else {
      const std::vector<MathGlyph> found = font_.glyphs(n.text, MathFace::mathUpright);
      if (!found.empty()) {
        // Only display style asks for a taller variant. The minimum height is already in ems, so
        // it isn't divided as in the delimiters.
        const quint32 index = display ? font_.verticalVariant(found.front().index,
                                                              c().displayOperatorMinHeight)
                                      : found.front().index;
        const MathGlyph g = font_.glyph(index, MathFace::mathUpright);
        const double axis = c().axisHeight * em;
        const double originY = -axis - (g.bounds.top() + g.bounds.bottom()) * em / 2;
        MathBoxItem item;
        item.face = MathFace::mathUpright;
        item.glyph = g.index;
        item.size = em;
        item.origin = QPointF(0, originY);
        nucleus.items.push_back(item);
        nucleus.width = g.advance * em;
        nucleus.ascent = -(originY + g.bounds.top() * em);
        nucleus.descent = originY + g.bounds.bottom() * em;
        italic = g.italicCorrection * em;
      }
    }
    if (!n.hasSuperscript && !n.hasSubscript) return nucleus;
    // Outside display style limits become ordinary side scripts. They follow the operator's height
    // and depth, since it isn't passed as a character.
    if (!(n.limits && display)) return scripts(nucleus, n, st, false, italic);

    std::optional<MathBox> upper;
    std::optional<MathBox> lower;
    if (n.hasSuperscript) upper = list(n.superscript, st.superscript());
    if (n.hasSubscript) lower = list(n.subscript, st.subscript());
    double width = nucleus.width;
    if (upper) width = std::max(width, upper->width);
    if (lower) width = std::max(width, lower->width);
    MathBox box;
    box.width = width;
    box.place(nucleus, QPointF((width - nucleus.width) / 2, 0));
    box.ascent = nucleus.ascent;
    box.descent = nucleus.descent;
    if (upper) {
      // The larger of two demands: a clear gap below the limit's ink, or a minimum distance from
      // the operator's top to the limit's baseline. Subtracting the descent lets both be compared
      // as gaps.
      const double rise = nucleus.ascent + upper->descent +
                          std::max(c().upperLimitGapMin * em,
                                   c().upperLimitBaselineRiseMin * em - upper->descent);
      // A slanted operator leans right at the top, so the upper limit moves right by half the
      // italic correction and the lower one left by the same amount.
      box.place(*upper, QPointF((width - upper->width + italic) / 2, -rise));
      box.ascent = rise + upper->ascent;
    }
    if (lower) {
      // With the defaults at 20 px, a lower limit 7 px high compares 3.4 with 12 - 7 = 5, so its
      // baseline lands 12 px below the operator.
      const double drop = nucleus.descent + lower->ascent +
                          std::max(c().lowerLimitGapMin * em,
                                   c().lowerLimitBaselineDropMin * em - lower->ascent);
      box.place(*lower, QPointF((width - lower->width - italic) / 2, drop));
      box.descent = drop + lower->descent;
    }
    return box;
  }

  MathBox accent(const MathNode& n, LayoutStyle st) {
    const double em = sizeOf(st);
    // The body is cramped to keep its superscripts low under the accent or rule.
    const MathBox body = list(n.parts[0], st.crampedStyle());
    MathBox box = body;
    if (n.overline) {
      const double gap = c().overbarVerticalGap * em;
      const double rule = c().overbarRuleThickness * em;
      MathBoxItem bar;
      bar.kind = MathBoxItem::Kind::rule;
      bar.rect = QRectF(0, -(body.ascent + gap + rule), body.width, rule);
      box.items.push_back(bar);
      box.ascent = body.ascent + gap + rule + c().overbarExtraAscender * em;
      return box;
    }
    const std::vector<MathGlyph> found = font_.glyphs(n.text, MathFace::mathUpright);
    if (found.empty()) return box;
    const quint32 index =
        n.wide ? font_.horizontalVariant(found.front().index, body.width / em) : found.front().index;
    const MathGlyph g = font_.glyph(index, MathFace::mathUpright);
    // A single glyph says where its accent belongs (italic letters lean right).
    double centre = body.width / 2;
    // Holds for one plain symbol without scripts that maps to one glyph; other bodies keep the
    // accent over the middle of their width.
    const MathNode* single = n.parts[0].size() == 1 ? &n.parts[0].front() : nullptr;
    if (single && single->kind == MathNodeKind::symbol && !single->hasSuperscript &&
        !single->hasSubscript) {
      const std::vector<MathGlyph> base = font_.glyphs(single->text, single->face);
      if (base.size() == 1) centre = base.front().topAccent * em;
    }
    // Accent glyphs are drawn to clear a base of the font's accent height, so only the excess is
    // added. At 20 px that height is 9 by default: a body 14 high lifts the accent by 5, and one 8
    // high doesn't move it.
    const double lift = std::max(0.0, body.ascent - c().accentBaseHeight * em);
    MathBoxItem item;
    item.face = MathFace::mathUpright;
    item.glyph = g.index;
    item.size = em;
    // Brings the accent's own attachment point over the chosen centre. The box keeps the width of
    // the body, so a wider accent can overhang it without pushing its neighbours away.
    item.origin = QPointF(centre - g.topAccent * em, -lift);
    box.items.push_back(item);
    box.ascent = std::max(body.ascent, lift - g.bounds.top() * em);
    return box;
  }

  // Lays out the cells first, since a column's width and a row's height depend on their largest
  // cell, and places them in a second pass. Cells are read row by row, so the node must hold at
  // least rows × columns parts.
  MathBox matrix(const MathNode& n, LayoutStyle st) {
    const LayoutStyle cellStyle =
        st.style == MathStyle::display ? LayoutStyle{MathStyle::text, st.cramped} : st;
    const double em = sizeOf(st);
    const int rows = n.rows;
    const int columns = n.columns;
    std::vector<MathBox> cells;
    cells.reserve(n.parts.size());
    for (const MathList& cell : n.parts) cells.push_back(list(cell, cellStyle));
    std::vector<double> widths(static_cast<std::size_t>(columns), 0);
    // Starting from the strut gives a row at least 1.2 em, so rows of low letters keep an even
    // pitch and only taller cells push rows apart.
    std::vector<double> ascents(static_cast<std::size_t>(rows), kMatrixStrutAscent * em);
    std::vector<double> descents(static_cast<std::size_t>(rows), kMatrixStrutDescent * em);
    for (int r = 0; r < rows; ++r) {
      for (int col = 0; col < columns; ++col) {
        const MathBox& cell = cells[static_cast<std::size_t>(r * columns + col)];
        widths[col] = std::max(widths[col], cell.width);
        ascents[r] = std::max(ascents[r], cell.ascent);
        descents[r] = std::max(descents[r], cell.descent);
      }
    }
    double total = 0;
    for (int r = 0; r < rows; ++r) total += ascents[r] + descents[r];
    const double axis = c().axisHeight * em;
    const bool leftAligned = n.matrixKind == MatrixKind::cases;
    MathBox grid;
    // Starts at the top edge of a grid centred on the axis; each row then moves down by its ascent
    // to its baseline and by its descent to the next row. Two strut rows at 20 px total 48, so the
    // top is at -29 and the baselines at -12.2 and 11.8.
    double y = -axis - total / 2;
    for (int r = 0; r < rows; ++r) {
      y += ascents[r];
      double x = 0;
      for (int col = 0; col < columns; ++col) {
        const MathBox& cell = cells[static_cast<std::size_t>(r * columns + col)];
        const double offset = leftAligned ? 0 : (widths[col] - cell.width) / 2;
        grid.place(cell, QPointF(x + offset, y));
        // The gap goes between columns only, so the last column ends flush with the closing
        // delimiter.
        x += widths[col] + (col + 1 < columns ? kMatrixColumnGap * em : 0);
      }
      grid.width = x;
      y += descents[r];
    }
    grid.ascent = axis + total / 2;
    grid.descent = total / 2 - axis;
    QString open;
    QString close;
    switch (n.matrixKind) {
      case MatrixKind::plain: return grid;
      case MatrixKind::parentheses: open = "("; close = ")"; break;
      case MatrixKind::brackets: open = "["; close = "]"; break;
      // The closing side stays empty and is skipped below, so not even the null delimiter's space
      // is added.
      case MatrixKind::cases: open = "{"; break;
    }
    const double needed = delimiterSizeFor(grid, em);
    MathBox box = grownDelimiter(open, needed, em);
    if (n.matrixKind == MatrixKind::cases) box.width += kCasesBraceGap * em;
    appendRight(box, grid);
    if (!close.isEmpty()) appendRight(box, grownDelimiter(close, needed, em));
    return box;
  }

  const MathFont& font_;
  double baseSize_;
};

}  // namespace

// Starts uncramped with a new layouter for each call. The size belongs to the base style, so
// starting in script style already sets the outermost list at 0.7 of it.
MathBox layoutMath(const MathList& list, MathStyle style, double pixelSize) {
  MathLayouter layouter(pixelSize);
  return layouter.list(list, LayoutStyle{style, false});
}

}  // namespace nolvex::math
