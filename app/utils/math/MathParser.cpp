/*
 * Turns TeX math source into lists of MathNode by recursive descent, without a separate token
 * stage. One position walks the source: lists ask for atoms, atoms may be commands, and commands
 * read arguments and further lists. A list stops at a closing token without consuming it, so the
 * method that opened the construct must check that token and step over it. A syntax error leaves
 * as an exception from whatever depth and becomes a position and message in the result, so a
 * parser object serves one source only.
 */
#include "utils/math/MathParser.h"

#include <utility>

#include "utils/math/MathSymbols.h"

namespace nolvex::math {
namespace {

// Thrown by fail() and caught in parseMath, so the parse methods need no error result.
struct MathSyntaxFailure {
  int position;
  QString message;
};

// What ends a list besides the end of the source.
enum class ListEnd { source, brace, bracket, right, cell };

// depth_ and face_ are put back on a normal return but not when a failure is thrown, so a parser
// that has failed must not be used again.
class MathParser {
 public:
  explicit MathParser(const QString& source) : source_(source) {}

  // A list also ends at a stray }, &, \right, \end or \\, so whatever is left at the top level is
  // an error. Without this check `a}b` would parse as just `a`.
  MathList parseAll() {
    MathList list = parseList(ListEnd::source);
    skipSpaces();
    if (!atEnd()) fail(unexpectedHere());
    return list;
  }

 private:
  [[noreturn]] void fail(const QString& message) const { throw MathSyntaxFailure{pos_, message}; }

  bool atEnd() const { return pos_ >= source_.size(); }
  // Gives a null QChar at the end, which equals no syntax character, so callers may compare
  // without testing atEnd() first.
  QChar current() const { return atEnd() ? QChar() : source_.at(pos_); }

  void skipSpaces() {
    while (!atEnd() && current().isSpace()) ++pos_;
  }

  QString unexpectedHere() const {
    const QChar c = current();
    if (c == QLatin1Char('}')) return QStringLiteral("unbalanced }");
    if (c == QLatin1Char('&')) return QStringLiteral("& outside a matrix");
    if (c == QLatin1Char(']')) return QStringLiteral("unexpected ]");
    const QString command = peekCommand();
    if (command == QLatin1String("right")) return QStringLiteral("\\right without \\left");
    if (command == QLatin1String("end")) return QStringLiteral("\\end without \\begin");
    if (command == QLatin1String("\\")) return QStringLiteral("\\\\ outside a matrix");
    return QStringLiteral("unexpected input");
  }

  // The name of the command at the position (without its backslash), "" when none is there.
  QString peekCommand() const {
    if (current() != QLatin1Char('\\') || pos_ + 1 >= source_.size()) return {};
    int end = pos_ + 1;
    // A command name is either one character that is not an ASCII letter, as in `\,`, or a run of
    // ASCII letters: `\frac12` gives `frac` and leaves 12 as its arguments.
    if (!source_.at(end).isLetter() || source_.at(end).unicode() >= 0x80) {
      return QString(source_.at(end));
    }
    while (end < source_.size() && source_.at(end).isLetter() && source_.at(end).unicode() < 0x80) {
      ++end;
    }
    return source_.mid(pos_ + 1, end - pos_ - 1);
  }

  QString readCommand() {
    const QString name = peekCommand();
    if (name.isEmpty()) fail(QStringLiteral("a lone backslash"));
    pos_ += 1 + name.size();
    return name;
  }

  // Bounds the recursion: 32 nested braces pass and the 33rd fails. Every enter() needs a leave()
  // on the normal return path. Some constructs count twice: a braced argument of \frac takes one
  // level for the fraction and one for the braces.
  void enter() {
    if (++depth_ > kMaxMathNesting) fail(QStringLiteral("nested too deeply"));
  }
  void leave() { --depth_; }

