/*
 * Reads formula text in two passes: the tokeniser splits it into symbols, field names and numbers,
 * and Reader descends over those tokens. Steps come out in postfix order, each operator after both
 * its operands, which is what lets evaluateFormula run them on a plain stack and pop two values
 * for each operator. Either pass can refuse the text, and then no steps are returned. Operator
 * chains are read in a loop; only parentheses and unary minus add nesting, and that is capped.
 */
#include "models/collection/Formula.h"

namespace nolvex {

namespace {

// A number token holds its raw characters and may still be malformed; a field token has already
// lost its square brackets.
struct Token {
  enum class Kind { symbol, field, number };
  Kind kind;
  QString text;
};

// Digits of other scripts are not accepted, so outside square brackets they make the whole formula
// unreadable.
bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Splits without judging order, so ") 1 +" still gives tokens and is left for Reader to refuse.
// None is returned for an unclosed "[" or a character that starts no token.
std::optional<QList<Token>> tokenise(const QString& text) {
  static const QString kSymbols = QStringLiteral("+-*/(),");
  QList<Token> tokens;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c.isSpace()) {
      ++i;
    } else if (kSymbols.contains(c)) {
      tokens.append({Token::Kind::symbol, QString(c)});
      ++i;
    } else if (c == u'[') {
      // Anything up to the first "]" belongs to the name, which allows spaces and operators, as in
      // [Unit price] or [a-b]. A name cannot contain "]" itself.
      const qsizetype close = text.indexOf(u']', i + 1);
      if (close < 0) return std::nullopt;
      tokens.append({Token::Kind::field, text.mid(i + 1, close - i - 1).trimmed()});
      i = close + 1;
    } else if (isAsciiDigit(c) || c == u'.') {
      qsizetype end = i;
      while (end < text.size() && (isAsciiDigit(text[end]) || text[end] == u'.')) ++end;
      // Takes the whole run of digits and points, so "1.2.3" stays one token for numberOf to
      // refuse instead of splitting into two numbers.
      tokens.append({Token::Kind::number, text.mid(i, end - i)});
      i = end;
    } else if (isAsciiLetter(c) || c == u'_') {
      qsizetype end = i;
      while (end < text.size() &&
             (isAsciiLetter(text[end]) || isAsciiDigit(text[end]) || text[end] == u'_')) {
        ++end;
      }
      tokens.append({Token::Kind::field, text.mid(i, end - i)});
      i = end;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// Digits with at most one decimal point and at least one digit: "12", "1.5", ".5", "5.".
std::optional<double> numberOf(const QString& text) {
  if (text.count(u'.') > 1 || text.size() == text.count(u'.')) return std::nullopt;
  return text.toDouble();
}

// Recursive descent over the tokens, appending steps in evaluation order.
class Reader {
 public:
  explicit Reader(QList<Token> tokens) : tokens_(std::move(tokens)) {}

  std::optional<Formula> read() {
    // Leftover tokens mean the text did not fit the grammar: "1 2" reads the 1 and stops, so the
    // position check refuses it. Steps gathered before a failure are dropped.
    if (tokens_.isEmpty() || !expression(0) || position_ != tokens_.size()) return std::nullopt;
    return steps_;
  }

 private:
  // Precedence comes from the call order: an expression joins terms and a term joins atoms. "2 + 3
  // * 4" therefore gives 2, 3, 4, *, + and evaluates to 14.
  bool expression(int depth) {
    return chain("+-", [&] { return term(depth); });
  }

  bool term(int depth) {
    return chain("*/", [&] { return atom(depth); });
  }

  // Operands joined by any of ops, combining from the left.
  template <class Operand>
  bool chain(const char* ops, Operand operand) {
    if (!operand()) return false;
    while (const char op = nextSymbolOf(ops)) {
      ++position_;
      if (!operand()) return false;
      // Appending the operator straight after its right operand makes chains group from the left:
      // "8 - 3 - 2" gives 8, 3, -, 2, - and so 3, not 7.
      pushOp(op);
    }
    return true;
  }

  bool atom(int depth) {
    if (position_ >= tokens_.size()) return false;
    const Token token = tokens_[position_++];
    if (isSymbol(token, u'(') || isSymbol(token, u'-')) {
      // Both "(" and unary minus recurse, so both count towards the limit. Depth starts at 0, so
      // 256 nested levels read and the next one does not.
      if (depth >= kMaxFormulaNesting) return false;
      if (token.text == u"(") return expression(depth + 1) && takeSymbol(u')');
      // Negation is written as 0 minus the operand, which avoids a separate step kind. The minus
      // takes one atom only, so "-2 * 3" gives 0, 2, -, 3, * and evaluates to -6.
      steps_.append({FormulaStep::Kind::number, 0, {}, '+'});
      if (!atom(depth + 1)) return false;
      pushOp('-');
      return true;
    }
    if (token.kind == Token::Kind::field) {
      // The word, in any letter case, is a function only when "(" follows; otherwise "days" is an
      // ordinary field, as in "days + 1".
      if (token.text.toLower() == u"days" && peekSymbol(u'(')) return daysCall();
      steps_.append({FormulaStep::Kind::field, 0, foldFieldName(token.text), '+'});
      return true;
    }
    if (token.kind != Token::Kind::number) return false;
    const auto number = numberOf(token.text);
    if (!number) return false;
    steps_.append({FormulaStep::Kind::number, *number, {}, '+'});
    return true;
  }

  // After "days": "(", a field, ")".
  bool daysCall() {
    // Skips the "(" that atom has already seen through peekSymbol; calling this without that check
    // would skip some other token.
    ++position_;
    // The argument must be a single field, so days(due + 1) and days(3) do not read.
    if (position_ >= tokens_.size() || tokens_[position_].kind != Token::Kind::field) return false;
    const QString name = foldFieldName(tokens_[position_++].text);
    if (!takeSymbol(u')')) return false;
    steps_.append({FormulaStep::Kind::days, 0, name, '+'});
    return true;
  }

  static bool isSymbol(const Token& token, QChar symbol) {
    return token.kind == Token::Kind::symbol && token.text == symbol;
  }

  bool peekSymbol(QChar symbol) const {
    return position_ < tokens_.size() && isSymbol(tokens_[position_], symbol);
  }

  // Moves on only when the symbol matches, so a failed call leaves the position unchanged.
  bool takeSymbol(QChar symbol) {
    if (!peekSymbol(symbol)) return false;
    ++position_;
    return true;
  }

  // The next token's operator when it is one of ops, else 0.
  char nextSymbolOf(const char* ops) const {
    // Returning 0 at the end of the tokens or on another symbol, such as ")", is what ends the
    // loop in chain.
    if (position_ >= tokens_.size() || tokens_[position_].kind != Token::Kind::symbol) return 0;
    const QString& text = tokens_[position_].text;
    for (const char* op = ops; *op; ++op) {
      if (text == QLatin1Char(*op)) return *op;
    }
    return 0;
  }

  void pushOp(char op) { steps_.append({FormulaStep::Kind::op, 0, {}, op}); }

  QList<Token> tokens_;
  qsizetype position_ = 0;
  Formula steps_;
};

}  // namespace

// Folding must be the same for step names and for looked-up row names, so both go through this
// function.
QString foldFieldName(const QString& name) {
  return name.trimmed().toLower();
}

std::optional<Formula> readFormula(const QString& text) {
  auto tokens = tokenise(text);
  if (!tokens) return std::nullopt;
  return Reader(std::move(*tokens)).read();
}

}  // namespace nolvex
