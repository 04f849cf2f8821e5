/*
 * Answers the parser's questions about names and characters: which text a command or character
 * stands for, which math class it has, and whether it is an operator, delimiter, accent or space.
 * Commands for symbols and operators come from two constant tables that are turned into hashes on
 * first use, while the smaller sets are plain comparisons. Names are passed without their
 * backslash, except to the delimiter lookup, which takes the whole token. An empty optional means
 * the name is unknown, which differs from a found but empty text.
 */
#include "utils/math/MathSymbols.h"

#include <QHash>

namespace nolvex::math {
namespace {

// Code points above U+FFFF become two UTF-16 units, so the text of one symbol may have size 2:
// 0x1D6FC gives D835 DEFC.
QString codePointText(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

// One row of the symbol table. The code point is 32 bits wide because the italic Greek letters lie
// above U+FFFF.
struct SymbolEntry {
  const char* name;
  char32_t codePoint;
  MathClass mathClass;
};

// Lower-case Greek in math italic (as TeX sets it), upper-case Greek upright.
const SymbolEntry kMathSymbolEntries[] = {
    {"alpha", 0x1D6FC, MathClass::ord},     {"beta", 0x1D6FD, MathClass::ord},
    {"gamma", 0x1D6FE, MathClass::ord},     {"delta", 0x1D6FF, MathClass::ord},
    {"epsilon", 0x1D716, MathClass::ord},   {"varepsilon", 0x1D700, MathClass::ord},
    {"zeta", 0x1D701, MathClass::ord},      {"eta", 0x1D702, MathClass::ord},
    {"theta", 0x1D703, MathClass::ord},     {"vartheta", 0x1D717, MathClass::ord},
    {"iota", 0x1D704, MathClass::ord},      {"kappa", 0x1D705, MathClass::ord},
    {"lambda", 0x1D706, MathClass::ord},    {"mu", 0x1D707, MathClass::ord},
    {"nu", 0x1D708, MathClass::ord},        {"xi", 0x1D709, MathClass::ord},
    {"omicron", 0x1D70A, MathClass::ord},   {"pi", 0x1D70B, MathClass::ord},
    {"varpi", 0x1D71B, MathClass::ord},     {"rho", 0x1D70C, MathClass::ord},
    {"varrho", 0x1D71A, MathClass::ord},    {"sigma", 0x1D70E, MathClass::ord},
    {"varsigma", 0x1D70D, MathClass::ord},  {"tau", 0x1D70F, MathClass::ord},
    {"upsilon", 0x1D710, MathClass::ord},   {"phi", 0x1D719, MathClass::ord},
    {"varphi", 0x1D711, MathClass::ord},    {"chi", 0x1D712, MathClass::ord},
    {"psi", 0x1D713, MathClass::ord},       {"omega", 0x1D714, MathClass::ord},
    {"Gamma", 0x0393, MathClass::ord},      {"Delta", 0x0394, MathClass::ord},
    {"Theta", 0x0398, MathClass::ord},      {"Lambda", 0x039B, MathClass::ord},
    {"Xi", 0x039E, MathClass::ord},         {"Pi", 0x03A0, MathClass::ord},
    {"Sigma", 0x03A3, MathClass::ord},      {"Upsilon", 0x03A5, MathClass::ord},
    {"Phi", 0x03A6, MathClass::ord},        {"Psi", 0x03A8, MathClass::ord},
    {"Omega", 0x03A9, MathClass::ord},
    {"cdot", 0x22C5, MathClass::bin},       {"times", 0x00D7, MathClass::bin},
    {"pm", 0x00B1, MathClass::bin},         {"mp", 0x2213, MathClass::bin},
    {"div", 0x00F7, MathClass::bin},        {"ast", 0x2217, MathClass::bin},
    {"circ", 0x2218, MathClass::bin},       {"bullet", 0x2219, MathClass::bin},
    {"cup", 0x222A, MathClass::bin},        {"cap", 0x2229, MathClass::bin},
    {"wedge", 0x2227, MathClass::bin},      {"land", 0x2227, MathClass::bin},
    {"vee", 0x2228, MathClass::bin},        {"lor", 0x2228, MathClass::bin},
    {"setminus", 0x2216, MathClass::bin},   {"star", 0x22C6, MathClass::bin},
    {"oplus", 0x2295, MathClass::bin},      {"otimes", 0x2297, MathClass::bin},
    {"le", 0x2264, MathClass::rel},         {"leq", 0x2264, MathClass::rel},
    {"ge", 0x2265, MathClass::rel},         {"geq", 0x2265, MathClass::rel},
    {"ne", 0x2260, MathClass::rel},         {"neq", 0x2260, MathClass::rel},
    {"approx", 0x2248, MathClass::rel},     {"equiv", 0x2261, MathClass::rel},
    {"sim", 0x223C, MathClass::rel},        {"simeq", 0x2243, MathClass::rel},
    {"cong", 0x2245, MathClass::rel},       {"propto", 0x221D, MathClass::rel},
    {"ll", 0x226A, MathClass::rel},         {"gg", 0x226B, MathClass::rel},
    {"in", 0x2208, MathClass::rel},         {"notin", 0x2209, MathClass::rel},
    {"ni", 0x220B, MathClass::rel},         {"subset", 0x2282, MathClass::rel},
    {"supset", 0x2283, MathClass::rel},     {"subseteq", 0x2286, MathClass::rel},
    {"supseteq", 0x2287, MathClass::rel},   {"to", 0x2192, MathClass::rel},
    {"rightarrow", 0x2192, MathClass::rel}, {"leftarrow", 0x2190, MathClass::rel},
    {"gets", 0x2190, MathClass::rel},       {"leftrightarrow", 0x2194, MathClass::rel},
    {"Rightarrow", 0x21D2, MathClass::rel}, {"Leftarrow", 0x21D0, MathClass::rel},
    {"Leftrightarrow", 0x21D4, MathClass::rel}, {"mapsto", 0x21A6, MathClass::rel},
    {"implies", 0x27F9, MathClass::rel},    {"iff", 0x27FA, MathClass::rel},
    {"perp", 0x22A5, MathClass::rel},       {"parallel", 0x2225, MathClass::rel},
    {"mid", 0x2223, MathClass::rel},
    {"infty", 0x221E, MathClass::ord},      {"partial", 0x1D715, MathClass::ord},
    {"nabla", 0x2207, MathClass::ord},      {"forall", 0x2200, MathClass::ord},
    {"exists", 0x2203, MathClass::ord},     {"neg", 0x00AC, MathClass::ord},
    {"lnot", 0x00AC, MathClass::ord},       {"emptyset", 0x2205, MathClass::ord},
    {"varnothing", 0x2205, MathClass::ord}, {"angle", 0x2220, MathClass::ord},
    {"prime", 0x2032, MathClass::ord},      {"ell", 0x2113, MathClass::ord},
    {"hbar", 0x210F, MathClass::ord},       {"aleph", 0x2135, MathClass::ord},
    {"Re", 0x211C, MathClass::ord},         {"Im", 0x2111, MathClass::ord},
    {"dots", 0x2026, MathClass::inner},     {"ldots", 0x2026, MathClass::inner},
    {"cdots", 0x22EF, MathClass::inner},    {"vdots", 0x22EE, MathClass::ord},
    {"ddots", 0x22F1, MathClass::inner},
    {"langle", 0x27E8, MathClass::open},    {"rangle", 0x27E9, MathClass::close},
    {"lbrace", '{', MathClass::open},       {"rbrace", '}', MathClass::close},
    {"{", '{', MathClass::open},            {"}", '}', MathClass::close},
    {"lfloor", 0x230A, MathClass::open},    {"rfloor", 0x230B, MathClass::close},
    {"lceil", 0x2308, MathClass::open},     {"rceil", 0x2309, MathClass::close},
    {"vert", '|', MathClass::ord},          {"|", 0x2016, MathClass::ord},
    {"Vert", 0x2016, MathClass::ord},       {"%", '%', MathClass::ord},
    {"#", '#', MathClass::ord},             {"&", '&', MathClass::ord},
    {"$", '$', MathClass::ord},             {"_", '_', MathClass::ord},
};

// One row of the operator table. `limits` is only the starting value for the node; \limits or
// \nolimits after the operator overrides it.
struct OperatorEntry {
  const char* name;
  char32_t codePoint;  // 0 for a named operator
  bool limits;
};

// The row for `sum` gives the sign U+2211, while `lim` has code point 0 and is set as its own
// name. The integrals start without limits, unlike the sums, products, unions and intersections.
const OperatorEntry kMathOperatorEntries[] = {
    {"sum", 0x2211, true},    {"prod", 0x220F, true},    {"coprod", 0x2210, true},
    {"bigcup", 0x22C3, true}, {"bigcap", 0x22C2, true},  {"int", 0x222B, false},
    {"iint", 0x222C, false},  {"iiint", 0x222D, false},  {"oint", 0x222E, false},
    {"lim", 0, true},         {"max", 0, true},          {"min", 0, true},
    {"sup", 0, true},         {"inf", 0, true},          {"det", 0, true},
    {"gcd", 0, true},         {"Pr", 0, true},           {"sin", 0, false},
    {"cos", 0, false},        {"tan", 0, false},         {"cot", 0, false},
    {"sec", 0, false},        {"csc", 0, false},         {"arcsin", 0, false},
    {"arccos", 0, false},     {"arctan", 0, false},      {"sinh", 0, false},
    {"cosh", 0, false},       {"tanh", 0, false},        {"log", 0, false},
    {"ln", 0, false},         {"lg", 0, false},          {"exp", 0, false},
    {"arg", 0, false},        {"deg", 0, false},         {"dim", 0, false},
    {"ker", 0, false},        {"hom", 0, false},
};

// Built once, on the first lookup, and constant afterwards, so references to it stay valid.
// Aliases such as `le` and `leq` need a row each. Should a name stand in the table twice, the
// later row would win, as insert() replaces the value.
const QHash<QString, MathSymbol>& commandSymbols() {
  static const QHash<QString, MathSymbol> table = [] {
    QHash<QString, MathSymbol> built;
    for (const SymbolEntry& entry : kMathSymbolEntries) {
      built.insert(QString::fromLatin1(entry.name),
                   MathSymbol{codePointText(entry.codePoint), entry.mathClass});
    }
    return built;
  }();
  return table;
}

const QHash<QString, MathOperator>& commandOperators() {
  static const QHash<QString, MathOperator> table = [] {
    QHash<QString, MathOperator> built;
    for (const OperatorEntry& entry : kMathOperatorEntries) {
      const QString name = QString::fromLatin1(entry.name);
      // `named` travels with the entry because the parser picks the face by it: `sin` comes out
      // upright, the sign of `sum` does not.
      const bool named = entry.codePoint == 0;
      built.insert(name, MathOperator{named ? name : codePointText(entry.codePoint), entry.limits,
                                      named});
    }
    return built;
  }();
  return table;
}

}  // namespace

// Case matters: `Gamma` and `gamma` are different symbols. The lookup uses constFind so that a
// missing name can be told from an entry.
std::optional<MathSymbol> symbolForCommand(const QString& name) {
  const auto found = commandSymbols().constFind(name);
  if (found == commandSymbols().constEnd()) return std::nullopt;
  return *found;
}

// Letters of any script and ASCII digits come first as ordinary atoms, then the ASCII punctuation
// with a class of its own. The text returned is unstyled; the parser applies the face to ASCII
// letters and digits afterwards.
std::optional<MathSymbol> symbolForCharacter(QChar c) {
  const char16_t u = c.unicode();
  if (c.isDigit() && u < 0x80) return MathSymbol{QString(c), MathClass::ord};
  if (c.isLetter()) return MathSymbol{QString(c), MathClass::ord};
  switch (u) {
    case '+': return MathSymbol{QStringLiteral("+"), MathClass::bin};
    // The hyphen and the asterisk are replaced by the minus sign and the asterisk operator, so the
    // text differs from the source character here.
    case '-': return MathSymbol{codePointText(0x2212), MathClass::bin};
    case '*': return MathSymbol{codePointText(0x2217), MathClass::bin};
    case '=': return MathSymbol{QStringLiteral("="), MathClass::rel};
    case '<': return MathSymbol{QStringLiteral("<"), MathClass::rel};
    case '>': return MathSymbol{QStringLiteral(">"), MathClass::rel};
    case ':': return MathSymbol{QStringLiteral(":"), MathClass::rel};
    case ',': return MathSymbol{QStringLiteral(","), MathClass::punct};
    case ';': return MathSymbol{QStringLiteral(";"), MathClass::punct};
    case '(': return MathSymbol{QStringLiteral("("), MathClass::open};
    case '[': return MathSymbol{QStringLiteral("["), MathClass::open};
    case ')': return MathSymbol{QStringLiteral(")"), MathClass::close};
    case ']': return MathSymbol{QStringLiteral("]"), MathClass::close};
    case '!': return MathSymbol{QStringLiteral("!"), MathClass::close};
    case '?': return MathSymbol{QStringLiteral("?"), MathClass::close};
    case '.': return MathSymbol{QStringLiteral("."), MathClass::ord};
    case '/': return MathSymbol{QStringLiteral("/"), MathClass::ord};
    case '|': return MathSymbol{QStringLiteral("|"), MathClass::ord};
    case '@': return MathSymbol{QStringLiteral("@"), MathClass::ord};
    case '"': return MathSymbol{QStringLiteral("\""), MathClass::ord};
    default: break;
  }
  // Other printable characters outside ASCII, such as a typed ∞, pass as ordinary atoms. The ASCII
  // characters not listed above, for example #, $, % and ~, give nothing, and the parser reports
  // them as unexpected; `\%` is the way to write a percent sign.
  if (u >= 0x80 && !c.isSpace() && !c.isSurrogate() && c.isPrint()) {
    return MathSymbol{QString(c), MathClass::ord};
  }
  return std::nullopt;
}

// The parser asks this before symbolForCommand, so a name in both tables would be an operator.
std::optional<MathOperator> operatorForCommand(const QString& name) {
  const auto found = commandOperators().constFind(name);
  if (found == commandOperators().constEnd()) return std::nullopt;
  return *found;
}

// `token` is one character or a command with its backslash. A `.` gives an empty string, the valid
// answer for an invisible side, whereas nullopt means that the token is no delimiter. Which side
// it stands on is not checked, so `\left)` is accepted.
std::optional<QString> delimiterFor(const QString& token) {
  if (token == QLatin1String(".")) return QString();
  if (token == QLatin1String("(") || token == QLatin1String(")") ||
      token == QLatin1String("[") || token == QLatin1String("]") ||
      token == QLatin1String("|") || token == QLatin1String("/")) {
    return token;
  }
  // As delimiters, < and > become angle brackets; as plain characters they stay relations.
  if (token == QLatin1String("<")) return codePointText(0x27E8);
  if (token == QLatin1String(">")) return codePointText(0x27E9);
  if (!token.startsWith(QLatin1Char('\\'))) return std::nullopt;
  const QString name = token.mid(1);
  static const QStringList delimiterCommands{
      "{", "}", "|", "langle", "rangle", "lbrace", "rbrace", "vert", "Vert",
      "lfloor", "rfloor", "lceil", "rceil"};
  if (!delimiterCommands.contains(name)) return std::nullopt;
  // Dereferenced without a test, which holds because each name in the list above has a row in the
  // symbol table. A name added to the list needs a row there too.
  return symbolForCommand(name)->text;
}

// The marks are combining characters. A wide accent has the same mark as its narrow form, and the
// parser tells them apart by the `wide` prefix of the name. \overline has no mark: its empty
// string makes the parser set the node's overline flag.
std::optional<QString> accentFor(const QString& name) {
  if (name == QLatin1String("hat")) return codePointText(0x0302);
  if (name == QLatin1String("widehat")) return codePointText(0x0302);
  if (name == QLatin1String("bar")) return codePointText(0x0304);
  if (name == QLatin1String("vec")) return codePointText(0x20D7);
  if (name == QLatin1String("dot")) return codePointText(0x0307);
  if (name == QLatin1String("ddot")) return codePointText(0x0308);
  if (name == QLatin1String("tilde")) return codePointText(0x0303);
  if (name == QLatin1String("widetilde")) return codePointText(0x0303);
  if (name == QLatin1String("overline")) return QString();
  return std::nullopt;
}

// Widths share one unit in which \quad is 18, so `\,` at 3 is a sixth of a quad. `\!` is negative
// and pulls its neighbours together.
std::optional<double> spaceForCommand(const QString& name) {
  if (name == QLatin1String(",")) return 3.0;
  if (name == QLatin1String(":") || name == QLatin1String(">")) return 4.0;
  if (name == QLatin1String(";")) return 5.0;
  if (name == QLatin1String("!")) return -3.0;
  if (name == QLatin1String(" ")) return 6.0;
  if (name == QLatin1String("quad")) return 18.0;
  if (name == QLatin1String("qquad")) return 36.0;
  return std::nullopt;
}

// Adds the letter's place in the alphabet to the first code point of the styled range: italic c is
// 0x1D44E + 2 = 0x1D450 and bold 7 is 0x1D7CE + 7 = 0x1D7D5. Whatever has no styled form here,
// such as a digit in the italic face or any letter in the upright one, is returned unchanged.
QString styledLetter(QChar letter, MathFace face) {
  const char16_t u = letter.unicode();
  const bool upper = u >= 'A' && u <= 'Z';
  const bool lower = u >= 'a' && u <= 'z';
  const bool digit = u >= '0' && u <= '9';
  if (face == MathFace::mathItalic) {
    // Must come before the range below, which would give 0x1D44E + 7 = 0x1D455. Unicode leaves
    // that place unassigned, as italic h already exists as U+210E.
    if (u == 'h') return codePointText(0x210E);
    if (upper) return codePointText(0x1D434 + (u - 'A'));
    if (lower) return codePointText(0x1D44E + (u - 'a'));
  }
  if (face == MathFace::mathBold) {
    if (upper) return codePointText(0x1D400 + (u - 'A'));
    if (lower) return codePointText(0x1D41A + (u - 'a'));
    if (digit) return codePointText(0x1D7CE + (u - '0'));
  }
  return QString(letter);
}

}  // namespace nolvex::math