  // Only `]` depends on `end`: it closes the degree of a root and is an ordinary atom elsewhere,
  // so `[0, 1]` parses. The other tokens end any list, and the caller decides whether the one
  // found is the one it needs. Spaces are skipped here, so the list loop always starts on a real
  // token.
  bool endsList(ListEnd end) {
    skipSpaces();
    if (atEnd()) return true;
    const QChar c = current();
    if (c == QLatin1Char('}') || c == QLatin1Char('&')) return true;
    if (c == QLatin1Char(']') && end == ListEnd::bracket) return true;
    const QString command = peekCommand();
    return command == QLatin1String("right") || command == QLatin1String("end") ||
           command == QLatin1String("\\");
  }

  MathList parseList(ListEnd end) {
    MathList list;
    while (!endsList(end)) {
      const QChar c = current();
      if (c == QLatin1Char('^') || c == QLatin1Char('_') || c == QLatin1Char('\'')) {
        // A script with nothing before it, as in `^2`, hangs on an empty node.
        if (list.empty()) list.push_back(MathNode{});
        attachScript(list.back());
        continue;
      }
      if (c == QLatin1Char('\\')) {
        const QString command = peekCommand();
        if (command == QLatin1String("limits") || command == QLatin1String("nolimits")) {
          pos_ += 1 + command.size();
          // Scripts do not add a node to the list, so the operator is still the last one after
          // them: `\sum_a\limits` works as well as `\sum\limits_a`.
          if (list.empty() || list.back().kind != MathNodeKind::bigOperator) {
            fail(QStringLiteral("\\limits without an operator"));
          }
          list.back().limits = command == QLatin1String("limits");
          continue;
        }
      }
      list.push_back(parseAtom());
    }
    return list;
  }

  // Primes collect in the superscript and a later ^ appends to them, so `x'^2` holds a prime and
  // then 2, while `x^2'` and `x^2^3` fail as double superscripts. `base` lives in the caller's
  // list, which does not grow while the argument is parsed into a list of its own, so the
  // reference stays valid.
  void attachScript(MathNode& base) {
    const QChar c = current();
    if (c == QLatin1Char('\'')) {
      if (base.hasSuperscript && !onlyPrimes(base.superscript)) {
        fail(QStringLiteral("double superscript"));
      }
      ++pos_;
      MathNode prime;
      prime.text = QString(QChar(0x2032));
      prime.face = MathFace::mathUpright;
      base.superscript.push_back(prime);
      base.hasSuperscript = true;
      return;
    }
    if (c == QLatin1Char('^') && base.hasSuperscript && !onlyPrimes(base.superscript)) {
      fail(QStringLiteral("double superscript"));
    }
    if (c == QLatin1Char('_') && base.hasSubscript) fail(QStringLiteral("double subscript"));
    ++pos_;
    if (c == QLatin1Char('^')) {
      MathList script = parseArgument();
      for (MathNode& node : script) base.superscript.push_back(std::move(node));
      base.hasSuperscript = true;
    } else {
      base.subscript = parseArgument();
      base.hasSubscript = true;
    }
  }

  // True for an empty list too, so a prime may follow `x^{}`.
  static bool onlyPrimes(const MathList& list) {
    for (const MathNode& node : list) {
      if (node.kind != MathNodeKind::symbol || node.text != QString(QChar(0x2032))) return false;
    }
    return true;
  }

  // One argument of a command or script: a {group}, one command with its own arguments, or
  // one character.
  MathList parseArgument() {
    skipSpaces();
    if (atEnd()) fail(QStringLiteral("missing argument"));
    const QChar c = current();
    if (c == QLatin1Char('{')) return parseBraced();
    if (c == QLatin1Char('}') || c == QLatin1Char('^') || c == QLatin1Char('_') ||
        c == QLatin1Char('&') || c == QLatin1Char('\'') || c == QLatin1Char(']')) {
      fail(QStringLiteral("missing argument"));
    }
    const QString command = peekCommand();
    if (command == QLatin1String("right") || command == QLatin1String("end") ||
        command == QLatin1String("\\")) {
      fail(QStringLiteral("missing argument"));
    }
    // Without braces an argument is one atom: `x^ab` raises only a. The level is counted because a
    // command read here may come back to this method for its own argument, so `\hat\hat\hat x`
    // recurses without a single brace.
    enter();
    MathList single{parseAtom()};
    leave();
    return single;
  }

