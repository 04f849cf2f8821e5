#pragma once
// The command and character tables of the math parser: symbols, operators, delimiters, accents.

#include <QString>
#include <optional>

#include "utils/math/MathNode.h"

namespace nolvex::math {

struct MathSymbol {
  QString text;
  MathClass mathClass = MathClass::ord;
};

struct MathOperator {
  QString text;      // the operator's character, or its name set upright
  bool limits = false;
  bool named = false;  // \sin, \lim: a word in upright letters
};

// A command naming a symbol (\alpha, \le, \infty, \{ …), without its backslash.
std::optional<MathSymbol> symbolForCommand(const QString& name);
// A character typed as itself (letters, digits, + - = ( ) , …); none for characters that have
// a special meaning or no meaning in math.
std::optional<MathSymbol> symbolForCharacter(QChar c);
// Large operators (\sum, \int …) and function names (\sin, \lim …).
std::optional<MathOperator> operatorForCommand(const QString& name);
// The character of a \left / \right delimiter written as `token` ("(", "\\{", "\\langle", ".");
// "." gives an empty text (no delimiter).
std::optional<QString> delimiterFor(const QString& token);
// The combining character of an accent command; none when `name` is no accent.
std::optional<QString> accentFor(const QString& name);
// The width in mu of a spacing command (\, \; \quad …).
std::optional<double> spaceForCommand(const QString& name);
// The math italic or bold form of a Latin letter or digit.
QString styledLetter(QChar letter, MathFace face);

}  // namespace nolvex::math
