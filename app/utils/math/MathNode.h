#pragma once
// The tree a TeX math source parses into: atoms with their spacing class, scripts and parts.

#include <QString>
#include <vector>

namespace nolvex::math {

// The spacing classes of TeX's inter-atom spacing table.
enum class MathClass { ord, op, bin, rel, open, close, punct, inner };

// How the glyphs of a symbol are chosen: from the math font (letters italic or upright, or
// bold) or from the text face.
enum class MathFace { mathItalic, mathUpright, mathBold, text, textBold };

enum class MathNodeKind {
  symbol,     // one or more characters of the math font, as one atom
  group,      // {…}: parts[0]
  fraction,   // parts[0] over parts[1]
  radical,    // parts[0] under the root sign, parts[1] the degree (may be empty)
  delimited,  // \left text … \right closing: parts[0] between grown delimiters
  bigOperator,  // text is the operator's character or its name
  accent,     // text is the accent's character over parts[0]; overline draws a rule
  text,       // text in the text face
  space,      // a horizontal space of `space` mu (18 mu to the em)
  matrix,     // parts are the cells, row by row, `columns` wide
};

enum class FractionStyle { automatic, display, text };
enum class MatrixKind { plain, parentheses, brackets, cases };

struct MathNode;
using MathList = std::vector<MathNode>;

struct MathNode {
  MathNodeKind kind = MathNodeKind::symbol;
  MathClass mathClass = MathClass::ord;
  MathFace face = MathFace::mathItalic;
  QString text;
  QString closing;  // the right delimiter of a delimited node
  std::vector<MathList> parts;
  MathList superscript;
  MathList subscript;
  bool hasSuperscript = false;
  bool hasSubscript = false;
  bool limits = false;      // big operators: scripts above and below in display style
  bool overline = false;    // accents: a rule in place of a glyph
  bool wide = false;        // accents: grown to the width of what they stand over
  FractionStyle fractionStyle = FractionStyle::automatic;
  MatrixKind matrixKind = MatrixKind::plain;
  int columns = 0;
  int rows = 0;
  double space = 0;
};

}  // namespace nolvex::math