  // Expects the position on the {. The list may have stopped at another token, such as & or
  // \right, so the } is checked before it is passed.
  MathList parseBraced() {
    enter();
    ++pos_;  // {
    MathList list = parseList(ListEnd::brace);
    if (atEnd()) fail(QStringLiteral("missing }"));
    if (current() != QLatin1Char('}')) fail(unexpectedHere());
    ++pos_;
    leave();
    return list;
  }

  MathNode parseAtom() {
    const QChar c = current();
    if (c == QLatin1Char('{')) {
      MathNode group;
      group.kind = MathNodeKind::group;
      group.parts.push_back(parseBraced());
      return group;
    }
    if (c == QLatin1Char('\\')) return parseCommand();
    // A character beyond U+FFFF takes two UTF-16 units, and symbolForCharacter rejects a lone
    // surrogate, so both units are taken together.
    if (c.isHighSurrogate() && pos_ + 1 < source_.size()) {
      MathNode node;
      node.text = source_.mid(pos_, 2);
      node.face = MathFace::mathUpright;
      pos_ += 2;
      return node;
    }
    const auto symbol = symbolForCharacter(c);
    if (!symbol) fail(QStringLiteral("unexpected character"));
    ++pos_;
    MathNode node;
    node.mathClass = symbol->mathClass;
    // Only ASCII letters and digits follow the current face. Other characters use the symbol's
    // text, which can differ from the source: `-` becomes U+2212.
    const bool latin = c.unicode() < 0x80 && c.isLetterOrNumber();
    node.face = latin ? letterFace(c) : MathFace::mathUpright;
    node.text = latin ? styledLetter(c, node.face) : symbol->text;
    return node;
  }

  // Digits stay upright in the italic face, which is the default, so `2x` sets an upright 2 and an
  // italic x. Inside \mathbf both are bold.
  MathFace letterFace(QChar c) const {
    if (face_ == MathFace::mathItalic && c.isDigit()) return MathFace::mathUpright;
    return face_;
  }

  // Commands with syntax of their own come first, then the accent, space, operator and symbol
  // tables in that order. A name added to an earlier table hides the same name in a later one.
  MathNode parseCommand() {
    const int start = pos_;
    const QString name = readCommand();
    if (name == QLatin1String("frac") || name == QLatin1String("dfrac") ||
        name == QLatin1String("tfrac")) {
      MathNode node;
      node.kind = MathNodeKind::fraction;
      node.mathClass = MathClass::inner;
      node.fractionStyle = name == QLatin1String("dfrac")   ? FractionStyle::display
                           : name == QLatin1String("tfrac") ? FractionStyle::text
                                                            : FractionStyle::automatic;
      enter();
      node.parts.push_back(parseArgument());
      node.parts.push_back(parseArgument());
      leave();
      return node;
    }
    if (name == QLatin1String("sqrt")) return parseRoot();
    if (name == QLatin1String("left")) return parseDelimited();
    if (name == QLatin1String("begin")) return parseEnvironment();
    if (name == QLatin1String("text") || name == QLatin1String("textrm") ||
        name == QLatin1String("textbf") || name == QLatin1String("mbox")) {
      MathNode node;
      node.kind = MathNodeKind::text;
      node.face = name == QLatin1String("textbf") ? MathFace::textBold : MathFace::text;
      node.text = readRawText();
      return node;
    }
    if (name == QLatin1String("operatorname")) {
      MathNode node;
      node.kind = MathNodeKind::bigOperator;
      node.mathClass = MathClass::op;
      node.face = MathFace::mathUpright;
      if (current() == QLatin1Char('*')) {
        ++pos_;
        node.limits = true;
      }
      node.text = readRawText().trimmed();
      if (node.text.isEmpty()) fail(QStringLiteral("missing argument"));
      return node;
    }
    if (name == QLatin1String("mathrm") || name == QLatin1String("mathbf") ||
        name == QLatin1String("mathit") || name == QLatin1String("mathnormal")) {
      // The face holds for the argument only. Restoring the outer one makes c upright again in
      // `\mathrm{a\mathbf{b}c}`.
      const MathFace outer = face_;
      face_ = name == QLatin1String("mathrm")   ? MathFace::mathUpright
              : name == QLatin1String("mathbf") ? MathFace::mathBold
                                                : MathFace::mathItalic;
      MathNode node;
      node.kind = MathNodeKind::group;
      node.parts.push_back(parseArgument());
      face_ = outer;
      return node;
    }
    if (const auto accent = accentFor(name)) {
      MathNode node;
      node.kind = MathNodeKind::accent;
      node.text = *accent;
      node.overline = accent->isEmpty();
      node.wide = name.startsWith(QLatin1String("wide"));
      enter();
      node.parts.push_back(parseArgument());
      leave();
      return node;
    }
    if (const auto space = spaceForCommand(name)) {
      MathNode node;
      node.kind = MathNodeKind::space;
      node.space = *space;
      return node;
    }
    if (const auto op = operatorForCommand(name)) {
      MathNode node;
      node.kind = MathNodeKind::bigOperator;
      node.mathClass = MathClass::op;
      node.face = op->named ? MathFace::mathUpright : MathFace::mathItalic;
      node.text = op->text;
      node.limits = op->limits;
      return node;
    }
    if (const auto symbol = symbolForCommand(name)) {
      MathNode node;
      node.mathClass = symbol->mathClass;
      // Upright even for italic Greek, whose slant is already in the code point, such as U+1D6FC
      // for \alpha.
      node.face = MathFace::mathUpright;
      node.text = symbol->text;
      return node;
    }
    // Back to the backslash, so that the error points at the command and not behind it.
    pos_ = start;
    fail(QStringLiteral("unknown command \\") + name);
  }

  // parts[0] is the radicand and parts[1] the degree, which is empty without brackets.
  // `\sqrt[3]{x}` therefore stores x before 3, the reverse of the source.
  MathNode parseRoot() {
    MathNode node;
    node.kind = MathNodeKind::radical;
    enter();
    skipSpaces();
    MathList degree;
    if (current() == QLatin1Char('[')) {
      ++pos_;
      degree = parseList(ListEnd::bracket);
      if (current() != QLatin1Char(']')) fail(QStringLiteral("missing ]"));
      ++pos_;
    }
    node.parts.push_back(parseArgument());
    node.parts.push_back(std::move(degree));
    leave();
    return node;
  }

  QString readDelimiter() {
    skipSpaces();
    if (atEnd()) fail(QStringLiteral("missing delimiter"));
    QString token;
    if (current() == QLatin1Char('\\')) {
      token = QLatin1Char('\\') + readCommand();
    } else {
      token = QString(current());
      ++pos_;
    }
    const auto delimiter = delimiterFor(token);
    if (!delimiter) {
      // The token still has its backslash, so its size leads exactly back to its start.
      pos_ -= token.size();
      fail(QStringLiteral("not a delimiter"));
    }
    return *delimiter;
  }

  // Inner \left and \right pairs are consumed by the recursion, so the \right met here belongs to
  // this \left.
  MathNode parseDelimited() {
    MathNode node;
    node.kind = MathNodeKind::delimited;
    node.mathClass = MathClass::inner;
    enter();
    node.text = readDelimiter();
    node.parts.push_back(parseList(ListEnd::right));
    if (atEnd()) fail(QStringLiteral("\\left without \\right"));
    if (peekCommand() != QLatin1String("right")) fail(unexpectedHere());
    readCommand();
    node.closing = readDelimiter();
    leave();
    return node;
  }

  // {name} after \begin or \end.
  QString readEnvironmentName() {
    skipSpaces();
    if (current() != QLatin1Char('{')) fail(QStringLiteral("missing environment name"));
    const int close = source_.indexOf(QLatin1Char('}'), pos_);
    if (close < 0) fail(QStringLiteral("missing }"));
    const QString name = source_.mid(pos_ + 1, close - pos_ - 1).trimmed();
    pos_ = close + 1;
    return name;
  }

  MathNode parseEnvironment() {
    const QString name = readEnvironmentName();
    MathNode node;
    node.kind = MathNodeKind::matrix;
    node.mathClass = MathClass::inner;
    if (name == QLatin1String("matrix")) {
      node.matrixKind = MatrixKind::plain;
    } else if (name == QLatin1String("pmatrix")) {
      node.matrixKind = MatrixKind::parentheses;
    } else if (name == QLatin1String("bmatrix")) {
      node.matrixKind = MatrixKind::brackets;
    } else if (name == QLatin1String("cases")) {
      node.matrixKind = MatrixKind::cases;
    } else {
      fail(QStringLiteral("unknown environment ") + name);
    }
    enter();
    std::vector<std::vector<MathList>> rows(1);
    for (;;) {
      rows.back().push_back(parseList(ListEnd::cell));
      if (atEnd()) fail(QStringLiteral("\\begin without \\end"));
      if (current() == QLatin1Char('&')) {
        ++pos_;
        continue;
      }
      const QString command = peekCommand();
      if (command == QLatin1String("\\")) {
        pos_ += 2;
        rows.emplace_back();
        continue;
      }
      if (command == QLatin1String("end")) {
        readCommand();
        if (readEnvironmentName() != name) fail(QStringLiteral("mismatched \\end"));
        break;
      }
      fail(unexpectedHere());
    }
    leave();
    // A final \\ leaves an empty last row, as TeX ignores it.
    if (rows.size() > 1 && rows.back().size() == 1 && rows.back().front().empty()) rows.pop_back();
    int columns = 0;
    for (const auto& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
    node.columns = columns;
    node.rows = static_cast<int>(rows.size());
    for (auto& row : rows) {
      row.resize(static_cast<std::size_t>(columns));
      for (auto& cell : row) node.parts.push_back(std::move(cell));
    }
    return node;
  }

  // The text of {…} taken as it stands; \{ \} \\ \$ \% \& \_ \# stand for themselves.
  QString readRawText() {
    skipSpaces();
    if (current() != QLatin1Char('{')) fail(QStringLiteral("missing argument"));
    ++pos_;
    QString text;
    // Counts inner braces, which stay in the text and must balance: `{a{b}c}` gives a{b}c.
    int braces = 0;
    while (!atEnd()) {
      const QChar c = current();
      if (c == QLatin1Char('\\') && pos_ + 1 < source_.size()) {
        const QChar next = source_.at(pos_ + 1);
        if (QStringLiteral("{}\\$%&_#").contains(next)) {
          text += next;
          pos_ += 2;
          continue;
        }
      }
      if (c == QLatin1Char('{')) {
        if (++braces > kMaxMathNesting) fail(QStringLiteral("nested too deeply"));
      } else if (c == QLatin1Char('}')) {
        if (braces == 0) {
          ++pos_;
          return text;
        }
        --braces;
      }
      text += c;
      ++pos_;
    }
    fail(QStringLiteral("missing }"));
  }

  // A reference, not a copy, so the source must outlive the parser.
  const QString& source_;
  int pos_ = 0;
  int depth_ = 0;
  MathFace face_ = MathFace::mathItalic;
};

}  // namespace

// Gives a list or an error, not both. A source of 4000 UTF-16 units is parsed, while one of 4001
// is refused unread with position 4000. An empty source gives an empty list and no error.
MathParse parseMath(const QString& source) {
  MathParse result;
  if (source.size() > kMaxMathSourceLength) {
    result.error = MathParseError{kMaxMathSourceLength, QStringLiteral("source too long")};
    return result;
  }
  try {
    MathParser parser(source);
    result.list = parser.parseAll();
  } catch (const MathSyntaxFailure& failure) {
    result.list.clear();
    result.error = MathParseError{failure.position, failure.message};
  }
  return result;
}

}  // namespace nolvex::math
